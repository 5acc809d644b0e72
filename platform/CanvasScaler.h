#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

namespace velmora::platform {

// Scales a canvas from its reference resolution to the screen. On a screen taller than the
// reference aspect the width decides the factor, otherwise the height does, so the whole
// reference area always fits on the screen.
class CanvasScaler : public Component {
public:
    Vec2 referenceResolution() const { return mReferenceResolution; }
    // A non-positive component is refused (logged) and the previous resolution kept.
    void SetReferenceResolution(Vec2 resolution);

    // The factor for a screen size: width / reference width when the screen is taller than
    // the reference aspect, height / reference height otherwise.
    float ScaleFactorFor(int screenWidth, int screenHeight) const;
    // The factor for the current screen.
    float scaleFactor() const;

    // Template fields: "referenceResolution" ([w,h]; a non-positive one is logged and replaced by 1080 x 1920).
    void Bind(Binder& b) override;
private:
    Vec2 mReferenceResolution { 1080, 1920 };
};

} // namespace velmora::platform
