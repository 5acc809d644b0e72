/*
 * Registers the message dialog component and takes over the mail message handed to it.
 */
#include "foundation/ModalMessage.h"

#include "platform/ComponentRegistry.h"

#include <utility>

namespace velmora {

VELMORA_REGISTER_COMPONENT(ModalMessage)

void ModalMessage::SetItem(platform::Json messageItem)
{
    mMessageItem = std::move(messageItem);
}

} // namespace velmora
