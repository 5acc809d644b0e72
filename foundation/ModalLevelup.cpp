/*
 * Registers the ModalLevelup dialog component with the platform's component registry.
 */
#include "foundation/ModalLevelup.h"

#include "platform/ComponentRegistry.h"

namespace velmora {

VELMORA_REGISTER_COMPONENT(ModalLevelup)

} // namespace velmora
