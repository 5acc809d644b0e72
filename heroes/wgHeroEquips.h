#pragma once

#include "foundation/Common.h"
#include "platform/Component.h"
#include "platform/Json.h"
#include "platform/Ref.h"

#include <string_view>
#include <vector>

namespace velmora {

class wgEquipmentInSlot;

// The hero's paper doll: ten gear slot cells (by gear slot, 0 the main hand to 9 the second
// ring) and the pet slot cell. A click on a worn item opens it, for information only unless
// the doll is in its change-equip mode (the inventory and pet pages).
// FIXME: only the slot cells so far; the figure, name, class icon, hit points, level,
// experience and grade bonus come with the hero page.
class wgHeroEquips : public platform::Component {
public:
    // Gear slot cells of the doll.
    static constexpr int kGearSlots = 10;

    // Stores the hero record and the mode, then Refresh.
    void SetHeroInfo(platform::Json heroInfo, bool changeEquip);
    // Every gear cell emptied, then each "equippedGears" entry's item in the cell of its
    // "slot" (a number or its decimal text; a slot outside 0 to 9 fills no cell; of two
    // entries of one slot the later shows); the pet cell shows the first "equippedPets" item.
    void Refresh();
    // The slot cells' callback: a worn item opens its dialog (the compare choice only in the
    // change-equip mode); an empty cell does nothing.
    void OnClickEquippedItem(Common::GEAR_SLOT slot, const platform::Json& itemInfo);

    void Bind(platform::Binder& b) override;
    std::string_view TypeName() const override { return "wgHeroEquips"; }

    std::vector<platform::Ref<wgEquipmentInSlot>> equipmentSlots;
    platform::Ref<wgEquipmentInSlot> equipmentPetSlots;
    platform::Json mHeroInfo;
    bool mChangeEquip = false;

protected:
    // Gives each cell its slot and the click callback.
    void Awake() override;
};

} // namespace velmora
