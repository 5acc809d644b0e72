/*
 * Picks how a canvas fits the screen from its height-to-width ratio and hands the chosen mode to
 * the root's aspect fitter.
 */
#include "foundation/CanvasFit.h"

#include "platform/GameObject.h"
#include "platform/Screen.h"

namespace velmora {

using platform::AspectRatioFitter;

CanvasFit CanvasFit::For(int screenWidth, int screenHeight)
{
    CanvasFit fit;
    // A degenerate size counts as 16:9: nothing sensible can be fitted to it anyway.
    if (screenWidth <= 0 || screenHeight <= 0)
        return fit;
    const float ratio = static_cast<float>(screenHeight) / static_cast<float>(screenWidth);
    // 1080 x 1920 divides to exactly kTallRatio in single precision, so the strict test keeps the
    // default fit; 1080 x 2400 gives about 2.22 and follows the width.
    if (ratio > kTallRatio) {
        fit.aspectMode = AspectRatioFitter::AspectMode::WidthControlsHeight;
        fit.matchWidthOrHeight = 0;
    }
    return fit;
}

CanvasFit CanvasFit::Apply(platform::GameObject& root)
{
    const CanvasFit fit = For(platform::Screen::width(), platform::Screen::height());
    if (auto* fitter = root.GetComponent<AspectRatioFitter>())
        fitter->SetAspectMode(fit.aspectMode);
    return fit;
}

} // namespace velmora
