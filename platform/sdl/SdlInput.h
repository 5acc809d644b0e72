#pragma once

#include "platform/Input.h"

#include <SDL.h>

#include <optional>

namespace velmora::platform {

// Turns SDL events into the engine's input queue. The mouse stands in for the touch
// screen (left button only); Escape is the phone's back key. Window coordinates become
// drawable pixels through the point scale, which differs from 1 on high-DPI screens.
class SdlInput {
public:
    enum class Outcome { None, Handled, Resized, Quit };

    // Drawable pixels per window coordinate on each axis.
    void SetPointScale(float x, float y);
    // Queues what the event means. Resized: the window's size changed (the caller updates
    // the screen size); Quit: the window was closed and Engine::RequestQuit was called.
    Outcome Translate(const SDL_Event& event);

    // The engine key of an SDL key, or nothing for keys the game does not use.
    static std::optional<KeyCode> MapKey(SDL_Keycode key);

private:
    Vec2 ToScreen(int x, int y) const;

    float mScaleX = 1;
    float mScaleY = 1;
};

} // namespace velmora::platform
