/*
 * Registers the ModalEquipItem dialog component with the platform's component registry.
 */
#include "foundation/ModalEquipItem.h"

#include "platform/ComponentRegistry.h"

namespace velmora {

VELMORA_REGISTER_COMPONENT(ModalEquipItem)

} // namespace velmora
