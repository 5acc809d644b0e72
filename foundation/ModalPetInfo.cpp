/*
 * Registers the ModalPetInfo dialog component with the platform's component registry.
 */
#include "foundation/ModalPetInfo.h"

#include "platform/ComponentRegistry.h"

namespace velmora {

VELMORA_REGISTER_COMPONENT(ModalPetInfo)

} // namespace velmora
