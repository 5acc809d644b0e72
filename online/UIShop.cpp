/*
 * Registers the shop page; its behaviour comes from UIMainPage.
 */
#include "online/UIShop.h"

#include "platform/ComponentRegistry.h"

namespace velmora {

VELMORA_REGISTER_COMPONENT(UIShop)

} // namespace velmora
