/*
 * Keeps a number within a range and shows it by moving the anchors of a fill and a handle object.
 * Changes from setters and from the pointer end in SetValue, which clamps, redraws and then
 * notifies. Bind writes the fields directly, without a notification, and OnEnable brings the
 * visuals into line. The direction matters only where a fraction is turned into a position or
 * back, in UpdateVisuals and SetFromPointer.
 */
#include "platform/Slider.h"

#include "platform/Binder.h"
#include "platform/ComponentRegistry.h"

#include "platform/GameObject.h"

#include <algorithm>
#include <utility>
#include <cmath>

namespace velmora::platform {

VELMORA_REGISTER_COMPONENT(Slider)

void Slider::Bind(Binder& b)
{
    Selectable::Bind(b);
    b.Value("minValue", mMinValue);
    b.Value("maxValue", mMaxValue);
    b.Value("value", mValue);
    b.Value("wholeNumbers", mWholeNumbers);
    b.Enum("direction", mDirection,
        { { "LeftToRight", Direction::LeftToRight }, { "RightToLeft", Direction::RightToLeft },
            { "BottomToTop", Direction::BottomToTop }, { "TopToBottom", Direction::TopToBottom } });
    b.Ref("fillRect", mFillRect);
    b.Ref("handleRect", mHandleRect);
    // Whatever the template wrote, the range and value obey the usual rules.
    if (mMinValue > mMaxValue)
        std::swap(mMinValue, mMaxValue);
    // Clamped needs the minimum not to exceed the maximum, so the swap has to come first.
    mValue = Clamped(mValue);
}

float Slider::Clamped(float value) const
{
    // NaN would pass through std::clamp unchanged, so any value that is not finite becomes the
    // minimum.
    if (!std::isfinite(value))
        value = mMinValue;
    value = std::clamp(value, mMinValue, mMaxValue);
    // A range with no whole number inside keeps the plain value rather than leave the range.
    if (mWholeNumbers && std::ceil(mMinValue) <= std::floor(mMaxValue))
        value = std::clamp(std::round(value), std::ceil(mMinValue), std::floor(mMaxValue));
    return value;
}

void Slider::SetRange(float minValue, float maxValue)
{
    mMinValue = std::min(minValue, maxValue);
    mMaxValue = std::max(minValue, maxValue);
    // Even an unchanged value sits at another fraction of the new range, so the visuals need this
    // call. Going from 0..10 to 0..5 with the value 8 gives 5 and notifies.
    SetValue(mValue);
}

void Slider::SetWholeNumbers(bool whole)
{
    mWholeNumbers = whole;
    SetValue(mValue);
}

void Slider::SetValue(float value, bool notify)
{
    const float next = Clamped(value);
    const bool changed = next != mValue;
    mValue = next;
    UpdateVisuals();
    if (changed && notify && onValueChanged) {
        // Calls a copy, so a handler may assign onValueChanged while it runs. Value and visuals
        // are already up to date by then, and setting the same value again from the handler does
        // not notify.
        auto handler = onValueChanged;
        handler(mValue);
    }
}

float Slider::normalizedValue() const
{
    // A range of zero width would divide by zero; it reads as 0.
    return mMaxValue > mMinValue ? (mValue - mMinValue) / (mMaxValue - mMinValue) : 0.0f;
}

// With whole numbers the fraction read back can differ: 0.4 of the range 0..3 is 1.2, which is
// stored as 1 and reads as about 0.33.
void Slider::SetNormalizedValue(float fraction) { SetValue(Lerp(mMinValue, mMaxValue, std::clamp(fraction, 0.0f, 1.0f))); }

void Slider::SetDirection(Direction direction)
{
    mDirection = direction;
    UpdateVisuals();
}

void Slider::SetFillRect(GameObject* fill)
{
    mFillRect = fill;
    UpdateVisuals();
}

void Slider::SetHandleRect(GameObject* handle)
{
    mHandleRect = handle;
    UpdateVisuals();
}

void Slider::OnEnable()
{
    Selectable::OnEnable();
    UpdateVisuals();
}

void Slider::UpdateVisuals()
{
    const float n = normalizedValue();
    const bool reversed = mDirection == Direction::RightToLeft || mDirection == Direction::TopToBottom;
    const bool vertical = mDirection == Direction::BottomToTop || mDirection == Direction::TopToBottom;
    if (GameObject* fill = mFillRect.Get()) {
        // At a fraction of 0.25 the fill covers 0 to 0.25, or 0.75 to 1 when reversed. Across the
        // slider's axis it takes the parent's full extent.
        const float lo = reversed ? 1 - n : 0;
        const float hi = reversed ? 1 : n;
        if (vertical)
            fill->transform().SetAnchors({ 0, lo }, { 1, hi });
        else
            fill->transform().SetAnchors({ lo, 0 }, { hi, 1 });
    }
    if (GameObject* handle = mHandleRect.Get()) {
        // Both anchors share this position along the axis, so the handle moves without being
        // stretched.
        const float at = reversed ? 1 - n : n;
        if (vertical)
            handle->transform().SetAnchors({ 0, at }, { 1, at });
        else
            handle->transform().SetAnchors({ at, 0 }, { at, 1 });
    }
}

void Slider::SetFromPointer(Vec2 world)
{
    // The track is the fill's parent (the fill spans it at the maximum), else the slider.
    const GameObject* fill = mFillRect.Get();
    // The fill's own rectangle changes with the value and so cannot serve as the scale.
    const Transform& track = fill && fill->transform().parent() ? *fill->transform().parent() : transform();
    const Rect r = track.rect();
    const Vec2 local = track.WorldToLocal(world);
    const bool vertical = mDirection == Direction::BottomToTop || mDirection == Direction::TopToBottom;
    const float length = vertical ? r.h : r.w;
    if (length <= 0)
        return;
    // Measured from the rectangle's own start, which need not be 0: with x = -50 and a width of
    // 200, a local x of 0 gives 0.25, or 0.75 when reversed.
    float t = std::clamp(vertical ? (local.y - r.y) / length : (local.x - r.x) / length, 0.0f, 1.0f);
    if (mDirection == Direction::RightToLeft || mDirection == Direction::TopToBottom)
        t = 1 - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEventData& data)
{
    Selectable::OnPointerDown(data);
    if (IsInteractable())
        SetFromPointer(data.world);
}

void Slider::OnDrag(const PointerEventData& data)
{
    // Checked on every drag event, so a slider that stops being interactable during a drag stops
    // following the pointer.
    if (IsInteractable())
        SetFromPointer(data.world);
}

} // namespace velmora::platform
