#include "heroes/wgEquipCombine.h"

#include "platform/ComponentRegistry.h"

namespace velmora {

VELMORA_REGISTER_COMPONENT(wgEquipCombine)

} // namespace velmora
