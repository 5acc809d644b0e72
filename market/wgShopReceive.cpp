/*
 * Holds the finished sales and the finished bids in two lists, draws them as rows and claims all
 * of them on request. Opening the tab subscribes, then asks for the outcomes, and a complete
 * answer replaces both lists. Take-all sends its claims without waiting for one another; the
 * answers come back through OnAuctionClaim, which removes the claimed outcome, redraws and lowers
 * mNumClaim. That counter ties take-all to its loading overlay.
 */
#include "market/wgShopReceive.h"

#include "foundation/GameSoundManager.h"
#include "foundation/JsonFlag.h"
#include "foundation/ListRows.h"
#include "foundation/PopupManager.h"
#include "foundation/net/APIService.h"
#include "market/AuctionRecord.h"
#include "market/wgShopReceiveNode.h"
#include "platform/Binder.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "platform/UiGlue.h"

namespace velmora {

using platform::Json;

VELMORA_REGISTER_COMPONENT(wgShopReceive)

void wgShopReceive::Bind(platform::Binder& b)
{
    b.Ref("objContent", objContent);
    b.Ref("objNoItem", objNoItem);
    b.Ref("btnTakeAll", btnTakeAll);
}

void wgShopReceive::Awake() { platform::OnClick(btnTakeAll, this, &wgShopReceive::OnClickTakeAll); }

void wgShopReceive::OnDestroy() { mSubscriptions.Reset(); }

void wgShopReceive::OnActivate()
{
    // Both handlers are in place before the request goes out, so the answer is not missed.
    mSubscriptions.Listen("/auction/getFinished", this, &wgShopReceive::OnGetFinished);
    mSubscriptions.Listen("/auction/claim", this, &wgShopReceive::OnAuctionClaim);
    APIService::GetAuctionFinished();
}

void wgShopReceive::OnDeactivate() { mSubscriptions.Reset(); }

void wgShopReceive::OnGetFinished(const std::string&, const Json& json)
{
    if (!AnswerSucceeded(json))
        return;
    const Json sales = json["auctions"];
    const Json bids = json["bids"];
    // Neither list is replaced unless both are arrays; an empty array is a valid answer and clears
    // its part of the rows.
    if (!sales.IsArray() || !bids.IsArray()) {
        platform::Log::Warning("[wgShopReceive] /auction/getFinished without both lists; the rows stay");
        return;
    }
    mAuctionItems = sales;
    mBidItems = bids;
    RefreshAuctionItems();
}

void wgShopReceive::RefreshAuctionItems()
{
    ClearRows(objContent);
    for (const Json& sale : mAuctionItems.Items())
        if (auto* row = AddRow<wgShopReceiveNode>(objContent, "wgShopReceiveNode"))
            row->SetAuctionItem(sale);
    for (const Json& bid : mBidItems.Items())
        if (auto* row = AddRow<wgShopReceiveNode>(objContent, "wgShopReceiveNode"))
            row->SetBidItem(bid);
    // The notice needs both lists empty: no sales and one bid still hide it.
    platform::SetActive(objNoItem, mAuctionItems.Size() == 0 && mBidItems.Size() == 0);
}

void wgShopReceive::OnClickTakeAll()
{
    if (mAuctionItems.Size() == 0 && mBidItems.Size() == 0)
        return;
    GameSoundManager::PlayButtonSound();
    PopupManager::AddLoading(true);
    // An outcome without an identity cannot be claimed; it is not counted, so the overlay
    // does not wait for an answer that never comes.
    mNumClaim = 0;
    // The count covers claims sent, not rows listed. Three sales, one of them without an id, and
    // two bids make mNumClaim 4, so the fourth answer closes the overlay.
    for (const Json& sale : mAuctionItems.Items()) {
        if (const std::string id = AuctionRecord::SaleId(sale); !id.empty()) {
            ++mNumClaim;
            APIService::ClaimAuctionItem(id);
        }
    }
    for (const Json& bid : mBidItems.Items()) {
        if (const std::string id = AuctionRecord::BidId(bid); !id.empty()) {
            ++mNumClaim;
            APIService::ClaimBidItem(id);
        }
    }
    // With no claim sent, no answer would come to close the overlay, so it is closed here.
    if (mNumClaim == 0)
        PopupManager::CloseLoading(true);
}

void wgShopReceive::OnAuctionClaim(const std::string&, const Json& json)
{
    if (AnswerSucceeded(json)) {
        // The answer names the claimed outcome under "auction" or "bid"; its id is compared with
        // the listed records through SaleId or BidId, the same readers that supplied the id for
        // the claim.
        if (json.Has("auction"))
            AuctionRecord::RemoveFirst(mAuctionItems, AuctionRecord::Id(json["auction"]), &AuctionRecord::SaleId);
        if (json.Has("bid"))
            AuctionRecord::RemoveFirst(mBidItems, AuctionRecord::Id(json["bid"]), &AuctionRecord::BidId);
        RefreshAuctionItems();
    }
    // A refused claim lowers the count too, or the overlay would stay up. A claim from a single
    // row takes the count from 0 to -1, which is set back to 0.
    if (--mNumClaim <= 0) {
        mNumClaim = 0;
        PopupManager::CloseLoading(true);
    }
}

} // namespace velmora
