/*
 * Registers the reward dialog as a component; SetClearData replaces the clear data held before.
 */
#include "foundation/ModalDungeonReward.h"

#include "platform/ComponentRegistry.h"

#include <utility>

namespace velmora {

VELMORA_REGISTER_COMPONENT(ModalDungeonReward)

void ModalDungeonReward::SetClearData(platform::Json json)
{
    mClearData = std::move(json);
}

} // namespace velmora
