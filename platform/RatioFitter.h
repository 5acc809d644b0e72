#pragma once

#include "platform/Component.h"

namespace velmora::platform {

// The layout widgets' aspect-ratio fitter. Keeps its object's rectangle at a ratio
// (width / height): one side follows the other, or the rectangle fits inside (or covers)
// the parent, placed by its pivot (centred with the default pivot).
class AspectRatioFitter : public Component {
public:
    enum class AspectMode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };

    AspectMode aspectMode() const { return mMode; }
    void SetAspectMode(AspectMode mode) { mMode = mode; }
    float aspectRatio() const { return mAspectRatio; }
    // A ratio that is not positive is refused (logged) and the previous one kept.
    void SetAspectRatio(float ratio);

    // Template fields: "aspectMode" (None/WidthControlsHeight/HeightControlsWidth/FitInParent/EnvelopeParent), "aspectRatio".
    void Bind(Binder& b) override;
    // Applies the ratio now (the layout pass calls it).
    void ApplyFit();

private:
    AspectMode mMode = AspectMode::None;
    float mAspectRatio = 1;
};

} // namespace velmora::platform
