/*
 * Lists the player's sales and cancels them one at a time. Start subscribes to the two answers and
 * asks for the list, which OnGetSalesList keeps in mSalesList and RefreshAuctionItems turns into
 * rows. A row's cancel button stores the sale's id in mCancelling and sends the request.
 * OnCancelSale takes the id from there, removes that record from mSalesList and rebuilds the rows
 * without asking for the list again.
 */
#include "market/ModalSalesList.h"

#include "foundation/JsonFlag.h"
#include "foundation/ListRows.h"
#include "foundation/PopupManager.h"
#include "foundation/net/APIService.h"
#include "foundation/net/QRXNetwork.h"
#include "market/AuctionRecord.h"
#include "market/MarketInfo.h"
#include "market/wgAuctionHouseNode.h"
#include "platform/Binder.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/UiGlue.h"

namespace velmora {

using platform::GameObject;
using platform::Json;
using platform::Log;
using platform::Transform;

VELMORA_REGISTER_COMPONENT(ModalSalesList)

GameObject* PopupManager::AddModalSalesList(Transform* parent)
{
    return OpenModal(parent, "ModalSalesList");
}

void ModalSalesList::Bind(platform::Binder& b)
{
    b.Ref("objContent", objContent);
    b.Ref("btnClose", btnClose);
}

void ModalSalesList::Awake() { platform::OnClick(btnClose, this, &ModalSalesList::OnClickClose); }

void ModalSalesList::Start()
{
    // Both listeners are in place before the request goes out, so its answer finds them.
    mSubscriptions.Listen("/auction/getSalesList", this, &ModalSalesList::OnGetSalesList);
    mSubscriptions.Listen("/auction/cancelSale", this, &ModalSalesList::OnCancelSale);
    APIService::GetSalesList();
}

void ModalSalesList::OnDestroy() { mSubscriptions.Reset(); }

void ModalSalesList::Update()
{
    // A cancel dropped in the network's retry dialog never answers: it no longer holds off
    // the others.
    if (!mCancelling.empty() && !QRXNetwork::Instance()->IsWaiting("/auction/cancelSale"))
        mCancelling.clear();
    if (PopupManager::Instance()->TakeBackKey(gameObject()))
        OnClickClose();
}

// A failed or malformed answer leaves mSalesList and the rows as they were; an empty array is a
// valid answer and clears them.
void ModalSalesList::OnGetSalesList(const std::string&, const Json& json)
{
    if (!AnswerSucceeded(json))
        return;
    const Json list = json["salesList"];
    if (!list.IsArray()) {
        Log::Warning("[ModalSalesList] /auction/getSalesList without a list; the rows stay");
        return;
    }
    mSalesList = list;
    RefreshAuctionItems();
}

void ModalSalesList::RefreshAuctionItems()
{
    ClearRows(objContent);
    for (const Json& record : mSalesList.Items()) {
        auto* row = AddRow<wgAuctionHouseNode>(objContent, "wgAuctionHouseNode");
        if (!row)
            return;
        row->SetAuctionItem(record);
        row->SetCancelOn([this](wgAuctionHouseNode* node) { OnClickCancel(node); });
    }
}

void ModalSalesList::OnClickCancel(wgAuctionHouseNode* node)
{
    if (!node)
        return;
    const std::string id = AuctionRecord::Id(node->mAuctionItem);
    if (id.empty()) {
        Log::Warning("[ModalSalesList] a sale without an id cannot be cancelled");
        return;
    }
    // The cancel answer is matched to its sale through mCancelling alone, so a second id would
    // overwrite the first and the wrong row would go.
    if (!mCancelling.empty()) {
        Log::Info("[ModalSalesList] a cancel is under way; the tap is ignored");
        return;
    }
    mCancelling = id;
    APIService::AuctionCancelSale(id);
}

void ModalSalesList::OnCancelSale(const std::string&, const Json& json)
{
    // With no cancel pending here there is no id to remove, so the answer is ignored.
    if (mCancelling.empty())
        return;
    // Cleared before the outcome is checked, so a refusal also frees the other cancel buttons.
    const std::string id = std::exchange(mCancelling, {});
    if (!AnswerSucceeded(json)) {
        ShowMarketInfo("auction_cancel_refused");
        return;
    }
    AuctionRecord::RemoveFirst(mSalesList, id);
    RefreshAuctionItems();
}

void ModalSalesList::OnClickClose() { PopupManager::Instance()->CloseModal(&gameObject()); }

} // namespace velmora
