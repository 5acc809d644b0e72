#include "online/UIWorldMap.h"

#include "platform/ComponentRegistry.h"

namespace velmora {

VELMORA_REGISTER_COMPONENT(UIWorldMap)

} // namespace velmora
