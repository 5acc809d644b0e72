/*
 * Feeds synthetic SDL events to the platform layer and checks what the static Input state and its
 * pointer handler report for the same frame. Most tests go through Frame, which pushes events into
 * SDL's queue, lets the backend drain them with ProcessEvents and then calls Input::BeginFrame to
 * publish them. The scale test skips the queue and hands one event to SdlInput::Translate. Input,
 * Screen and Engine are global state, so the fixture empties the queue and installs its handler
 * before a test and removes the handler afterwards.
 */
#include "SdlTestSupport.h"

#include "platform/Screen.h"
#include "platform/sdl/SdlInput.h"

#include <cstring>
#include <vector>

namespace velmora::tests {
namespace {

using platform::Input;
using platform::KeyCode;
using platform::PointerEvent;

// Zero-initialises the whole event first, so fields a test does not set, such as the modifiers,
// are never garbage. The state field is derived from the type to keep the two consistent.
SDL_Event Key(Uint32 type, SDL_Keycode key, bool repeat = false)
{
    SDL_Event event {};
    event.type = type;
    event.key.keysym.sym = key;
    event.key.repeat = repeat ? 1 : 0;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    return event;
}

SDL_Event Button(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT)
{
    SDL_Event event {};
    event.type = type;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    return event;
}

// Events go in through SDL's own queue and come out as this frame's input.
class SdlInputTest : public OffscreenTest {
protected:
    void SetUp() override
    {
        OffscreenTest::SetUp();
        // Creating the window may already have queued events; leaving them would mix them into the
        // first Frame of a test.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        Input::SetPointerHandler([this](const PointerEvent& e) { mPointer.push_back(e); });
    }
    void TearDown() override
    {
        // The handler captures this, so it has to go before the fixture is destroyed.
        Input::SetPointerHandler(nullptr);
        OffscreenTest::TearDown();
    }

    // Plays one frame. An ASSERT needs a void function and leaves just this one, so after a failed
    // push the test itself carries on. An empty list is a frame in which nothing new happens.
    void Frame(std::vector<SDL_Event> events)
    {
        // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a
        // negative value on error.
        for (auto& event : events)
            ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        // The order matters: the events must have reached Input before BeginFrame turns them into
        // this frame's state.
        mBackend->ProcessEvents();
        Input::BeginFrame();
    }

    std::vector<PointerEvent> mPointer;
};

TEST_F(SdlInputTest, GameKeysBecomeOneFramePresses)
{
    struct Case {
        SDL_Keycode sdl;
        KeyCode key;
    } cases[] = {
        { SDLK_ESCAPE, KeyCode::Escape }, { SDLK_AC_BACK, KeyCode::Escape }, { SDLK_RETURN, KeyCode::Return },
        { SDLK_KP_ENTER, KeyCode::Return }, { SDLK_BACKSPACE, KeyCode::Backspace }, { SDLK_DELETE, KeyCode::Delete },
        { SDLK_TAB, KeyCode::Tab }, { SDLK_LEFT, KeyCode::Left }, { SDLK_RIGHT, KeyCode::Right }, { SDLK_UP, KeyCode::Up },
        { SDLK_DOWN, KeyCode::Down }, { SDLK_HOME, KeyCode::Home }, { SDLK_END, KeyCode::End },
    };
    // Each key goes through press, hold and release. The release also resets it for the next row,
    // since two SDL keys can share one KeyCode, as SDLK_ESCAPE and SDLK_AC_BACK do.
    for (const auto& c : cases) {
        Frame({ Key(SDL_KEYDOWN, c.sdl) });
        EXPECT_TRUE(Input::GetKeyDown(c.key)) << SDL_GetKeyName(c.sdl);
        Frame({});
        EXPECT_FALSE(Input::GetKeyDown(c.key)) << SDL_GetKeyName(c.sdl);
        EXPECT_TRUE(Input::GetKey(c.key)) << SDL_GetKeyName(c.sdl);
        Frame({ Key(SDL_KEYUP, c.sdl) });
        EXPECT_TRUE(Input::GetKeyUp(c.key)) << SDL_GetKeyName(c.sdl);
        EXPECT_FALSE(Input::GetKey(c.key)) << SDL_GetKeyName(c.sdl);
    }
}

TEST_F(SdlInputTest, OtherKeysAreIgnored)
{
    EXPECT_FALSE(platform::SdlInput::MapKey(SDLK_a));
    EXPECT_FALSE(platform::SdlInput::MapKey(SDLK_F1));
    Frame({ Key(SDL_KEYDOWN, SDLK_a), Key(SDL_KEYDOWN, SDLK_SPACE) });
    // Walks the enum by number, which covers it as long as the values run from 0 without gaps and
    // End stays the last.
    for (int k = 0; k <= static_cast<int>(KeyCode::End); ++k)
        EXPECT_FALSE(Input::GetKey(static_cast<KeyCode>(k)));
}

TEST_F(SdlInputTest, HeldBackKeyIsOnePressButEditingKeysRepeat)
{
    Frame({ Key(SDL_KEYDOWN, SDLK_ESCAPE), Key(SDL_KEYDOWN, SDLK_BACKSPACE) });
    ASSERT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    // Both keys repeat in the same frame, so the difference below comes from the key and not from
    // the timing.
    Frame({ Key(SDL_KEYDOWN, SDLK_ESCAPE, true), Key(SDL_KEYDOWN, SDLK_BACKSPACE, true) });
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Backspace));
    EXPECT_TRUE(Input::GetKey(KeyCode::Backspace));
}

