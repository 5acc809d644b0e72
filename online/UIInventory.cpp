/*
 * Registers UIInventory as a component; its behaviour comes from UIMainPage.
 */
#include "online/UIInventory.h"

#include "platform/ComponentRegistry.h"

namespace velmora {

VELMORA_REGISTER_COMPONENT(UIInventory)

} // namespace velmora
