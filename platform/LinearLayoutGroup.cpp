#include "platform/LinearLayoutGroup.h"

#include "platform/Binder.h"

#include "platform/GameObject.h"

#include <algorithm>

namespace velmora::platform {

void LinearLayoutGroup::Bind(Binder& b)
{
    LayoutGroup::Bind(b);
    b.Value("spacing", mSpacing);
    b.Value("controlChildWidth", mControlWidth);
    b.Value("controlChildHeight", mControlHeight);
    b.Value("childForceExpandWidth", mExpandWidth);
    b.Value("childForceExpandHeight", mExpandHeight);
}

void LinearLayoutGroup::ApplyLayout()
{
    const auto children = LayoutChildren();
    if (children.empty())
        return;
    const Padding& pad = padding();
    const Vec2 size = transform().size();
    const Vec2 align = AlignmentFraction();
    // Work along "main" (the row or column) and "cross" (across it).
    const float innerMain = mVertical ? size.y - pad.top - pad.bottom : size.x - pad.left - pad.right;
    const float innerCross = mVertical ? size.x - pad.left - pad.right : size.y - pad.top - pad.bottom;
    const float mainStart = mVertical ? pad.top : pad.left;
    const float crossStart = mVertical ? pad.left : pad.top;
    const bool controlMain = mVertical ? mControlHeight : mControlWidth;
    const bool expandMain = mVertical ? mExpandHeight : mExpandWidth;
    const bool controlCross = mVertical ? mControlWidth : mControlHeight;
    const bool expandCross = mVertical ? mExpandWidth : mExpandHeight;
    const float alignMain = mVertical ? align.y : align.x;
    const float alignCross = mVertical ? align.x : align.y;

    const float n = static_cast<float>(children.size());
    const float spacingTotal = mSpacing * (n - 1);
    std::vector<float> mainSizes, crossSizes;
    float sum = 0;
    for (const Transform* child : children) {
        const Vec2 preferred = PreferredSizeOf(*child);
        float main = mVertical ? preferred.y : preferred.x;
        float cross = mVertical ? preferred.x : preferred.y;
        if (controlMain && expandMain)
            main = std::max(0.0f, (innerMain - spacingTotal) / n);
        if (controlCross && expandCross)
            cross = std::max(0.0f, innerCross);
        mainSizes.push_back(main);
        crossSizes.push_back(cross);
        sum += main;
    }
    // Without size control, force-expand widens each child's slot instead of the child.
    const float slotExtra = (!controlMain && expandMain) ? std::max(0.0f, innerMain - spacingTotal - sum) / n : 0.0f;
    const float total = sum + slotExtra * n + spacingTotal;
    float position = mainStart + (innerMain - total) * alignMain;
    for (size_t i = 0; i < children.size(); ++i) {
        const float main = mainSizes[i], cross = crossSizes[i];
        const float slot = main + slotExtra;
        const float mainPos = position + (slot - main) * alignMain;
        const float crossPos = crossStart + (innerCross - cross) * alignCross;
        if (mVertical)
            PlaceChild(*children[i], crossPos, mainPos, cross, main);
        else
            PlaceChild(*children[i], mainPos, crossPos, main, cross);
        position += slot + mSpacing;
    }
}

Vec2 LinearLayoutGroup::PreferredSize() const
{
    const Padding& pad = padding();
    const auto children = LayoutChildren();
    float main = 0, cross = 0;
    for (const Transform* child : children) {
        const Vec2 preferred = PreferredSizeOf(*child);
        main += mVertical ? preferred.y : preferred.x;
        cross = std::max(cross, mVertical ? preferred.x : preferred.y);
    }
    if (!children.empty())
        main += mSpacing * static_cast<float>(children.size() - 1);
    const float padX = pad.left + pad.right, padY = pad.top + pad.bottom;
    return mVertical ? Vec2 { cross + padX, main + padY } : Vec2 { main + padX, cross + padY };
}

} // namespace velmora::platform
