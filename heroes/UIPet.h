#pragma once

#include "heroes/ItemPage.h"

#include <string_view>

namespace velmora {

class wgEquipmentLevelup;
class wgPetSkillup;

// The lobby's pet page: the pets over three tabs (0 the paper doll and its grid, 1 level-up,
// 2 skill-up). It asks for no red dots.
class UIPet : public ItemPage {
public:
    struct PET_MANAGEMENT {
        platform::Ref<wgHeroEquips> heroEquips;
        platform::Ref<wgHeroEquipInventory> heroEquipInventory;
    };
    struct PET_LEVELUP {
        platform::Ref<wgEquipmentLevelup> equipmentLevelup;
        platform::Ref<wgHeroEquipInventory> heroEquipInventory;
    };
    struct PET_SKILLUP {
        platform::Ref<wgPetSkillup> petSkillup;
        platform::Ref<wgHeroEquipInventory> heroEquipInventory;
    };

    // Sets the flag; with a paper doll also subscribes the six answers, puts the first grid in
    // the equip mode and the others in the select mode, and redraws.
    void OnActivate() override { ActivatePage(); }
    // The paper doll takes the user's hero (change-equip mode), then SetInventory.
    void Refresh() { Redraw(); }

    void Bind(platform::Binder& b) override;
    std::string_view TypeName() const override { return "UIPet"; }

    PET_MANAGEMENT petManagement;
    PET_LEVELUP petLevelup;
    PET_SKILLUP petSkillup;

protected:
    wgHeroEquips* Doll() const override;
    wgHeroEquipInventory* Grid(int tab) const override;
    UpgradeTab* TabWidget(int tab) const override;
    platform::Json StoreInventory() const override;
};

} // namespace velmora
