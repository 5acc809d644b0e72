/*
 * Registers the mercenary reward item dialog component and takes over the data it is given.
 */
#include "foundation/ModalMercenaryRewardItem.h"

#include "platform/ComponentRegistry.h"

#include <utility>

namespace velmora {

VELMORA_REGISTER_COMPONENT(ModalMercenaryRewardItem)

void ModalMercenaryRewardItem::SetInfo(platform::Json json)
{
    mData = std::move(json);
}

} // namespace velmora
