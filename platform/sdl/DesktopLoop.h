#pragma once

#include <filesystem>
#include <string>

namespace velmora::platform {

// What the desktop loop is asked to do (from the command line, usually).
struct DesktopOptions {
    bool headless = false;            // draw offscreen even when a display exists
    int frames = 0;                   // stop after this many frames; 0 runs until quit
    std::filesystem::path screenshot; // when set, the last frame is written there as PNG
    int width = 540;                  // window (or offscreen surface) size
    int height = 960;
    std::string title = "Velmora";

    // Reads --headless, --frames N, --screenshot FILE and --size WxH; anything else is left
    // for the app. A malformed value is logged and the default kept.
    static DesktopOptions FromArgs(int argc, const char* const* argv);
};

// Runs the game on the desktop: opens the window (offscreen when asked, when
// SDL_VIDEODRIVER is offscreen or dummy, or without a display), then each frame turns SDL
// events into input, steps the engine by the real time passed, paints the UI's draw list
// in the draw phase and shows it, limited to Time::targetFrameRate(). Returns 0 after a
// quit request or `frames` frames, 1 when SDL cannot start or the screenshot cannot be
// written.
int RunDesktop(const DesktopOptions& options);

} // namespace velmora::platform
