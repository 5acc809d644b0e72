#include "platform/Button.h"

#include "platform/ComponentRegistry.h"

namespace velmora::platform {

VELMORA_REGISTER_COMPONENT(Button)

void Button::OnPointerClick(const PointerEventData&)
{
    if (!IsInteractable() || !onClick)
        return;
    // Copy first: the handler may replace onClick or destroy the button.
    auto handler = onClick;
    handler();
}

} // namespace velmora::platform
