#pragma once

#include "platform/Component.h"
#include "platform/Json.h"
#include "platform/Ref.h"

#include <string>

namespace velmora::platform {
class Image;
class Text;
}

namespace velmora {

// The item cell: an item's icon with its stack count.
// FIXME: a stand-in with the icon and the count only, until the inventory's own cell (grade
// frame, level, enchant change, tap callback) is built with the item pages.
class wgEquipmentInInventory : public platform::Component {
public:
    // Keeps the item record and the enchant flag and draws the cell.
    void SetItem(platform::Json itemInfo, bool bEnchantUp);
    // Draws the cell from mItemInfo: the icon of its "code", its "amount" when above 1.
    void Refresh();

    // The count label of an item record: its "amount" when above 1, else empty.
    static std::string CountLabel(const platform::Json& itemInfo);

    void Bind(platform::Binder& b) override;
    std::string_view TypeName() const override { return "wgEquipmentInInventory"; }

    platform::Ref<platform::Image> imgIcon;
    platform::Ref<platform::Text> txtCount;
    platform::Json mItemInfo;
    int mEnchantUp = 0; // 0: no enchant change shown
};

} // namespace velmora
