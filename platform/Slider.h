#pragma once

#include "platform/Selectable.h"

#include <functional>

namespace velmora::platform {

class GameObject;

// A value between min and max set by pressing or dragging along the slider. The fill
// object's anchors follow the value (it spans from the start to the value), and the
// optional handle sits at the value.
class Slider : public Selectable {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    std::function<void(float)> onValueChanged;

    float minValue() const { return mMinValue; }
    float maxValue() const { return mMaxValue; }
    // Sets the range (swapped when given the wrong way round) and re-clamps the value.
    void SetRange(float minValue, float maxValue);
    bool wholeNumbers() const { return mWholeNumbers; }
    void SetWholeNumbers(bool whole);
    float value() const { return mValue; }
    // Clamps to the range (rounding with wholeNumbers); onValueChanged runs when it changed.
    void SetValue(float value, bool notify = true);
    // The value as a fraction of the range, 0..1.
    float normalizedValue() const;
    void SetNormalizedValue(float fraction);
    Direction direction() const { return mDirection; }
    void SetDirection(Direction direction);

    // The fill, usually a child of a "fill area" whose rectangle is the slider's track.
    GameObject* fillRect() const { return mFillRect.Get(); }
    void SetFillRect(GameObject* fill);
    GameObject* handleRect() const { return mHandleRect.Get(); }
    void SetHandleRect(GameObject* handle);

    // Template fields: those of Selectable, "minValue", "maxValue", "value", "wholeNumbers", "direction" (LeftToRight/RightToLeft/BottomToTop/TopToBottom), "fillRect", "handleRect".
    void Bind(Binder& b) override;
    bool HandlesDrag() const override { return true; }
    void OnPointerDown(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;

protected:
    void OnEnable() override;

private:
    float Clamped(float value) const;
    void UpdateVisuals();
    void SetFromPointer(Vec2 world);

    float mMinValue = 0;
    float mMaxValue = 1;
    float mValue = 0;
    bool mWholeNumbers = false;
    Direction mDirection = Direction::LeftToRight;
    Ref<GameObject> mFillRect;
    Ref<GameObject> mHandleRect;
};

} // namespace velmora::platform
