/*
 * Registers the clear reward dialog component and takes over the clear data it is opened with.
 */
#include "foundation/ModalFieldClearReward.h"

#include "platform/ComponentRegistry.h"

#include <utility>

namespace velmora {

VELMORA_REGISTER_COMPONENT(ModalFieldClearReward)

void ModalFieldClearReward::SetClearData(platform::Json clearData)
{
    mClearData = std::move(clearData);
}

} // namespace velmora
