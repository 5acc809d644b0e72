#pragma once

#include "platform/Input.h"
#include "platform/Ref.h"

namespace velmora::platform {

class Canvas;
class GameObject;
class Graphic;
class InputField;
class PointerTarget;

// Routes pointer events to the UI. A hit test walks the active canvases front to back and
// takes the topmost enabled raycast-target graphic under the point, skipping subtrees under
// a CanvasGroup that does not block raycasts and, below a Mask, points outside the mask.
// Presses, drags (past a threshold) and the wheel go to the nearest PointerTarget above the
// hit that handles them; a drag taken by another target cancels the press under it.
class EventSystem {
public:
    // Movement in pixels from the press beyond which a press becomes a drag.
    static constexpr float kDragThreshold = 10;

    struct Hit {
        GameObject* object = nullptr;
        Graphic* graphic = nullptr;
        Canvas* canvas = nullptr;
    };

    static EventSystem& Instance();
    // Receives the pointer events of Input and runs the layout pass in the Late phase.
    // Safe to call again (a canvas calls it whenever it is enabled).
    static void Install();

    // The topmost graphic at a world point (layout is not refreshed here).
    static Hit Raycast(Vec2 world);
    // The nearest enabled target at or above the object that handles the kind of event.
    enum class Handles { Press, Drag, Scroll };
    static PointerTarget* FindTarget(GameObject* from, Handles kind);

    // Handles one pointer event now (Input's phase calls it for queued events).
    void Process(const PointerEvent& event);

    // The input field receiving typed text, if any.
    InputField* focused() const;
    // Focus moves here; the field that had it ends its edit first.
    void SetFocused(InputField* field);
    // Whether a press is held, and whether it has become a drag.
    bool pressed() const { return mPressed; }
    bool dragging() const { return mDragging; }

private:
    void Move(Vec2 world);

    bool mPressed = false;
    bool mDragging = false;
    Vec2 mPressWorld;
    Vec2 mLastWorld;
    Ref<PointerTarget> mPress;
    Ref<PointerTarget> mDrag;
    Ref<PointerTarget> mHover;
    Ref<InputField> mFocused;
};

} // namespace velmora::platform
