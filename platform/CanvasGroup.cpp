/*
 * Names the group's template fields for any binder.
 */
#include "platform/CanvasGroup.h"

#include "platform/Binder.h"
#include "platform/ComponentRegistry.h"

namespace velmora::platform {

VELMORA_REGISTER_COMPONENT(CanvasGroup)

void CanvasGroup::Bind(Binder& b)
{
    b.Value("alpha", mAlpha);
    b.Value("interactable", mInteractable);
    b.Value("blocksRaycasts", mBlocksRaycasts);
    // A binder writes mAlpha directly, so clamp it here: 1.5 becomes 1.
    SetAlpha(mAlpha);
}

} // namespace velmora::platform
