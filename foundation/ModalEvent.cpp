/*
 * Registers the event dialog component and takes over the event data passed to it.
 */
#include "foundation/ModalEvent.h"

#include "platform/ComponentRegistry.h"

#include <utility>

namespace velmora {

VELMORA_REGISTER_COMPONENT(ModalEvent)

void ModalEvent::SetEvents(platform::Json events)
{
    mEvents = std::move(events);
}

} // namespace velmora
