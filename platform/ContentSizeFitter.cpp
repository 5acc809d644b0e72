/*
 * Copies the preferred size of the layout group on the same object onto that object's transform,
 * for each axis whose mode asks for it.
 */
#include "platform/ContentSizeFitter.h"

#include "platform/Binder.h"
#include "platform/ComponentRegistry.h"

#include "platform/GameObject.h"
#include "platform/LayoutGroup.h"

namespace velmora::platform {

VELMORA_REGISTER_COMPONENT(ContentSizeFitter)

void ContentSizeFitter::Bind(Binder& b)
{
    const std::initializer_list<std::pair<std::string_view, FitMode>> modes {
        { "Unconstrained", FitMode::Unconstrained }, { "PreferredSize", FitMode::PreferredSize }
    };
    b.Enum("horizontalFit", mHorizontal, modes);
    b.Enum("verticalFit", mVertical, modes);
}

void ContentSizeFitter::ApplyFit()
{
    const auto* group = gameObject().GetComponent<LayoutGroup>();
    // A disabled group counts as no group: the object keeps its present size.
    if (!group || !group->enabled())
        return;
    const Vec2 preferred = group->PreferredSize();
    // Starts from the present size so an unconstrained axis keeps its value: with size 300x50,
    // preferred 120x400 and only the vertical axis fitted, the result is 300x400.
    Vec2 size = transform().size();
    if (mHorizontal == FitMode::PreferredSize)
        size.x = preferred.x;
    if (mVertical == FitMode::PreferredSize)
        size.y = preferred.y;
    transform().SetSize(size);
}

} // namespace velmora::platform
