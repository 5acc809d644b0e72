#pragma once

#include "platform/Math.h"

#include <functional>
#include <string>
#include <vector>

namespace velmora::platform {

enum class KeyCode { Escape, Return, Backspace, Delete, Tab, Left, Right, Up, Down, Home, End };

// One pointer happening, in screen pixels with y growing downward (as the window reports
// it). The mouse stands in for the touch screen: Down and Up are touch down and up.
struct PointerEvent {
    enum class Kind { Down, Up, Move, Wheel };
    Kind kind = Kind::Down;
    Vec2 screen;      // pixels from the top-left corner
    float wheel = 0;  // wheel steps for Wheel (positive: away from the user)
};

// Keys, pointer and typed text of the current frame. The backend (or a test) queues what
// happened; the engine's input phase turns the queue into this frame's state, so a key
// press is seen by GetKeyDown in exactly one frame, and pointer events go to the UI's
// event system in order.
class Input {
public:
    static bool GetKeyDown(KeyCode key); // pressed in this frame
    static bool GetKey(KeyCode key);     // held
    static bool GetKeyUp(KeyCode key);   // released in this frame
    // Text typed in this frame (UTF-8), for the focused input field.
    static const std::string& inputString();

    static void QueueKeyDown(KeyCode key);
    static void QueueKeyUp(KeyCode key);
    static void QueueText(std::string utf8);
    static void QueuePointer(PointerEvent event);

    // The UI's event system receives pointer events during the input phase.
    using PointerHandler = std::function<void(const PointerEvent&)>;
    static void SetPointerHandler(PointerHandler handler);

    // Engine internals: the input phase, and a clean state for tests.
    static void BeginFrame();
    static void Reset();
};

} // namespace velmora::platform
