#include "platform/Button.h"

namespace velmora::platform {

void Button::OnPointerClick(const PointerEventData&)
{
    if (!IsInteractable() || !onClick)
        return;
    // Copy first: the handler may replace onClick or destroy the button.
    auto handler = onClick;
    handler();
}

} // namespace velmora::platform
