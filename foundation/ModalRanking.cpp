/*
 * Registers the ModalRanking dialog component with the platform's component registry.
 */
#include "foundation/ModalRanking.h"

#include "platform/ComponentRegistry.h"

namespace velmora {

VELMORA_REGISTER_COMPONENT(ModalRanking)

} // namespace velmora
