/*
 * Sends the equip, unequip and disenchant requests for a gear item. Equip sets a pending flag that
 * only OnEquipAnswer clears, so the dialog has to pass on the answer of a refused equip too, or
 * further equips stay blocked. After a successful equip, ClearOtherHand may send one more request.
 */
#include "heroes/GearActions.h"

#include "foundation/DataManager.h"
#include "foundation/GameSoundManager.h"
#include "foundation/ItemRecord.h"
#include "foundation/JsonFlag.h"
#include "foundation/PopupManager.h"
#include "foundation/net/APIService.h"
#include "platform/Localization.h"
#include "platform/Log.h"

#include <string>

namespace velmora {

using platform::Json;

void GearActions::Equip(const Json& itemInfo)
{
    GameSoundManager::PlayButtonSound();
    if (mEquipPending)
        return;
    mEquipPending = true;
    APIService::Equip(itemInfo["_id"].AsString());
}

void GearActions::OnEquipAnswer(const Json& answer, int group)
{
    mEquipPending = false;
    if (IsTrueFlag(answer["result"]))
        ClearOtherHand(group);
}

void GearActions::ClearOtherHand(int group)
{
    using enum Common::GEAR_SLOT;
    DataManager* store = DataManager::Instance();
    if (ItemRecord::IsTwoHanded(group)) {
        // The shield's group is the key for the off hand whatever the new weapon's group is; an
        // empty slot sends nothing.
        if (store->GetItemSlotEquipped(static_cast<int>(Common::ITEM_GROUP::fighter_sheild)))
            APIService::UnEquip(GEAR_PART_WEAPON_2);
        return;
    }
    if (ItemRecord::IsOffHand(group)) {
        const Json mainHand = store->GetItemSlotEquipped(static_cast<int>(Common::ITEM_GROUP::fighter_one_hand));
        if (mainHand && ItemRecord::IsTwoHanded(mainHand["group"].AsInt()))
            APIService::UnEquip(GEAR_PART_WEAPON_1);
    }
}

void GearActions::AskDisenchant(platform::Transform* parent, const Json& itemInfo)
{
    GameSoundManager::PlayButtonSound();
    if (itemInfo["state"].AsLong() != 0) {
        platform::Log::Warning("[GearActions] the item is busy (its state is not 0); it is not disenchanted");
        return;
    }
    // Copied so that the callback does not depend on itemInfo, a reference that may be gone when
    // the player answers.
    const std::string itemId = itemInfo["_id"].AsString();
    PopupManager::Instance()->AddModalYesNo(parent, platform::Localization::Get("warning_disenchant"),
        platform::Localization::Get("disenchant"), [itemId] { APIService::Disenchant(itemId); }, "", nullptr);
}

} // namespace velmora
