/*
 * Draws into a window or, without one, into an in-memory surface, and can save what it drew as a
 * PNG. Create fills the object step by step and the destructor releases whatever has been stored
 * so far, so a failing step can simply return. ProcessEvents passes size changes on to the stored
 * size, Screen and the pointer scale. A frame is then PaintFrame, or BeginFrame and Paint, closed
 * by EndFrame; pixels have to be read before that last call.
 */
#include "platform/sdl/SdlBackend.h"

#include "platform/Log.h"
#include "platform/Screen.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <cstring>
#include <system_error>

namespace velmora::platform {

namespace {

std::string Lower(const char* text)
{
    // An unset variable comes from getenv as null, which std::string must not be built from; it
    // counts as empty.
    std::string out = text ? text : "";
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

} // namespace

bool SdlBackend::DisplayAvailable()
{
    // Compared in lower case, so "Dummy" counts as well.
    const std::string driver = Lower(std::getenv("SDL_VIDEODRIVER"));
    if (driver == "offscreen" || driver == "dummy")
        return false;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as absent.
    return (x11 && *x11) || (wayland && *wayland);
}

std::unique_ptr<SdlBackend> SdlBackend::Create(const SdlBackendOptions& options)
{
    std::unique_ptr<SdlBackend> backend(new SdlBackend());
    // Each side falls back alone: width 0 with height 700 gives 540 x 700.
    const int width = options.width > 0 ? options.width : 540;
    const int height = options.height > 0 ? options.height : 960;
    bool offscreen = options.offscreen || !DisplayAvailable();

    // SDL reads this hint while it creates a renderer, so it has to come first.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    if (!offscreen) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) {
            // Stored only once the start succeeded, because SDL counts starts and every quit must
            // match one.
            backend->mSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;
            backend->mWindow = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
            if (backend->mWindow) {
                backend->mRenderer = SDL_CreateRenderer(backend->mWindow, -1, SDL_RENDERER_ACCELERATED);
                if (!backend->mRenderer)
                    backend->mRenderer = SDL_CreateRenderer(backend->mWindow, -1, SDL_RENDERER_SOFTWARE);
            }
        }
        // A missing renderer stands for all three failures: video start, window and both renderer
        // kinds. The window and subsystems are undone here and their fields cleared, so the
        // offscreen path begins afresh and the destructor releases nothing twice.
        if (!backend->mRenderer) {
            Log::Warning(std::string("[sdl] cannot open a window (") + SDL_GetError() + "); drawing offscreen");
            if (backend->mWindow)
                SDL_DestroyWindow(backend->mWindow);
            backend->mWindow = nullptr;
            if (backend->mSubsystems)
                SDL_QuitSubSystem(backend->mSubsystems);
            backend->mSubsystems = 0;
            offscreen = true;
        }
    }
    if (offscreen) {
        // Events still flow (tests push them); no video driver is needed for a surface.
        if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
            Log::Error(std::string("[sdl] cannot start SDL: ") + SDL_GetError());
            return nullptr;
        }
        backend->mSubsystems = SDL_INIT_EVENTS;
        // A frame has no alpha of its own; without it SDL blends onto the surface on its fast path.
        backend->mSurface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
        if (backend->mSurface)
            backend->mRenderer = SDL_CreateSoftwareRenderer(backend->mSurface);
        // This also catches a surface that could not be created, as no renderer was attempted
        // then.
        if (!backend->mRenderer) {
            Log::Error(std::string("[sdl] cannot create the offscreen renderer: ") + SDL_GetError());
            return nullptr;
        }
    }

    // Has to precede the painter, whose fonts need the library running. A failure costs only the
    // texts, so creation goes on.
    if (TTF_Init() != 0)
        Log::Error(std::string("[sdl] cannot start the font renderer: ") + TTF_GetError() + "; texts are not drawn");
    else
        backend->mTtf = true;
    IMG_Init(IMG_INIT_PNG);

    // A graphics card scales smoothly for free; the software renderer keeps to the nearest
    // pixel, its fast path. Textures read this when the painter creates them.
    SDL_RendererInfo info {};
    // A renderer that cannot be queried is treated as software.
    const bool software = SDL_GetRendererInfo(backend->mRenderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, software ? "0" : "1");
    SDL_SetRenderDrawBlendMode(backend->mRenderer, SDL_BLENDMODE_BLEND);
    backend->mPainter = std::make_unique<SdlPainter>(backend->mRenderer);
    // The painter stores opaque scaled copies in the target's format, and may write straight into
    // the surface when it supports that.
    if (backend->mSurface) {
        backend->mPainter->SetTargetFormat(backend->mSurface->format->format);
        backend->mPainter->SetTargetSurface(backend->mSurface);
    }
    else if (backend->mWindow)
        backend->mPainter->SetTargetFormat(SDL_GetWindowPixelFormat(backend->mWindow));
    backend->UpdateSize();
    return backend;
}

