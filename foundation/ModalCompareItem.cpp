/*
 * Registers the dialog as a component; each SetItem replaces the item record held before.
 */
#include "foundation/ModalCompareItem.h"

#include "platform/ComponentRegistry.h"

#include <utility>

namespace velmora {

VELMORA_REGISTER_COMPONENT(ModalCompareItem)

void ModalCompareItem::SetItem(platform::Json itemInfo)
{
    mItemInfo = std::move(itemInfo);
}

} // namespace velmora
