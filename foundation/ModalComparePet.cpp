/*
 * Registers the pet dialog as a component; each SetItem replaces the record held before.
 */
#include "foundation/ModalComparePet.h"

#include "platform/ComponentRegistry.h"

#include <utility>

namespace velmora {

VELMORA_REGISTER_COMPONENT(ModalComparePet)

void ModalComparePet::SetItem(platform::Json itemInfo)
{
    mItemInfo = std::move(itemInfo);
}

} // namespace velmora
