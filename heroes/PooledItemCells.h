#pragma once

#include "heroes/wgEquipmentInInventory.h"
#include "platform/Json.h"

#include <string_view>

namespace velmora::platform {
class Transform;
}

namespace velmora {

// The item cells a reward dialog lists under one content object: taken from the lobby's pool
// (ItemCellPool) while there is one, made from the cell's template otherwise, and given back.
//
// Only what the pool owns goes back to it; everything else under the content (chest icons,
// cells made from the template) is destroyed. A dialog gives its cells back in its close
// handler, before it closes: once the dialog is destroyed its whole tree is marked, and the
// pool refuses marked objects.
class PooledItemCells {
public:
    // A cell showing the item (without the enchant preview), last under `content`, with the
    // click callback (none leaves the cell without one). Null, logged under `owner`, when
    // no cell could be had.
    static wgEquipmentInInventory* Add(platform::Transform& content, const platform::Json& itemInfo,
        wgEquipmentInInventory::ActionCallback clickCB, std::string_view owner);
    // Returns the pool's cells under `content` to the pool and destroys the other children
    // not yet marked.
    static void Clear(platform::Transform& content);
    // What a tap on a reward's cell does: the button sound and, for an item, its dialog in
    // the information-only form, opened from `dialog`.
    static void ShowItem(platform::Transform& dialog, const platform::Json& itemInfo);
};

} // namespace velmora
