/*
 * Computes the factor that fits the reference resolution to a screen. Both ways of setting the
 * resolution refuse values that are not positive, which keeps the divisions in ScaleFactorFor
 * valid.
 */
#include "platform/CanvasScaler.h"

#include "platform/Binder.h"
#include "platform/ComponentRegistry.h"

#include "platform/Log.h"
#include "platform/Screen.h"

namespace velmora::platform {

VELMORA_REGISTER_COMPONENT(CanvasScaler)

void CanvasScaler::Bind(Binder& b)
{
    const Vec2 before = mReferenceResolution;
    b.Value("referenceResolution", mReferenceResolution);
    // Written as a negated comparison so that NaN is refused too.
    if (!(mReferenceResolution.x > 0) || !(mReferenceResolution.y > 0)) {
        Log::Error("[ui] CanvasScaler " + gameObject().name() + ": reference resolution must be positive");
        // Falls back to the value held before binding, and to the default only if that was
        // unusable.
        mReferenceResolution = before.x > 0 && before.y > 0 ? before : Vec2 { 1080, 1920 };
    }
}

void CanvasScaler::SetReferenceResolution(Vec2 resolution)
{
    if (!(resolution.x > 0) || !(resolution.y > 0)) {
        Log::Warning("[ui] CanvasScaler: reference resolution must be positive; keeping the previous one");
        return;
    }
    mReferenceResolution = resolution;
}

float CanvasScaler::ScaleFactorFor(int screenWidth, int screenHeight) const
{
    // An empty screen counts as one pixel, so the factor stays above zero for Canvas::UpdateRect
    // to divide by.
    const float w = static_cast<float>(screenWidth > 0 ? screenWidth : 1);
    const float h = static_cast<float>(screenHeight > 0 ? screenHeight : 1);
    // Compare h / w with refH / refW without dividing: a taller screen is width-bound.
    const bool taller = h * mReferenceResolution.x > mReferenceResolution.y * w;
    // For 540 x 1200 against 1080 x 1920, 1296000 > 1036800, so the width decides: 540 / 1080 =
    // 0.5.
    return taller ? w / mReferenceResolution.x : h / mReferenceResolution.y;
}

float CanvasScaler::scaleFactor() const { return ScaleFactorFor(Screen::width(), Screen::height()); }

} // namespace velmora::platform
