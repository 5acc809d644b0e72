#include "platform/ContentSizeFitter.h"

#include "platform/GameObject.h"
#include "platform/LayoutGroup.h"

namespace velmora::platform {

void ContentSizeFitter::ApplyFit()
{
    const auto* group = gameObject().GetComponent<LayoutGroup>();
    if (!group || !group->enabled())
        return;
    const Vec2 preferred = group->PreferredSize();
    Vec2 size = transform().size();
    if (mHorizontal == FitMode::PreferredSize)
        size.x = preferred.x;
    if (mVertical == FitMode::PreferredSize)
        size.y = preferred.y;
    transform().SetSize(size);
}

} // namespace velmora::platform
