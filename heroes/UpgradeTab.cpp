#include "heroes/UpgradeTab.h"

#include "heroes/wgHeroEquipInventory.h"

namespace velmora {

using platform::Json;

void UpgradeTab::AttachGrid(wgHeroEquipInventory* grid)
{
    mInventory = grid;
    if (!grid)
        return;
    // The grid and the tab are destroyed with their page, but not in a fixed order.
    const platform::Ref<UpgradeTab> self(this);
    grid->SetCallback([self](const Json& itemInfo) {
        if (UpgradeTab* tab = self.Get())
            tab->SetItem(itemInfo);
    });
}

} // namespace velmora
