#pragma once

#include "platform/Graphic.h"

#include <string>

namespace velmora::platform {

struct Sprite;

// A sprite (or a plain coloured rectangle without one) drawn over the object's rectangle.
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Where a fill starts: Horizontal Left/Right, Vertical Bottom/Top, Radial360 Top only.
    enum class FillOrigin { Start, End };

    const Sprite* sprite() const { return mSprite; }
    // The sprite to draw; null draws a plain rectangle of the colour.
    void SetSprite(const Sprite* sprite) { mSprite = sprite; }
    Type type() const { return mType; }
    void SetType(Type type) { mType = type; }
    FillMethod fillMethod() const { return mFillMethod; }
    void SetFillMethod(FillMethod method) { mFillMethod = method; }
    FillOrigin fillOrigin() const { return mFillOrigin; }
    void SetFillOrigin(FillOrigin origin) { mFillOrigin = origin; }
    float fillAmount() const { return mFillAmount; }
    // Clamped to 0..1; only drawn for the Filled type.
    void SetFillAmount(float amount);
    bool preserveAspect() const { return mPreserveAspect; }
    // Fits the sprite inside the rectangle at its own aspect (placed by the pivot).
    void SetPreserveAspect(bool preserve) { mPreserveAspect = preserve; }

    // Sizes the rectangle to the sprite's pixel size; does nothing without a sprite.
    void SetNativeSize();

    void Populate(DrawList& list, const DrawContext& context) const override;

private:
    const Sprite* mSprite = nullptr;
    Type mType = Type::Simple;
    FillMethod mFillMethod = FillMethod::Horizontal;
    FillOrigin mFillOrigin = FillOrigin::Start;
    float mFillAmount = 1;
    bool mPreserveAspect = false;
};

} // namespace velmora::platform
