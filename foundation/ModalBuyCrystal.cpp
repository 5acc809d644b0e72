/*
 * Registers the crystal purchase dialog with the component registry under its class.
 */
#include "foundation/ModalBuyCrystal.h"

#include "platform/ComponentRegistry.h"

namespace velmora {

VELMORA_REGISTER_COMPONENT(ModalBuyCrystal)

} // namespace velmora
