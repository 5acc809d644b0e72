#include "heroes/wgEquipEnchant.h"

#include "platform/ComponentRegistry.h"

namespace velmora {

VELMORA_REGISTER_COMPONENT(wgEquipEnchant)

} // namespace velmora
