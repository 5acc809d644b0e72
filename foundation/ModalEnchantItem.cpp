/*
 * Registers the enchant dialog component and moves the given item record into it without copying
 * again.
 */
#include "foundation/ModalEnchantItem.h"

#include "platform/ComponentRegistry.h"

#include <utility>

namespace velmora {

VELMORA_REGISTER_COMPONENT(ModalEnchantItem)

void ModalEnchantItem::SetItem(platform::Json itemInfo)
{
    mItemInfo = std::move(itemInfo);
}

} // namespace velmora
