#pragma once

#include "heroes/ItemCell.h"

#include <functional>
#include <string>
#include <string_view>

namespace velmora {

// The item cell: the square icon of one item record with its grade frame and background,
// its level or stack count, its enchant level, and the equipped, forbidden and check marks.
// Every list of items draws its records with it (the item grid, the upgrade tools, the
// dialogs, reward lists, shop and auction rows), from the template "wgEquipmentInInventory".
//
// The cell redraws only when told (SetItem or Refresh) and keeps the record it was given; a
// screen whose data changes refreshes its cells.
class wgEquipmentInInventory : public ItemCell {
public:
    // Takes the item record (none for an empty cell) and returns nothing.
    using ActionCallback = std::function<void(const platform::Json& itemInfo)>;

    // Stores the record and the flag, then Refresh.
    void SetItem(platform::Json itemInfo, bool bEnchantUp);
    // Redraws the cell from mItemInfo and mEnchantUp:
    //   every mark hidden and the empty face shown; without a record nothing more;
    //   the shine by the record's shine rule; the level when the record has one;
    //   the stack count (thousands grouped, no level) for chests, eggs, stones and crystals;
    //   frame and background by "grade" (1 when absent), icon by "code";
    //   the equipped mark for "equipState" 1, the forbidden mark for a group the hero's
    //   class cannot use (stones never), and "+" and the enchant level when it is above 0,
    //   or one above the record's with mEnchantUp. The check mark ends hidden.
    void Refresh();
    // Shows or hides the check mark; nothing else changes.
    void SetCheck(bool bCheck);
    // Stores the click callback.
    void SetClickCallback(ActionCallback clickCB);
    // The cell's button: the button sound, then the callback with the stored record.
    void OnClick();

    void Bind(platform::Binder& b) override;
    std::string_view TypeName() const override { return "wgEquipmentInInventory"; }

    platform::Ref<platform::GameObject> goSlot;
    platform::Ref<platform::GameObject> goEquipped;
    platform::Ref<platform::GameObject> goForbid;
    platform::Ref<platform::GameObject> goCheck;
    platform::Ref<platform::GameObject> objAmount;
    platform::Ref<platform::Text> txtAmount;
    bool mEnchantUp = false;
    ActionCallback mClickCB;

protected:
    // Wires the cell's own button.
    void Awake() override;
};

} // namespace velmora
