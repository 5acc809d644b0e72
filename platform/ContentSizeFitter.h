#pragma once

#include "platform/Component.h"

namespace velmora::platform {

// Sizes its object to the preferred size of the layout group on the same object, per axis
// (a scroll list's content grows with its items this way). Without a group it does nothing.
class ContentSizeFitter : public Component {
public:
    enum class FitMode { Unconstrained, PreferredSize };

    FitMode horizontalFit() const { return mHorizontal; }
    void SetHorizontalFit(FitMode mode) { mHorizontal = mode; }
    FitMode verticalFit() const { return mVertical; }
    void SetVerticalFit(FitMode mode) { mVertical = mode; }

    // Template fields: "horizontalFit", "verticalFit" (Unconstrained/PreferredSize).
    void Bind(Binder& b) override;
    // Applies the fit now (the layout pass calls it before the object's group runs).
    void ApplyFit();

private:
    FitMode mHorizontal = FitMode::Unconstrained;
    FitMode mVertical = FitMode::Unconstrained;
};

} // namespace velmora::platform
