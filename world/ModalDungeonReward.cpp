/*
 * Shows the chests of a dungeon reward answer, claims them on request and replaces them with the
 * items received. Chests and items share the one content transform, which is emptied between the
 * two stages. The claim's answer comes back through the subscription made in Start, not from the
 * call that sends it.
 */
#include "world/ModalDungeonReward.h"

#include "foundation/ChestIcons.h"
#include "foundation/JsonFlag.h"
#include "foundation/PopupManager.h"
#include "foundation/net/APIService.h"
#include "foundation/net/QRXNetwork.h"
#include "heroes/PooledItemCells.h"
#include "platform/Binder.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/UiGlue.h"

#include <utility>

namespace velmora {

using platform::GameObject;
using platform::Json;
using platform::Transform;

VELMORA_REGISTER_COMPONENT(ModalDungeonReward)

void ModalDungeonReward::Bind(platform::Binder& b)
{
    b.Ref("objContent", objContent);
    b.Ref("objOpenChest", objOpenChest);
    b.Ref("objClaim", objClaim);
}

void ModalDungeonReward::Awake()
{
    // The dialog starts in its chest stage: only the open button shows until a successful claim
    // swaps the two.
    platform::OnClick(objOpenChest, this, &ModalDungeonReward::OnClickOpen);
    platform::OnClick(objClaim, this, &ModalDungeonReward::OnClickOk);
    platform::SetActive(objOpenChest, true);
    platform::SetActive(objClaim, false);
}

void ModalDungeonReward::Start()
{
    mSubscriptions.Listen(kClaimPath, this, &ModalDungeonReward::OnClaimRewards);
}

// The subscription calls back into this object, so it must end with it.
void ModalDungeonReward::OnDestroy() { mSubscriptions.Reset(); }

void ModalDungeonReward::SetClearData(Json clearData)
{
    mClearData = std::move(clearData);
    GameObject* content = objContent.Get();
    const Json rewards = mClearData["rewards"];
    // The answer is already stored by now, even when there is nothing to draw it in.
    if (!content || !rewards.IsArray())
        return;
    for (const Json& reward : rewards.Items()) {
        const Json chests = reward["items"];
        if (!chests.IsArray())
            continue;
        // RowCode's result is tested before the cast to the enum: a 0 adds no icon and the loop
        // goes on with the next code.
        for (const Json& code : chests.Items())
            if (const int chestCode = ChestIcons::RowCode(code.AsInt(), "ModalDungeonReward"))
                ChestIcons::Add(content->transform(), static_cast<Common::CHEST_CODE>(chestCode), 1);
    }
}

void ModalDungeonReward::OnClickOpen()
{
    // Each claim hands out the chests' items once: a second one before the answer would be
    // refused at best, so the button waits for it (or for the request's drop).
    if (QRXNetwork::Instance()->IsWaiting(kClaimPath)) {
        platform::Log::Info("ModalDungeonReward: the claim is still waiting for its answer");
        return;
    }
    APIService::ClaimDungeonRewards();
}

void ModalDungeonReward::OnClaimRewards(const std::string&, const Json& json)
{
    // Leaving before ClearContent is what keeps the chests and the open button for another try.
    if (!AnswerSucceeded(json))
        return;
    ClearContent();
    GameObject* content = objContent.Get();
    const Json items = json["items"];
    // The tap handler holds a bare pointer to this dialog, so a cell must not keep it longer than
    // the dialog lives.
    if (content && items.IsArray())
        for (const Json& item : items.Items())
            PooledItemCells::Add(content->transform(), item, [this](const Json& tapped) { OnClickItem(tapped); },
                "ModalDungeonReward");
    // The buttons swap even when the answer has no item list or the content is gone; otherwise a
    // claimed reward would still offer the claim.
    platform::SetActive(objOpenChest, false);
    platform::SetActive(objClaim, true);
}

void ModalDungeonReward::OnClickOk()
{
    // The cells go back to the pool before the dialog that their handlers point to is closed.
    ClearContent();
    PopupManager::Instance()->CloseModal(&gameObject());
}

void ModalDungeonReward::OnClickItem(const Json& itemInfo) { PooledItemCells::ShowItem(transform(), itemInfo); }

void ModalDungeonReward::ClearContent()
{
    if (GameObject* content = objContent.Get())
        PooledItemCells::Clear(content->transform());
}

GameObject* PopupManager::AddModalDungeonReward(Transform* parent, Json json)
{
    // The lambda moves from json through a reference, so it may run only once and only before this
    // function returns.
    return OpenDialog<ModalDungeonReward>(parent, "ModalDungeonReward",
        [&](ModalDungeonReward& modal) { modal.SetClearData(std::move(json)); });
}

} // namespace velmora
