/*
 * Works out which scroll items lie outside the masks above them. A Walk starts at the top of a
 * tree without a clip and Into updates it at each object passed, while Above rebuilds the same
 * Walk for an object reached directly. Skips then holds an item's screen rectangle against that
 * clip.
 */
#include "platform/ScrollCulling.h"

#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Mask.h"
#include "platform/ScrollList.h"

#include <vector>

namespace velmora::platform {

Rect ScrollCulling::ScreenRect(const Transform& transform)
{
    const Rect world = transform.WorldRect();
    // Screen y runs down, so the world rectangle's upper edge, yMax, gives the screen y.
    const Vec2 topLeft = Canvas::WorldToScreen({ world.x, world.yMax() });
    return { topLeft.x, topLeft.y, world.w, world.h };
}

ScrollCulling::Walk ScrollCulling::WithMask(const Transform& mask, Walk walk)
{
    const Rect own = ScreenRect(mask);
    walk.clip = walk.clipped ? walk.clip.Intersect(own) : own;
    walk.clipped = true;
    return walk;
}

ScrollCulling::Walk ScrollCulling::Into(const GameObject& object, Walk walk)
{
    if (const auto* mask = object.GetComponent<Mask>(); mask && mask->enabled())
        walk = WithMask(object.transform(), walk);
    if (const auto* scroll = object.GetComponent<ScrollList>(); scroll && scroll->enabled())
        walk.content = scroll->content();
    return walk;
}

ScrollCulling::Walk ScrollCulling::Above(const GameObject& object)
{
    std::vector<const Transform*> ancestors;
    for (const Transform* t = object.transform().parent(); t; t = t->parent())
        ancestors.push_back(t);
    Walk walk;
    // Root first, because Into overwrites the content: the nearest scroll view has to come last.
    for (auto it = ancestors.rbegin(); it != ancestors.rend(); ++it)
        walk = Into((*it)->gameObject(), walk);
    return walk;
}

bool ScrollCulling::Skips(const GameObject& object, const Walk& walk)
{
    // Only direct children of the content are tested; anything deeper is left to the decision on
    // its item.
    if (!sEnabled || !walk.content || !walk.clipped || object.transform().parent() != &walk.content->transform())
        return false;
    const Rect shown = ScreenRect(object.transform()).Intersect(walk.clip);
    return shown.w <= 0 || shown.h <= 0;
}

} // namespace velmora::platform
