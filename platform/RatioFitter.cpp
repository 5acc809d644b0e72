/*
 * Resizes a UI object so that its width divided by its height equals a stored ratio. Bind and
 * SetAspectRatio both refuse an unusable ratio and keep the earlier one. ApplyFit reads the stored
 * mode and ratio and writes the result to the object's Transform, so a changed mode or ratio
 * resizes nothing until ApplyFit runs.
 */
#include "platform/RatioFitter.h"

#include "platform/Binder.h"
#include "platform/ComponentRegistry.h"

#include "platform/GameObject.h"
#include "platform/Log.h"

#include <cmath>

namespace velmora::platform {

VELMORA_REGISTER_COMPONENT(AspectRatioFitter)

void AspectRatioFitter::Bind(Binder& b)
{
    b.Enum("aspectMode", mMode,
        { { "None", AspectMode::None }, { "WidthControlsHeight", AspectMode::WidthControlsHeight },
            { "HeightControlsWidth", AspectMode::HeightControlsWidth }, { "FitInParent", AspectMode::FitInParent },
            { "EnvelopeParent", AspectMode::EnvelopeParent } });
    const float before = mAspectRatio;
    b.Value("aspectRatio", mAspectRatio);
    // Written as !(x > 0) rather than x <= 0 so that NaN, which fails every ordered comparison, is
    // refused too. ApplyFit divides by this value.
    if (!(mAspectRatio > 0) || !std::isfinite(mAspectRatio)) {
        Log::Error("[ui] AspectRatioFitter " + gameObject().name() + ": the aspect ratio must be positive");
        mAspectRatio = before;
    }
}

void AspectRatioFitter::SetAspectRatio(float ratio)
{
    if (!(ratio > 0) || !std::isfinite(ratio)) {
        Log::Warning("[ui] AspectRatioFitter: the aspect ratio must be positive; keeping the previous one");
        return;
    }
    mAspectRatio = ratio;
}

void AspectRatioFitter::ApplyFit()
{
    Transform& t = transform();
    const Vec2 size = t.size();
    switch (mMode) {
    case AspectMode::None: return;
    case AspectMode::WidthControlsHeight: t.SetSize({ size.x, size.x / mAspectRatio }); return;
    case AspectMode::HeightControlsWidth: t.SetSize({ size.y * mAspectRatio, size.y }); return;
    case AspectMode::FitInParent:
    case AspectMode::EnvelopeParent: {
        if (!t.parent())
            return;
        const Vec2 parent = t.parent()->size();
        if (parent.x <= 0 || parent.y <= 0)
            return;
        // The parent is wider than the ratio: fitting is bound by its height, covering by its width.
        const bool wider = parent.x / parent.y > mAspectRatio;
        // For a 200x100 parent and ratio 1, wider is true: FitInParent goes by height and gives
        // 100x100, EnvelopeParent goes by width and gives 200x200.
        const bool byHeight = (mMode == AspectMode::FitInParent) == wider;
        const Vec2 fitted = byHeight ? Vec2 { parent.y * mAspectRatio, parent.y } : Vec2 { parent.x, parent.x / mAspectRatio };
        t.SetAnchors({ 0, 0 }, { 1, 1 });
        t.SetAnchoredPosition({ 0, 0 });
        // The anchors span the parent, so the size is stored as a difference from it: 100x100 in a
        // 200x100 parent gives (-100, 0).
        t.SetSizeDelta({ fitted.x - parent.x, fitted.y - parent.y });
        return;
    }
    }
}

} // namespace velmora::platform
