#pragma once

#include "platform/Math.h"

namespace velmora::platform {

class GameObject;
class Transform;

// What a long list costs: the items of a scroll view (the children of its content) that lie
// wholly outside the masks above them show nothing, so the draw list leaves them out and the
// layout pass does not lay out their insides. An item's children are expected to lie inside
// the item. The layout pass decides before the scroll view clamps its content, so an item
// that the clamp brings into view gets its inside laid out from the next pass on.
//
// Both passes carry a Walk down the tree: the clip of the masks above (screen pixels) and the
// content of the nearest scroll view above.
class ScrollCulling {
public:
    struct Walk {
        bool clipped = false;
        Rect clip;
        const GameObject* content = nullptr;
    };

    // The walk for the children of `object`: its mask narrows the clip, its scroll view (when
    // enabled) names the content.
    static Walk Into(const GameObject& object, Walk walk);
    // The walk that reaches `object` from the top of its tree.
    static Walk Above(const GameObject& object);
    // Whether `object` is a scroll item wholly outside the clip (and culling is on).
    static bool Skips(const GameObject& object, const Walk& walk);
    // A transform's rectangle in screen pixels (top-left corner, y down).
    static Rect ScreenRect(const Transform& transform);
    // A mask's own clip: its rectangle, narrowed by the clip above it.
    static Walk WithMask(const Transform& mask, Walk walk);

    // On unless a test or a benchmark compares with everything laid out and drawn.
    static void SetEnabled(bool on) { sEnabled = on; }
    static bool Enabled() { return sEnabled; }

private:
    static inline bool sEnabled = true;
};

} // namespace velmora::platform
