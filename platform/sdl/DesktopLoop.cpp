#include "platform/sdl/DesktopLoop.h"

#include "platform/Audio.h"
#include "platform/DrawList.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/UiRenderer.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/sdl/SdlBackend.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string_view>

namespace velmora::platform {

namespace {

bool ParseInt(std::string_view text, int& out)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return false;
    out = value;
    return true;
}

// Screen pixels per pixel of the 1080 x 1920 reference the art is made for: the whole
// reference area fits on the screen, as the canvas scaler lays it out.
float ReferenceScale(int width, int height)
{
    return std::min(static_cast<float>(width) / 1080.0f, static_cast<float>(height) / 1920.0f);
}

} // namespace

DesktopOptions DesktopOptions::FromArgs(int argc, const char* const* argv)
{
    DesktopOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i] ? argv[i] : "";
        const bool hasValue = i + 1 < argc && argv[i + 1];
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--frames") {
            int frames = 0;
            if (!hasValue || !ParseInt(argv[i + 1], frames) || frames < 0)
                Log::Warning("[desktop] --frames needs a count of frames (0 or more); running until quit");
            else
                options.frames = frames;
            i += hasValue ? 1 : 0;
        } else if (arg == "--screenshot") {
            if (!hasValue || !*argv[i + 1])
                Log::Warning("[desktop] --screenshot needs a file name; no screenshot is written");
            else
                options.screenshot = argv[i + 1];
            i += hasValue ? 1 : 0;
        } else if (arg == "--size") {
            const std::string_view value = hasValue ? argv[i + 1] : "";
            const size_t x = value.find('x');
            int w = 0, h = 0;
            if (x == std::string_view::npos || !ParseInt(value.substr(0, x), w) || !ParseInt(value.substr(x + 1), h)
                || w <= 0 || h <= 0 || w > 16384 || h > 16384)
                Log::Warning("[desktop] --size needs WIDTHxHEIGHT in pixels, e.g. 540x960; keeping "
                    + std::to_string(options.width) + "x" + std::to_string(options.height));
            else
                options.width = w, options.height = h;
            i += hasValue ? 1 : 0;
        }
    }
    return options;
}

int RunDesktop(const DesktopOptions& options)
{
    SdlBackendOptions backendOptions;
    backendOptions.width = options.width;
    backendOptions.height = options.height;
    backendOptions.offscreen = options.headless;
    backendOptions.title = options.title;
    auto backend = SdlBackend::Create(backendOptions);
    if (!backend)
        return 1;
    Log::Info(std::string("[desktop] drawing ") + (backend->offscreen() ? "offscreen" : "in a window") + " at "
        + std::to_string(backend->width()) + "x" + std::to_string(backend->height()));

    // Without a sound output the null device stays: the game plays on in silence.
    bool ownAudio = false;
    if (auto audio = SdlAudioDevice::Open()) {
        AudioDevice::Set(std::move(audio));
        ownAudio = true;
    }

    DrawList list;
    const int drawHook = Engine::AddHook(FramePhase::Draw, [&] {
        list = UiRenderer::Build();
        backend->painter().SetSliceScale(ReferenceScale(backend->width(), backend->height()));
        backend->PaintFrame(list);
    });

    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    bool firstFrame = true;
    bool screenshotFailed = false;
    for (int frame = 0;; ++frame) {
        const Uint64 start = SDL_GetPerformanceCounter();
        const int fps = Time::targetFrameRate();
        const double step = fps > 0 ? 1.0 / fps : 1.0 / 60;
        // A stall (a debugger, a dragged window) must not become one giant game step.
        const double dt = firstFrame ? step : std::clamp((start - last) / frequency, 0.0, 0.25);
        last = start;
        firstFrame = false;

        backend->ProcessEvents();
        Engine::Step(dt);
        const bool done = Engine::QuitRequested() || (options.frames > 0 && frame + 1 >= options.frames);
        // The frame is read back before it is shown: afterwards a window's buffer is undefined.
        if (done && !options.screenshot.empty() && !backend->SaveScreenshot(options.screenshot))
            screenshotFailed = true;
        backend->EndFrame();
        if (done)
            break;

        if (fps > 0) {
            const double deadline = start + frequency / fps;
            double now = static_cast<double>(SDL_GetPerformanceCounter());
            const double waitMs = (deadline - now) * 1000 / frequency;
            if (waitMs > 1.5)
                SDL_Delay(static_cast<Uint32>(waitMs - 1));
            while ((now = static_cast<double>(SDL_GetPerformanceCounter())) < deadline) {
            }
        }
    }
    Engine::RemoveHook(drawHook);
    if (ownAudio)
        AudioDevice::Set(nullptr);
    return screenshotFailed ? 1 : 0;
}

} // namespace velmora::platform
