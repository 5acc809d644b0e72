/*
 * Gives ItemPage the pet page's widgets by tab number and the stored pet inventory as its items.
 * Activation and redrawing are left to the base, so a new tab has to be bound in Bind and answered
 * by Grid and TabWidget under the same number.
 */
#include "heroes/UIPet.h"

#include "foundation/DataManager.h"
#include "heroes/wgEquipmentLevelup.h"
#include "heroes/wgHeroEquipInventory.h"
#include "heroes/wgHeroEquips.h"
#include "heroes/wgPetSkillup.h"
#include "platform/Binder.h"
#include "platform/ComponentRegistry.h"

namespace velmora {

VELMORA_REGISTER_COMPONENT(UIPet)

using platform::Json;

void UIPet::Bind(platform::Binder& b)
{
    b.Ref("petManagement.heroEquips", petManagement.heroEquips);
    b.Ref("petManagement.heroEquipInventory", petManagement.heroEquipInventory);
    b.Ref("petLevelup.equipmentLevelup", petLevelup.equipmentLevelup);
    b.Ref("petLevelup.heroEquipInventory", petLevelup.heroEquipInventory);
    b.Ref("petSkillup.petSkillup", petSkillup.petSkillup);
    b.Ref("petSkillup.heroEquipInventory", petSkillup.heroEquipInventory);
    BindTabs(b);
}

wgHeroEquips* UIPet::Doll() const { return petManagement.heroEquips.Get(); }

// The numbers must match those of TabWidget: 2 gives the skill-up grid here and the skill-up
// widget there.
wgHeroEquipInventory* UIPet::Grid(int tab) const
{
    switch (tab) {
    case 0: return petManagement.heroEquipInventory.Get();
    case 1: return petLevelup.heroEquipInventory.Get();
    case 2: return petSkillup.heroEquipInventory.Get();
    default: return nullptr;
    }
}

// Null for tab 0, which has a doll and a grid but no upgrade widget.
UpgradeTab* UIPet::TabWidget(int tab) const
{
    switch (tab) {
    case 1: return petLevelup.equipmentLevelup.Get();
    case 2: return petSkillup.petSkillup.Get();
    default: return nullptr;
    }
}

Json UIPet::StoreInventory() const { return DataManager::Instance()->PetInventoryInfo; }

} // namespace velmora
