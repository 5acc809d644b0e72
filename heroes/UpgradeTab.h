#pragma once

#include "platform/Component.h"
#include "platform/Json.h"
#include "platform/Ref.h"

namespace velmora {

class wgHeroEquipInventory;

// A working widget behind one tab of the inventory or pet page: the page hands it the tab's
// item grid once, opens it when its tab is shown and leaves it when another tab is.
class UpgradeTab : public platform::Component {
public:
    // The page opened the tab.
    virtual void OnActivate() = 0;
    // The page left the tab.
    virtual void OnDeactivate() = 0;
    // The grid's item-chosen callback.
    virtual void SetItem(const platform::Json& itemInfo) = 0;

    // Takes the tab's grid and becomes its item-chosen callback. The grid is a sibling in the
    // page's template, which the tab's own template cannot reach, so the page wires it.
    void AttachGrid(wgHeroEquipInventory* grid);

    platform::Ref<wgHeroEquipInventory> mInventory;
};

} // namespace velmora
