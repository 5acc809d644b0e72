/*
 * Registers the ModalSelectNewClass dialog component with the platform's component registry.
 */
#include "foundation/ModalSelectNewClass.h"

#include "platform/ComponentRegistry.h"

namespace velmora {

VELMORA_REGISTER_COMPONENT(ModalSelectNewClass)

} // namespace velmora