SdlBackend::~SdlBackend()
{
    // The order matters: the painter's textures need the renderer and its fonts need SDL_ttf, the
    // renderer needs its window or surface, and the subsystems go last.
    mPainter.reset();
    if (mRenderer)
        SDL_DestroyRenderer(mRenderer);
    if (mWindow)
        SDL_DestroyWindow(mWindow);
    if (mSurface)
        SDL_FreeSurface(mSurface);
    if (mTtf)
        TTF_Quit();
    if (mSubsystems)
        SDL_QuitSubSystem(mSubsystems);
}

void SdlBackend::UpdateSize()
{
    int w = 0, h = 0;
    // Without a usable answer the surface's size is taken, or 1 x 1 for a window, so the size is
    // not left at zero.
    if (SDL_GetRendererOutputSize(mRenderer, &w, &h) != 0 || w <= 0 || h <= 0) {
        w = mSurface ? mSurface->w : 1;
        h = mSurface ? mSurface->h : 1;
    }
    mWidth = w;
    mHeight = h;
    Screen::SetSize(w, h);
    if (mWindow) {
        int windowW = 0, windowH = 0;
        SDL_GetWindowSize(mWindow, &windowW, &windowH);
        // A 540 wide window with 1080 drawable pixels gives a scale of 2. A window reporting no
        // size keeps the former scale, which also avoids dividing by zero.
        if (windowW > 0 && windowH > 0)
            mInput.SetPointScale(static_cast<float>(w) / windowW, static_cast<float>(h) / windowH);
    }
}

void SdlBackend::ProcessEvents()
{
    SDL_Event event;
    while (SDL_PollEvent(&event))
        if (mInput.Translate(event) == SdlInput::Outcome::Resized)
            UpdateSize();
}

void SdlBackend::BeginFrame(Color clear)
{
    SDL_RenderSetClipRect(mRenderer, nullptr);
    // Clamped before rounding, so 1.2 becomes 255 instead of overflowing the byte; 0.5 becomes
    // 128.
    const auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    SDL_SetRenderDrawColor(mRenderer, byte(clear.r), byte(clear.g), byte(clear.b), byte(clear.a));
    SDL_RenderClear(mRenderer);
}

void SdlBackend::Paint(const DrawList& list) { mPainter->Paint(list); }

void SdlBackend::PaintFrame(const DrawList& list, Color clear)
{
    // Paint starts at the last command that covers the target, so nothing of the previous frame
    // shows through.
    if (mPainter->CoversTarget(list))
        SDL_RenderSetClipRect(mRenderer, nullptr);
    else
        BeginFrame(clear);
    mPainter->Paint(list);
}

void SdlBackend::EndFrame()
{
    // Presented first, because ageing the caches may destroy the texture of a picture drawn in
    // this very frame.
    SDL_RenderPresent(mRenderer);
    mPainter->EndFrame();
}

SdlBackend::SurfacePtr SdlBackend::ReadPixels()
{
    SurfacePtr pixels(SDL_CreateRGBSurfaceWithFormat(0, mWidth, mHeight, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!pixels || SDL_RenderReadPixels(mRenderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels->pixels, pixels->pitch) != 0) {
        Log::Error(std::string("[sdl] cannot read the frame back: ") + SDL_GetError());
        return nullptr;
    }
    return pixels;
}

bool SdlBackend::SaveScreenshot(const std::filesystem::path& file)
{
    SurfacePtr pixels = ReadPixels();
    if (!pixels)
        return false;
    std::filesystem::path temporary = file;
    // "shot.png" is written as "shot.png.part" beside it, so the rename stays within one folder.
    temporary += ".part";
    if (IMG_SavePNG(pixels.get(), temporary.string().c_str()) != 0) {
        Log::Error("[sdl] cannot write the screenshot " + file.string() + ": " + IMG_GetError());
        std::error_code ec;
        std::filesystem::remove(temporary, ec);
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        Log::Error("[sdl] cannot write the screenshot " + file.string() + ": " + ec.message());
        // This reuses ec, so the rename's message has to be logged before it.
        std::filesystem::remove(temporary, ec);
        return false;
    }
    Log::Info("[sdl] screenshot written to " + file.string());
    return true;
}

} // namespace velmora::platform
