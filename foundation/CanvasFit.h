#pragma once

#include "platform/RatioFitter.h"

namespace velmora::platform {
class GameObject;
}

namespace velmora {

// How a screen's canvas meets the device's screen. On a screen taller than 16:9 the width
// controls the height and the scaler follows the width (match 0); otherwise the height
// controls the width and the scaler follows the height (match 1). Either way the whole
// 1080 x 1920 layout stays on the screen.
struct CanvasFit {
    // Height over width, in single precision, above which a screen counts as taller than 16:9.
    static constexpr float kTallRatio = 1.7777778f;

    platform::AspectRatioFitter::AspectMode aspectMode = platform::AspectRatioFitter::AspectMode::HeightControlsWidth;
    // The scaler's width-or-height match: 0 follows the width, 1 the height.
    float matchWidthOrHeight = 1;

    // The fit for a screen of that size in pixels.
    static CanvasFit For(int screenWidth, int screenHeight);
    // Gives the aspect fitter on `root` (when it has one) the mode for the current screen and
    // returns the fit. Our CanvasScaler needs no match value: it already follows the width on
    // a screen taller than its reference and the height otherwise, which is this same rule.
    static CanvasFit Apply(platform::GameObject& root);
};

} // namespace velmora
