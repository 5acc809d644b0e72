/*
 * Translates one SDL event at a time into calls on Input or Engine, and tells the caller through
 * the outcome whether anything is left to do. The point scale is the only state kept between
 * events. It has to be set again when the window's size changes, or pointer positions no longer
 * match the drawn pixels.
 */
#include "platform/sdl/SdlInput.h"

#include "platform/Engine.h"

namespace velmora::platform {

void SdlInput::SetPointScale(float x, float y)
{
    // A scale of zero would put every pointer position on the edge, so anything not positive
    // becomes 1.
    mScaleX = x > 0 ? x : 1;
    mScaleY = y > 0 ? y : 1;
}

Vec2 SdlInput::ToScreen(int x, int y) const
{
    // With a scale of 2 on both axes, window point (100, 50) becomes pixel (200, 100).
    return { static_cast<float>(x) * mScaleX, static_cast<float>(y) * mScaleY };
}

std::optional<KeyCode> SdlInput::MapKey(SDL_Keycode key)
{
    switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return KeyCode::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return KeyCode::Return;
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_DELETE:
        return KeyCode::Delete;
    case SDLK_TAB:
        return KeyCode::Tab;
    case SDLK_LEFT:
        return KeyCode::Left;
    case SDLK_RIGHT:
        return KeyCode::Right;
    case SDLK_UP:
        return KeyCode::Up;
    case SDLK_DOWN:
        return KeyCode::Down;
    case SDLK_HOME:
        return KeyCode::Home;
    case SDLK_END:
        return KeyCode::End;
    default:
        // Letters and digits end here; what they type arrives separately as SDL_TEXTINPUT.
        return std::nullopt;
    }
}

SdlInput::Outcome SdlInput::Translate(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_QUIT:
        Engine::RequestQuit();
        return Outcome::Quit;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
            Engine::RequestQuit();
            return Outcome::Quit;
        }
        // SDL can send both events for one resize, so the caller may see Resized twice and must
        // cope with that.
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_RESIZED)
            return Outcome::Resized;
        return Outcome::None;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Applies to press and release alike, so another button never leaves a release without its
        // press.
        if (event.button.button != SDL_BUTTON_LEFT)
            return Outcome::None;
        Input::QueuePointer({ event.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Kind::Down : PointerEvent::Kind::Up,
            ToScreen(event.button.x, event.button.y) });
        return Outcome::Handled;
    case SDL_MOUSEMOTION:
        Input::QueuePointer({ PointerEvent::Kind::Move, ToScreen(event.motion.x, event.motion.y) });
        return Outcome::Handled;
    case SDL_MOUSEWHEEL: {
        float steps = event.wheel.preciseY;
        // A flipped wheel reports the opposite sign: -1.5 becomes 1.5.
        if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
            steps = -steps;
        // A purely sideways scroll has no vertical steps and is dropped.
        if (steps == 0)
            return Outcome::None;
        Input::QueuePointer({ PointerEvent::Kind::Wheel, ToScreen(event.wheel.mouseX, event.wheel.mouseY), steps });
        return Outcome::Handled;
    }
    case SDL_TEXTINPUT:
        Input::QueueText(event.text.text);
        return Outcome::Handled;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const auto key = MapKey(event.key.keysym.sym);
        if (!key)
            return Outcome::None;
        if (event.type == SDL_KEYUP) {
            Input::QueueKeyUp(*key);
        } else if (!event.key.repeat) {
            Input::QueueKeyDown(*key);
        } else if (*key != KeyCode::Escape) {
            // A held editing or arrow key repeats: release and press again so the repeat is
            // seen as a fresh press. A held back key stays one press.
            Input::QueueKeyUp(*key);
            Input::QueueKeyDown(*key);
        }
        // A repeated Escape is reported as handled too, although nothing was queued for it.
        return Outcome::Handled;
    }
    default:
        return Outcome::None;
    }
}

} // namespace velmora::platform
