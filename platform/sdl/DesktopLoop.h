#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace velmora::platform {

// What the desktop loop is asked to do (from the program's options, usually).
struct DesktopOptions {
    bool headless = false;            // draw offscreen, with no window and no sound
    int frames = 0;                   // stop after this many frames; 0 runs until quit
    std::filesystem::path screenshot; // when set, the last frame is written there as PNG
    int width = 540;                  // window (or offscreen surface) size
    int height = 960;
    bool spriteNames = false;         // every placeholder writes its sprite's name
    std::string title = "Velmora";
};

// What the game says when a window is asked for on a machine that cannot show one.
inline constexpr std::string_view kNoDisplayMessage = "no display: run with --headless, or under xvfb-run";

// Whether this machine seems able to show a window (a display, and no SDL_VIDEODRIVER asking
// for the offscreen or dummy driver).
bool DesktopDisplayAvailable();

// Runs the game on the desktop: opens the window (or, headless, an offscreen surface and no
// sound output), then each frame turns SDL events into input, steps the engine by the real
// time passed, paints the UI's draw list in the draw phase and shows it, paced to
// Time::targetFrameRate(). Returns 0 after a quit request or `frames` frames; 1 when SDL
// cannot start, when a window is asked for and none can be opened (kNoDisplayMessage is
// logged), or when the screenshot cannot be written.
int RunDesktop(const DesktopOptions& options);

} // namespace velmora::platform
