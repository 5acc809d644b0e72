#pragma once

#include "platform/Component.h"
#include "platform/DrawList.h"
#include "platform/Math.h"

#include <vector>

namespace velmora::platform {

class Transform;

// Base of the components that place their children. The layout pass (LayoutRebuilder)
// calls ApplyLayout on every enabled group of an active object each frame, parents before
// children; inactive children are left out and keep their place.
class LayoutGroup : public Component {
public:
    struct Padding {
        float left = 0;
        float right = 0;
        float top = 0;
        float bottom = 0;
    };

    const Padding& padding() const { return mPadding; }
    void SetPadding(Padding padding) { mPadding = padding; }
    // Where the children sit when they take less room than the group has.
    TextAnchor childAlignment() const { return mChildAlignment; }
    void SetChildAlignment(TextAnchor alignment) { mChildAlignment = alignment; }

    // Template fields: "paddingLeft", "paddingRight", "paddingTop", "paddingBottom", "childAlignment".
    void Bind(Binder& b) override;
    // Places and sizes the active children inside the rectangle less the padding.
    virtual void ApplyLayout() = 0;
    // The size that holds every active child with padding and spacing (a ContentSizeFitter
    // reads it).
    virtual Vec2 PreferredSize() const = 0;

    // The size an object asks for: its group's preferred size, or its own size.
    static Vec2 PreferredSizeOf(const Transform& object);

protected:
    // The children that take part: active and not marked for destruction.
    std::vector<Transform*> LayoutChildren() const;
    // Puts a child's rectangle at x, y from the group's upper-left corner (y measured
    // downward) with the size w, h; the child is anchored to that corner.
    void PlaceChild(Transform& child, float x, float y, float w, float h) const;
    // 0, 0.5 or 1 along x (left to right) and y (top to bottom) for the child alignment.
    Vec2 AlignmentFraction() const;

private:
    Padding mPadding;
    TextAnchor mChildAlignment = TextAnchor::UpperLeft;
};

} // namespace velmora::platform
