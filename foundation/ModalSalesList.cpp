/*
 * Registers the ModalSalesList dialog component with the platform's component registry.
 */
#include "foundation/ModalSalesList.h"

#include "platform/ComponentRegistry.h"

namespace velmora {

VELMORA_REGISTER_COMPONENT(ModalSalesList)

} // namespace velmora
