#pragma once

#include "platform/LayoutGroup.h"

namespace velmora::platform {

// Children in a row (horizontal) or a column (vertical, from the top) with spacing between.
// Along an axis whose size it controls, the group sizes the children: along the row or
// column, with force-expand, they share the room equally, otherwise they keep their
// preferred size; across it, with force-expand they fill the group, otherwise they keep
// their preferred size. Without control, force-expand spreads the children out instead.
class LinearLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return mSpacing; }
    void SetSpacing(float spacing) { mSpacing = spacing; }
    bool controlChildWidth() const { return mControlWidth; }
    bool controlChildHeight() const { return mControlHeight; }
    void SetControlChildSize(bool width, bool height)
    {
        mControlWidth = width;
        mControlHeight = height;
    }
    bool childForceExpandWidth() const { return mExpandWidth; }
    bool childForceExpandHeight() const { return mExpandHeight; }
    void SetChildForceExpand(bool width, bool height)
    {
        mExpandWidth = width;
        mExpandHeight = height;
    }

    // Template fields: those of LayoutGroup, "spacing", "controlChildWidth", "controlChildHeight", "childForceExpandWidth", "childForceExpandHeight".
    void Bind(Binder& b) override;
    void ApplyLayout() override;
    Vec2 PreferredSize() const override;

protected:
    explicit LinearLayoutGroup(bool vertical)
        : mVertical(vertical)
    {
    }

private:
    bool mVertical;
    float mSpacing = 0;
    bool mControlWidth = false;
    bool mControlHeight = false;
    bool mExpandWidth = false;
    bool mExpandHeight = false;
};

} // namespace velmora::platform
