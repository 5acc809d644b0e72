/*
 * Builds one widget per reward entry and sends the claim. AddModalMercenaryReward opens the dialog
 * and hands the answer to SetData, which fills the list and settles bChest for the button's label.
 * Both buttons, wired in Awake, end in CloseModal; the claim button calls the API first.
 */
#include "world/ModalMercenaryReward.h"

#include "foundation/PopupManager.h"
#include "foundation/PrefabLoader.h"
#include "foundation/net/APIService.h"
#include "platform/Binder.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/Template.h"
#include "platform/UiGlue.h"
#include "world/wgMercenaryRewardSlot.h"

#include <utility>

namespace velmora {

using platform::GameObject;
using platform::Json;
using platform::Transform;

VELMORA_REGISTER_COMPONENT(ModalMercenaryReward)

void ModalMercenaryReward::Bind(platform::Binder& b)
{
    b.Ref("objContent", objContent);
    b.Ref("txtButton", txtButton);
    b.Ref("btnClaim", btnClaim);
    b.Ref("btnClose", btnClose);
}

void ModalMercenaryReward::Awake()
{
    platform::OnClick(btnClaim, this, &ModalMercenaryReward::OnClickClaim);
    platform::OnClick(btnClose, this, &ModalMercenaryReward::OnClickClose);
}

void ModalMercenaryReward::SetData(Json json)
{
    const Json rewards = json["rewards"];
    // Reset here because the loop below can only turn it on.
    bChest = false;
    auto prefab = PrefabLoader::GetPrefab(kSlotTemplate);
    if (!prefab)
        platform::Log::Error("ModalMercenaryReward: no template " + std::string(kSlotTemplate) + " for the reward lines");
    GameObject* content = objContent.Get();
    if (rewards.IsArray()) {
        for (const Json& reward : rewards.Items()) {
            const Json chests = reward["items"];
            // Worked out before the line is made, so the label is right even without a template or
            // objContent. Entries with 0, 2 and 0 items give false, true, true.
            bChest = bChest || (chests.IsArray() && chests.Size() > 0);
            wgMercenaryRewardSlot* line
                = prefab && content ? prefab->InstantiateAs<wgMercenaryRewardSlot>(&content->transform()) : nullptr;
            if (line)
                line->SetData(reward);
        }
    }
    platform::SetText(txtButton, platform::Localization::Get(bChest ? "claim" : "ok"));
}

void ModalMercenaryReward::OnClickClaim()
{
    // The dialog closes without waiting for the answer, so nothing in this class may depend on it.
    APIService::ClaimMercenaryRewards();
    PopupManager::Instance()->CloseModal(&gameObject());
}

void ModalMercenaryReward::OnClickClose() { PopupManager::Instance()->CloseModal(&gameObject()); }

GameObject* PopupManager::AddModalMercenaryReward(Transform* parent, Json json)
{
    // The lambda moves json out through a reference, so it serves one run, while this call is
    // still on the stack.
    return OpenDialog<ModalMercenaryReward>(parent, "ModalMercenaryReward",
        [&](ModalMercenaryReward& modal) { modal.SetData(std::move(json)); });
}

} // namespace velmora
