#pragma once

#include "heroes/ItemPage.h"

#include <string>
#include <string_view>

namespace velmora {

class wgEquipCombine;
class wgEquipEnchant;
class wgEquipmentLevelup;

// The lobby's inventory page: gear, chests, eggs and stones over four tabs (0 the paper doll
// and its grid, 1 level-up, 2 enchanting, 3 combining). It also shows a red dot on the
// enchanting tab while the server's red-dot answer names "item_enchant".
class UIInventory : public ItemPage {
public:
    struct EQUIPMENT_INFO {
        platform::Ref<wgHeroEquips> heroEquips;
        platform::Ref<wgHeroEquipInventory> heroEquipInventory;
    };
    struct EQUIPMENT_LEVELUP {
        platform::Ref<wgEquipmentLevelup> equipmentLevelup;
        platform::Ref<wgHeroEquipInventory> heroEquipInventory;
    };
    struct EQUIPMENT_ENCHANT {
        platform::Ref<wgEquipEnchant> equipEnchant;
        platform::Ref<wgHeroEquipInventory> heroEquipInventory;
        platform::Ref<platform::GameObject> objReddot;
    };
    struct EQUIPMENT_COMBINE {
        platform::Ref<wgEquipCombine> equipCombine;
        platform::Ref<wgHeroEquipInventory> heroEquipInventory;
    };

    // Sets the flag; with a paper doll also subscribes the six answers and "/user/getReddot",
    // puts the first grid in the equip mode and the others in the select mode, redraws, and
    // asks for the red dots.
    void OnActivate() override;
    // "/user/getReddot": the enchanting tab's dot shows while the answer's "reddot" names
    // "item_enchant", whatever its value; an answer without a "reddot" object leaves it.
    void OnRedDot(const std::string& cmd, const platform::Json& json);
    // The paper doll takes the user's hero (change-equip mode), then SetInventory.
    void RefreshEquip() { Redraw(); }

    void Bind(platform::Binder& b) override;
    std::string_view TypeName() const override { return "UIInventory"; }

    EQUIPMENT_INFO equipmentInfo;
    EQUIPMENT_LEVELUP equipmentLevelup;
    EQUIPMENT_ENCHANT equipmentEnchant;
    EQUIPMENT_COMBINE equipmentCombine;

protected:
    wgHeroEquips* Doll() const override;
    wgHeroEquipInventory* Grid(int tab) const override;
    UpgradeTab* TabWidget(int tab) const override;
    platform::Json StoreInventory() const override;
    // A tab switch also asks for the red dots.
    void AfterTabSwitch() override;
};

} // namespace velmora
