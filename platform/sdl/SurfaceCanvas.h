#pragma once

#include <SDL.h>

#include <cstdint>
#include <span>
#include <vector>

namespace velmora::platform {

// Pixels held in memory for the painter's own copies: premultiplied ARGB8888 (each colour
// already multiplied by its alpha), rows without padding.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
    bool opaque = false; // every pixel has full alpha
    // Per row, the columns [first, last) outside which every pixel is clear (a text's rows
    // above and below its glyphs are clear throughout); empty: every row counts whole.
    std::vector<std::pair<int, int>> ink;

    bool Empty() const { return width <= 0 || height <= 0; }
    // The pixels of a surface in any 32-bit or other SDL format (straight alpha), premultiplied.
    static PixelImage FromSurface(SDL_Surface* surface);
};

// Paints straight into the pixels of a 32-bit surface whose channels lie as ARGB8888 or
// RGB888 (a software renderer's target). SDL's own blitters store past the cache and scale
// through a per-pixel path; these loops keep the target in the cache and blend four pixels
// at a time. Blending is "over": out = source + target * (1 - source alpha).
class SurfaceCanvas {
public:
    // Whether the surface's layout is one these loops paint.
    static bool Supports(const SDL_Surface* surface);

    // Does not own the surface, which must outlive the canvas.
    explicit SurfaceCanvas(SDL_Surface* target);

    // Painting stays inside clip (nullptr: the whole surface).
    void SetClip(const SDL_Rect* clip);
    // Fills area with a colour: replaced when opaque, blended over otherwise.
    void Fill(SDL_Rect area, SDL_Color color);
    // Copies the part from of an image 1:1 with its top-left corner at at, its alpha scaled by alpha.
    void Copy(const PixelImage& image, SDL_Rect from, SDL_Point at, uint8_t alpha = 255);

    // One row of premultiplied pixels over a target row (what Copy does per row); exposed for tests.
    static void BlendRow(uint32_t* target, const uint32_t* source, int count, uint8_t alpha);
    // The same done one pixel at a time: the reference the fast row is checked against.
    static uint32_t BlendPixel(uint32_t target, uint32_t source, uint8_t alpha);

private:
    uint32_t* Row(int y) const;

    SDL_Surface* mTarget;
    SDL_Rect mClip;
};

// The parts of area that none of covers paints over, as rectangles that do not overlap.
std::vector<SDL_Rect> UncoveredParts(const SDL_Rect& area, std::span<const SDL_Rect> covers);

} // namespace velmora::platform
