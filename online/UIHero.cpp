/*
 * Registers UIHero as a component; its behaviour comes from UIMainPage.
 */
#include "online/UIHero.h"

#include "platform/ComponentRegistry.h"

namespace velmora {

VELMORA_REGISTER_COMPONENT(UIHero)

} // namespace velmora
