#pragma once

#include "platform/Math.h"
#include "platform/PointerTarget.h"
#include "platform/Ref.h"

namespace velmora::platform {

class Graphic;

// Base of the widgets a finger presses. It tints its target graphic by state (normal,
// highlighted under the mouse, pressed, disabled) and knows whether it can be used now.
class Selectable : public PointerTarget {
public:
    struct ColorBlock {
        Color normal = Color::White();
        Color highlighted = Color::FromBytes(245, 245, 245);
        Color pressed = Color::FromBytes(200, 200, 200);
        Color disabled = Color::FromBytes(200, 200, 200, 128);
    };

    bool interactable() const { return mInteractable; }
    void SetInteractable(bool interactable);
    // Its own flag, active and enabled, and no CanvasGroup above it with interactable off.
    bool IsInteractable() const;

    // The graphic the colour transition tints; without one, the first graphic of the object.
    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);
    const ColorBlock& colors() const { return mColors; }
    void SetColors(const ColorBlock& colors);

    bool isPressed() const { return mPressed; }
    bool isHighlighted() const { return mHighlighted; }
    // Applies the tint of the current state (the layout pass calls it every frame, so a
    // CanvasGroup turning interactable off shows at once).
    void RefreshTransition();

    bool HandlesPress() const override { return true; }
    void OnPointerDown(const PointerEventData&) override;
    void OnPointerUp(const PointerEventData&) override;
    void OnPointerEnter(const PointerEventData&) override;
    void OnPointerExit(const PointerEventData&) override;

    // Template fields: "interactable", "targetGraphic", "normalColor", "highlightedColor", "pressedColor", "disabledColor".
    void Bind(Binder& b) override;
protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool mInteractable = true;
    bool mPressed = false;
    bool mHighlighted = false;
    ColorBlock mColors;
    Ref<Graphic> mTargetGraphic;
};

} // namespace velmora::platform
