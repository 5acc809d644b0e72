#pragma once

#include "platform/DrawList.h"
#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/SurfaceCanvas.h"

#include <SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace velmora::platform {

// Turns coloured text runs into textures: glyphs come from the primary face, or from the
// fallback face for characters the primary lacks; lines wrap at spaces (and between CJK
// characters) to a width. A texture is kept while it is asked for, so an unchanged text is
// not rendered again each frame; entries not asked for in a while are freed.
class SdlTextCache {
public:
    // One finished text: the texture holds every line, aligned inside its own width.
    struct Entry {
        SDL_Texture* texture = nullptr; // nullptr for an empty text or when no font exists
        int width = 0;
        int height = 0;
        uint64_t lastUsed = 0;
        PixelImage pixels; // the same in memory, when the cache keeps pixels
    };

    // Frames an entry survives without being asked for.
    static constexpr uint64_t kEvictAfterFrames = 120;

    SdlTextCache(SDL_Renderer* renderer, SdlFonts& fonts);
    ~SdlTextCache();
    SdlTextCache(const SdlTextCache&) = delete;
    SdlTextCache& operator=(const SdlTextCache&) = delete;

    // The texture of the runs at a pixel size; wrapWidth > 0 breaks lines to that width.
    // horizontalAlign places each line inside the texture (0 left, 0.5 centre, 1 right).
    // The reference is valid until the next EndFrame.
    const Entry& Get(const std::vector<TextRun>& runs, float pixelSize, bool bold, int wrapWidth,
        float horizontalAlign);
    // Whether new entries also keep their pixels in memory (for a painter that copies them itself).
    void SetKeepPixels(bool keep) { mKeepPixels = keep; }
    // Ages the entries and frees those unused for kEvictAfterFrames frames.
    void EndFrame();

    size_t Size() const { return mEntries.size(); }
    // How many texts were laid out and rendered since the start (a cache miss each).
    uint64_t RenderCount() const { return mRenderCount; }

private:
    Entry Render(const std::vector<TextRun>& runs, int pixelSize, bool bold, int wrapWidth, float horizontalAlign);

    SDL_Renderer* mRenderer;
    SdlFonts& mFonts;
    std::unordered_map<std::string, Entry> mEntries;
    uint64_t mFrame = 0;
    uint64_t mRenderCount = 0;
    bool mReportedFailure = false;
    bool mKeepPixels = false;
};

} // namespace velmora::platform
