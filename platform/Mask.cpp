#include "platform/Mask.h"

#include "platform/ComponentRegistry.h"

namespace velmora::platform {

VELMORA_REGISTER_COMPONENT(Mask)

} // namespace velmora::platform
