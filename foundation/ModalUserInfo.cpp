/*
 * Registers the ModalUserInfo dialog component with the platform's component registry.
 */
#include "foundation/ModalUserInfo.h"

#include "platform/ComponentRegistry.h"

namespace velmora {

VELMORA_REGISTER_COMPONENT(ModalUserInfo)

} // namespace velmora
