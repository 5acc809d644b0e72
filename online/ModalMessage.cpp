/*
 * Shows one mail record and lets the player claim its items. SetItem stores the record and draws
 * it; a claim click only sends a request built from the stored record, and the dialog stays open
 * until the answer comes back through the subscription made in Start. Buttons, the back key and a
 * successful answer all end in PopupManager::CloseModal.
 */
#include "online/ModalMessage.h"

#include "foundation/EventManager.h"
#include "foundation/GameSoundManager.h"
#include "foundation/JsonFlag.h"
#include "foundation/net/APIService.h"
#include "foundation/PopupManager.h"
#include "heroes/wgEquipmentInInventory.h"
#include "platform/Binder.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Localization.h"
#include "platform/Text.h"
#include "platform/UiGlue.h"

namespace velmora {

using platform::GameObject;
using platform::Transform;
using platform::Json;

VELMORA_REGISTER_COMPONENT(ModalMessage)

void ModalMessage::Bind(platform::Binder& b)
{
    b.Ref("txtTitle", txtTitle);
    b.Ref("txtDesc", txtDesc);
    b.Ref("btnClaim", btnClaim);
    b.Ref("btnOK", btnOK);
    b.Ref("btnClose", btnClose);
    b.Ref("txtClaim", txtClaim);
    b.Ref("txtOK", txtOK);
    b.RefList("lstItem", lstItem);
}

void ModalMessage::Awake()
{
    // The buttons are children of the dialog, so `this` outlives their handlers.
    platform::OnClick(btnClaim, [this] { OnClickClaim(); });
    platform::OnClick(btnOK, [this] { OnClickClose(); });
    platform::OnClick(btnClose, [this] { OnClickClose(); });
    platform::SetText(txtClaim, platform::Localization::Get("claim"));
    platform::SetText(txtOK, platform::Localization::Get("ok"));
}

void ModalMessage::Start()
{
    mSubscriptions.Listen("/message/claim", this, &ModalMessage::OnClaimMessage);
}

void ModalMessage::OnDestroy()
{
    // The subscription was made with a raw `this`, so it must end before the dialog is gone.
    mSubscriptions.Reset();
}

void ModalMessage::Update()
{
    if (!platform::Input::GetKeyDown(platform::KeyCode::Escape))
        return;
    if (PopupManager::Instance()->TakeBackKey(gameObject()))
        OnClickClose();
}

bool ModalMessage::ShowsClaim(const platform::Json& messageItem)
{
    const platform::Json items = messageItem["items"];
    // IsArray is tested before Size. An unclaimed record with an empty "items" array yields false,
    // so it gets the OK button.
    return !IsTrueFlag(messageItem["claimed"]) && items.IsArray() && items.Size() > 0;
}

void ModalMessage::SetItem(platform::Json messageItem)
{
    // The parameter is moved from here, so everything below must read mMessageItem.
    mMessageItem = std::move(messageItem);
    platform::SetText(txtTitle, mMessageItem["title"].AsString());
    platform::SetText(txtDesc, mMessageItem["content"].AsString());

    const platform::Json items = mMessageItem["items"];
    const size_t count = items.IsArray() ? items.Size() : 0;
    // Runs over the cells, not the items: with 5 cells and 2 items, cells 0 and 1 are filled and 2
    // to 4 hidden; with 7 items, the last two are not drawn.
    for (size_t i = 0; i < lstItem.size(); ++i) {
        wgEquipmentInInventory* cell = lstItem[i].Get();
        if (!cell)
            continue;
        if (i < count) {
            cell->SetItem(items[i], false);
            cell->gameObject().SetActive(true);
        } else {
            cell->gameObject().SetActive(false);
        }
    }

    const bool claim = ShowsClaim(mMessageItem);
    platform::SetActive(btnOK, !claim);
    platform::SetActive(btnClaim, claim);
}

void ModalMessage::OnClickClaim()
{
    if (IsTrueFlag(mMessageItem["claimed"]))
        return;
    GameSoundManager::PlayButtonSound();
    APIService::ClaimMessage(mMessageItem["_id"].AsString());
}

void ModalMessage::OnClaimMessage(const std::string&, const platform::Json& json)
{
    if (!AnswerSucceeded(json))
        return;
    const platform::Json rewards = json["rewards"];
    if (rewards.IsArray() && rewards.Size() > 0)
        PopupManager::Instance()->AddModalBuyItem(&transform(), rewards);
    PopupManager::Instance()->CloseModal(&gameObject());
}

void ModalMessage::OnClickClose()
{
    PopupManager::Instance()->CloseModal(&gameObject());
}

GameObject* PopupManager::AddModalMessage(Transform* parent, Json messageItem)
{
    // The lambda holds messageItem by reference and moves it out, so it has to run before this
    // function returns, and only once.
    return OpenDialog<ModalMessage>(parent, "ModalMessage",
        [&](ModalMessage& modal) { modal.SetItem(std::move(messageItem)); });
}

} // namespace velmora
