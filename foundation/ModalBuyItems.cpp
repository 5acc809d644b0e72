/*
 * Registers the dialog as a component and stores the items it is given.
 */
#include "foundation/ModalBuyItems.h"

#include "platform/ComponentRegistry.h"

#include <utility>

namespace velmora {

VELMORA_REGISTER_COMPONENT(ModalBuyItems)

void ModalBuyItems::SetItem(platform::Json items)
{
    mItems = std::move(items);
}

} // namespace velmora
