/*
 * Registers the pet page; its behaviour comes from UIMainPage.
 */
#include "online/UIPet.h"

#include "platform/ComponentRegistry.h"

namespace velmora {

VELMORA_REGISTER_COMPONENT(UIPet)

} // namespace velmora
