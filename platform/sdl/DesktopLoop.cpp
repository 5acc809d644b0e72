#include "platform/sdl/DesktopLoop.h"

#include "platform/Audio.h"
#include "platform/DrawList.h"
#include "platform/Engine.h"
#include "platform/FramePacer.h"
#include "platform/Log.h"
#include "platform/UiRenderer.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/sdl/SdlBackend.h"

#include <SDL.h>

#include <algorithm>
#include <string>

namespace velmora::platform {

namespace {

// Screen pixels per pixel of the 1080 x 1920 reference the art is made for: the whole
// reference area fits on the screen, as the canvas scaler lays it out.
float ReferenceScale(int width, int height)
{
    return std::min(static_cast<float>(width) / 1080.0f, static_cast<float>(height) / 1920.0f);
}

} // namespace

bool DesktopDisplayAvailable() { return SdlBackend::DisplayAvailable(); }

int RunDesktop(const DesktopOptions& options)
{
    SdlBackendOptions backendOptions;
    backendOptions.width = options.width;
    backendOptions.height = options.height;
    backendOptions.offscreen = options.headless;
    backendOptions.title = options.title;
    if (!options.headless && !SdlBackend::DisplayAvailable()) {
        Log::Error("[desktop] " + std::string(kNoDisplayMessage));
        return 1;
    }
    auto backend = SdlBackend::Create(backendOptions);
    if (!backend)
        return 1;
    // The backend draws offscreen when the window does not open; nobody would see that.
    if (!options.headless && backend->offscreen()) {
        Log::Error("[desktop] " + std::string(kNoDisplayMessage));
        return 1;
    }
    backend->painter().SetWriteSpriteNames(options.spriteNames);
    Log::Info(std::string("[desktop] drawing ") + (backend->offscreen() ? "offscreen" : "in a window") + " at "
        + std::to_string(backend->width()) + "x" + std::to_string(backend->height()));

    // Without a sound output the null device stays: the game plays on in silence. A headless
    // run opens none at all.
    bool ownAudio = false;
    if (auto audio = options.headless ? nullptr : SdlAudioDevice::Open()) {
        AudioDevice::Set(std::move(audio));
        ownAudio = true;
    }

    DrawList list;
    const int drawHook = Engine::AddHook(FramePhase::Draw, [&] {
        list = UiRenderer::Build();
        backend->painter().SetSliceScale(ReferenceScale(backend->width(), backend->height()));
        backend->PaintFrame(list);
    });

    FramePacer pacer;
    bool screenshotFailed = false;
    for (int frame = 0;; ++frame) {
        const double dt = pacer.BeginFrame();
        backend->ProcessEvents();
        Engine::Step(dt);
        const bool done = Engine::QuitRequested() || (options.frames > 0 && frame + 1 >= options.frames);
        // The frame is read back before it is shown: afterwards a window's buffer is undefined.
        if (done && !options.screenshot.empty() && !backend->SaveScreenshot(options.screenshot))
            screenshotFailed = true;
        backend->EndFrame();
        if (done)
            break;
        pacer.EndFrame();
    }
    Engine::RemoveHook(drawHook);
    if (ownAudio)
        AudioDevice::Set(nullptr);
    return screenshotFailed ? 1 : 0;
}

} // namespace velmora::platform
