#pragma once

#include "platform/Component.h"

#include <algorithm>

namespace velmora::platform {

// Fades and gates a whole subtree: alpha multiplies every graphic below (nested groups
// multiply), blocksRaycasts false lets the pointer through to what lies below, and
// interactable false makes every selectable below not interactable.
class CanvasGroup : public Component {
public:
    float alpha() const { return mAlpha; }
    void SetAlpha(float alpha) { mAlpha = std::clamp(alpha, 0.0f, 1.0f); }
    bool interactable() const { return mInteractable; }
    void SetInteractable(bool interactable) { mInteractable = interactable; }
    bool blocksRaycasts() const { return mBlocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { mBlocksRaycasts = blocks; }

    // Template fields: "alpha", "interactable", "blocksRaycasts".
    void Bind(Binder& b) override;

private:
    float mAlpha = 1;
    bool mInteractable = true;
    bool mBlocksRaycasts = true;
};

} // namespace velmora::platform
