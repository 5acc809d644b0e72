/*
 * Registers the component; its layout behaviour comes from LinearLayoutGroup.
 */
#include "platform/HorizontalLayoutGroup.h"

#include "platform/ComponentRegistry.h"

namespace velmora::platform {

VELMORA_REGISTER_COMPONENT(HorizontalLayoutGroup)

} // namespace velmora::platform
