/*
 * Registers VerticalLayoutGroup as a component; its constructor picks the direction.
 */
#include "platform/VerticalLayoutGroup.h"

#include "platform/ComponentRegistry.h"

namespace velmora::platform {

VELMORA_REGISTER_COMPONENT(VerticalLayoutGroup)

} // namespace velmora::platform
