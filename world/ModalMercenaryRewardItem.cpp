/*
 * Fills a dialog with pooled item cells and moves the reward chain on when the player confirms.
 * SetInfo adds the cells under objContent; OnClickOk clears them, sends the next request and
 * closes. The button and the back key share that one exit, so the cells go back either way.
 */
#include "world/ModalMercenaryRewardItem.h"

#include "foundation/PopupManager.h"
#include "foundation/net/APIService.h"
#include "heroes/PooledItemCells.h"
#include "platform/Binder.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/UiGlue.h"

#include <utility>

namespace velmora {

using platform::GameObject;
using platform::Json;
using platform::Transform;

VELMORA_REGISTER_COMPONENT(ModalMercenaryRewardItem)

void ModalMercenaryRewardItem::Bind(platform::Binder& b)
{
    b.Ref("objContent", objContent);
    b.Ref("btnOk", btnOk);
}

void ModalMercenaryRewardItem::Awake() { platform::OnClick(btnOk, this, &ModalMercenaryRewardItem::OnClickOk); }

void ModalMercenaryRewardItem::Update()
{
    if (PopupManager::Instance()->TakeBackKey(gameObject()))
        OnClickOk();
}

void ModalMercenaryRewardItem::SetInfo(Json json)
{
    GameObject* content = objContent.Get();
    const Json items = json["items"];
    // Without a container or an item array the dialog stays empty, but its OK button still carries
    // the chain on.
    if (!content || !items.IsArray())
        return;
    // The callback holds this dialog by plain pointer, so a cell must not call it once the dialog
    // is destroyed.
    for (const Json& item : items.Items())
        PooledItemCells::Add(content->transform(), item, [this](const Json& tapped) { OnClickItem(tapped); },
            "ModalMercenaryRewardItem");
}

void ModalMercenaryRewardItem::OnClickOk()
{
    // The cells are returned first, while objContent still holds them, and closing comes last.
    ClearContent();
    APIService::GetDungeonRewards();
    PopupManager::Instance()->CloseModal(&gameObject());
}

void ModalMercenaryRewardItem::OnClickItem(const Json& itemInfo) { PooledItemCells::ShowItem(transform(), itemInfo); }

void ModalMercenaryRewardItem::ClearContent()
{
    if (GameObject* content = objContent.Get())
        PooledItemCells::Clear(content->transform());
}

GameObject* PopupManager::AddModalMercenaryRewardItem(Transform* parent, Json json)
{
    return OpenDialog<ModalMercenaryRewardItem>(parent, "ModalMercenaryRewardItem",
        [&](ModalMercenaryRewardItem& modal) { modal.SetInfo(std::move(json)); });
}

} // namespace velmora
