/*
 * Holds the steps that concrete layout groups share: picking the children that take part, turning
 * the alignment into fractions and converting coordinates measured from the upper-left corner into
 * anchored positions.
 */
#include "platform/LayoutGroup.h"

#include "platform/Binder.h"
#include "platform/UiBinding.h"

#include "platform/GameObject.h"

namespace velmora::platform {

void LayoutGroup::Bind(Binder& b)
{
    b.Value("paddingLeft", mPadding.left);
    b.Value("paddingRight", mPadding.right);
    b.Value("paddingTop", mPadding.top);
    b.Value("paddingBottom", mPadding.bottom);
    BindTextAnchor(b, "childAlignment", mChildAlignment);
}

Vec2 LayoutGroup::PreferredSizeOf(const Transform& object)
{
    // A disabled group places nothing, so the object's present size counts instead.
    const auto* group = object.gameObject().GetComponent<LayoutGroup>();
    return group && group->enabled() ? group->PreferredSize() : object.size();
}

std::vector<Transform*> LayoutGroup::LayoutChildren() const
{
    std::vector<Transform*> children;
    for (const auto& child : transform().children())
        if (!child->IsMarkedDestroyed() && child->activeSelf())
            children.push_back(&child->transform());
    return children;
}

void LayoutGroup::PlaceChild(Transform& child, float x, float y, float w, float h) const
{
    const Vec2 pivot = child.pivot();
    // Anchored positions refer to the pivot and grow upward, hence the pivot offset and the minus
    // sign. A 100 by 40 child with pivot (0.5, 0.5) at x 10, y 20 gets (60, -40).
    child.SetAnchors({ 0, 1 }, { 0, 1 });
    child.SetSizeDelta({ w, h });
    child.SetAnchoredPosition({ x + pivot.x * w, -(y + (1 - pivot.y) * h) });
}

Vec2 LayoutGroup::AlignmentFraction() const
{
    // Relies on TextAnchor counting row by row, three to a row: index 5 gives column 2 and row 1,
    // so (1, 0.5).
    const int index = static_cast<int>(mChildAlignment);
    return { (index % 3) * 0.5f, (index / 3) * 0.5f };
}

} // namespace velmora::platform