TEST_F(SdlInputTest, LeftButtonAndMotionBecomePointerEventsInOrder)
{
    SDL_Event motion {};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 15;
    motion.motion.y = 25;
    // The right button press comes last and must add nothing, which is why three events are
    // expected from four.
    Frame({ Button(SDL_MOUSEBUTTONDOWN, 10, 20), motion, Button(SDL_MOUSEBUTTONUP, 15, 25),
        Button(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT) });
    ASSERT_EQ(mPointer.size(), 3u);
    EXPECT_EQ(mPointer[0].kind, PointerEvent::Kind::Down);
    EXPECT_EQ(mPointer[0].screen, platform::Vec2(10, 20));
    EXPECT_EQ(mPointer[1].kind, PointerEvent::Kind::Move);
    EXPECT_EQ(mPointer[2].kind, PointerEvent::Kind::Up);
    EXPECT_EQ(mPointer[2].screen, platform::Vec2(15, 25));
}

TEST(SdlInputScale, WindowCoordinatesBecomeDrawablePixels)
{
    // A high-DPI window reports half the pixels it draws.
    platform::Input::Reset();
    std::vector<PointerEvent> seen;
    // The handler refers to a local vector, so it is removed below before that vector goes out of
    // scope.
    Input::SetPointerHandler([&](const PointerEvent& e) { seen.push_back(e); });
    platform::SdlInput input;
    input.SetPointScale(2, 2);
    EXPECT_EQ(input.Translate(Button(SDL_MOUSEBUTTONDOWN, 100, 300)), platform::SdlInput::Outcome::Handled);
    Input::BeginFrame();
    Input::SetPointerHandler(nullptr);
    ASSERT_EQ(seen.size(), 1u);
    // 100 x 2 = 200 and 300 x 2 = 600.
    EXPECT_EQ(seen[0].screen, platform::Vec2(200, 600));
}

TEST_F(SdlInputTest, WheelReportsStepsAwayFromTheUserAsPositive)
{
    SDL_Event wheel {};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 2;
    wheel.wheel.preciseY = 2;
    wheel.wheel.mouseX = 40;
    wheel.wheel.mouseY = 50;
    SDL_Event flipped = wheel;
    // A flipped wheel reports its steps with the opposite sign, so the same 2 has to come out as
    // -2.
    flipped.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    Frame({ wheel, flipped });
    ASSERT_EQ(mPointer.size(), 2u);
    EXPECT_EQ(mPointer[0].kind, PointerEvent::Kind::Wheel);
    EXPECT_EQ(mPointer[0].wheel, 2);
    EXPECT_EQ(mPointer[0].screen, platform::Vec2(40, 50));
    EXPECT_EQ(mPointer[1].wheel, -2);
}

TEST_F(SdlInputTest, TypedTextReachesTheInputString)
{
    SDL_Event first {}, second {};
    first.type = second.type = SDL_TEXTINPUT;
    std::strcpy(first.text.text, "Ka");
    std::strcpy(second.text.text, "\xed\x95\x9c");
    // Two text events in one frame are joined in order; the second holds bytes outside ASCII that
    // must pass through unchanged.
    Frame({ first, second });
    EXPECT_EQ(Input::inputString(), "Ka\xed\x95\x9c");
    Frame({});
    EXPECT_EQ(Input::inputString(), "");
}

TEST_F(SdlInputTest, ClosingTheWindowRequestsQuit)
{
    SDL_Event quit {};
    quit.type = SDL_QUIT;
    // Quitting is a global flag, so this first makes sure that no earlier test left it set.
    ASSERT_FALSE(platform::Engine::QuitRequested());
    Frame({ quit });
    EXPECT_TRUE(platform::Engine::QuitRequested());
}

TEST_F(SdlInputTest, OffscreenSurfaceSetsTheScreenSize)
{
    EXPECT_EQ(platform::Screen::width(), kWidth);
    EXPECT_EQ(platform::Screen::height(), kHeight);
    EXPECT_TRUE(mBackend->offscreen());
}

} // namespace
} // namespace velmora::tests
