#pragma once

#include "foundation/Common.h"
#include "heroes/ItemCell.h"

#include <functional>
#include <string_view>

namespace velmora {

// The slot cell: one worn item on the hero's paper doll, with its grade frame and
// background, its level and enchant level; it reports a click together with its gear slot.
class wgEquipmentInSlot : public ItemCell {
public:
    // Takes the cell's gear slot and its record (none for an empty slot); returns nothing.
    using ActionCallback = std::function<void(Common::GEAR_SLOT slot, const platform::Json& itemInfo)>;

    // Stores the record (none empties the slot), then Refresh.
    void SetItem(platform::Json itemInfo);
    // With a record: the shine by its rule, the face by "grade" and "code", the level mark
    // always shown with "level", "+" and the enchant level when above 0. Without one: the
    // face and the marks hidden.
    void Refresh();
    // Stores the slot and the callback.
    void SetClickCallback(Common::GEAR_SLOT slot, ActionCallback clickCB);
    // The cell's button: the button sound when an item is shown, then the callback with the
    // slot and the record.
    void OnClick();

    void Bind(platform::Binder& b) override;
    std::string_view TypeName() const override { return "wgEquipmentInSlot"; }

    int mSlot = static_cast<int>(Common::GEAR_SLOT::GEAR_PART_END);
    ActionCallback mClickCB;

protected:
    // Wires the cell's own button.
    void Awake() override;
};

} // namespace velmora
