/*
 * Registers the mercenary reward dialog component and moves the reward data into it.
 */
#include "foundation/ModalMercenaryReward.h"

#include "platform/ComponentRegistry.h"

#include <utility>

namespace velmora {

VELMORA_REGISTER_COMPONENT(ModalMercenaryReward)

void ModalMercenaryReward::SetData(platform::Json json)
{
    mData = std::move(json);
}

} // namespace velmora
