#include "heroes/wgHeroEquips.h"

#include "foundation/PopupManager.h"
#include "heroes/wgEquipmentInSlot.h"
#include "platform/Binder.h"
#include "platform/ComponentRegistry.h"

#include <optional>

namespace velmora {

VELMORA_REGISTER_COMPONENT(wgHeroEquips)

using platform::Json;

void wgHeroEquips::Bind(platform::Binder& b)
{
    b.RefList("equipmentSlots", equipmentSlots);
    b.Ref("equipmentPetSlots", equipmentPetSlots);
}

void wgHeroEquips::Awake()
{
    // The cells are the doll's children, so they never call a doll that is gone.
    const auto onClick = [this](Common::GEAR_SLOT slot, const Json& itemInfo) { OnClickEquippedItem(slot, itemInfo); };
    for (size_t i = 0; i < equipmentSlots.size(); ++i)
        if (wgEquipmentInSlot* cell = equipmentSlots[i].Get())
            cell->SetClickCallback(static_cast<Common::GEAR_SLOT>(i), onClick);
    if (wgEquipmentInSlot* pet = equipmentPetSlots.Get())
        pet->SetClickCallback(Common::GEAR_SLOT::GEAR_PART_PET, onClick);
}

void wgHeroEquips::SetHeroInfo(Json heroInfo, bool changeEquip)
{
    mHeroInfo = std::move(heroInfo);
    mChangeEquip = changeEquip;
    Refresh();
}

void wgHeroEquips::Refresh()
{
    std::vector<Json> shown(equipmentSlots.size());
    for (const Json& entry : mHeroInfo["equippedGears"].Items()) {
        const Json slot = entry["slot"];
        const std::optional<int64_t> index = slot.IsNumber() || slot.IsString() ? slot.GetInteger() : std::nullopt;
        if (index && *index >= 0 && *index < kGearSlots && *index < static_cast<int64_t>(shown.size()))
            shown[static_cast<size_t>(*index)] = entry["item"];
    }
    for (size_t i = 0; i < equipmentSlots.size(); ++i)
        if (wgEquipmentInSlot* cell = equipmentSlots[i].Get())
            cell->SetItem(shown[i]);
    if (wgEquipmentInSlot* pet = equipmentPetSlots.Get())
        pet->SetItem(mHeroInfo["equippedPets"][0]["item"]);
}

void wgHeroEquips::OnClickEquippedItem(Common::GEAR_SLOT, const Json& itemInfo)
{
    if (!itemInfo)
        return;
    PopupManager::Instance()->AddModalItemInfo(&transform(), itemInfo, !mChangeEquip, Common::ENCHANT_RESULT::none, false);
}

} // namespace velmora
