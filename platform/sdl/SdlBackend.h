#pragma once

#include "platform/DrawList.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlPainter.h"

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>

namespace velmora::platform {

// How the backend shows its frames.
struct SdlBackendOptions {
    int width = 540;  // window size in window coordinates, or the offscreen size in pixels
    int height = 960; // (the 1080 x 1920 reference at half size: portrait)
    bool offscreen = false; // no window: a software renderer paints into a surface
    std::string title = "Velmora";
};

// The SDL side of the desktop: a resizable, high-DPI aware portrait window (or an
// offscreen surface on machines without a display), its renderer and painter, and the
// event pump that feeds Input. Vsync is off: the loop limits the frame rate itself.
class SdlBackend {
public:
    // Frees the surface an SDL call handed out.
    struct SurfaceDeleter {
        void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
    };
    using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

    // Opens the window (falling back to offscreen, logged, when no window can be opened) or
    // the offscreen surface, and sets Screen to the drawable size. nullptr (logged) when
    // SDL cannot start at all.
    static std::unique_ptr<SdlBackend> Create(const SdlBackendOptions& options);
    // Whether this machine seems to have a display for a window: not when SDL_VIDEODRIVER
    // asks for the offscreen or dummy driver, nor without DISPLAY and WAYLAND_DISPLAY.
    static bool DisplayAvailable();

    ~SdlBackend();
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    bool offscreen() const { return mSurface != nullptr; }
    // The drawable size in pixels (what Screen reports).
    int width() const { return mWidth; }
    int height() const { return mHeight; }

    // Turns every pending SDL event into input (and resizes, and quit requests).
    void ProcessEvents();
    // Starts a frame: the whole target becomes the clear colour.
    void BeginFrame(Color clear = Color::Black());
    // Paints a draw list over the frame.
    void Paint(const DrawList& list);
    // BeginFrame and Paint in one, as the game's frame does it: the clear is left out when the
    // list paints every pixel anyway (a screen with an opaque full-screen background).
    void PaintFrame(const DrawList& list, Color clear = Color::Black());
    // Shows the frame and ages the painter's caches.
    void EndFrame();

    // The current frame's pixels (ARGB8888), read back before it is shown; nullptr (logged)
    // when the renderer cannot read them.
    SurfacePtr ReadPixels();
    // Writes the current frame as a PNG: to a temporary file first, then renamed, so a
    // failed write leaves no half-written picture. False (logged) on failure.
    bool SaveScreenshot(const std::filesystem::path& file);

    SdlPainter& painter() { return *mPainter; }
    SDL_Renderer* renderer() { return mRenderer; }

private:
    SdlBackend() = default;
    void UpdateSize();

    SDL_Window* mWindow = nullptr;
    SDL_Surface* mSurface = nullptr;
    SDL_Renderer* mRenderer = nullptr;
    std::unique_ptr<SdlPainter> mPainter;
    SdlInput mInput;
    uint32_t mSubsystems = 0;
    bool mTtf = false;
    int mWidth = 0;
    int mHeight = 0;
};

} // namespace velmora::platform
