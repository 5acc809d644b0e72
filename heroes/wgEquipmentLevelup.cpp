#include "heroes/wgEquipmentLevelup.h"

#include "platform/ComponentRegistry.h"

namespace velmora {

VELMORA_REGISTER_COMPONENT(wgEquipmentLevelup)

} // namespace velmora
