/*
 * Turns SDL surfaces into premultiplied images and paints fills and images onto a target surface
 * on the CPU, inside a clip. Pixels enter through Premultiply, either a whole surface in
 * FromSurface or a single colour in Fill, because the blending below assumes colour already
 * multiplied by alpha. Fill and Copy cut their rectangles to mClip first, then hand one row at a
 * time to the span loops, which check no bounds themselves. UncoveredParts stands apart: it is
 * plain rectangle arithmetic and touches no pixels.
 */
#include "platform/sdl/SurfaceCanvas.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace velmora::platform {

namespace {

// x / 255 rounded to the nearest whole number, exact for every x up to 255 * 255.
constexpr uint32_t Div255(uint32_t x) { return ((x + 128) * 257) >> 16; }

// Scales alpha along with the three colours, so a premultiplied pixel stays premultiplied. A
// channel of 200 at factor 128 gives 25600 / 255, rounded to 100.
uint32_t Scale(uint32_t pixel, uint32_t factor)
{
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8)
        out |= Div255(((pixel >> shift) & 0xFF) * factor) << shift;
    return out;
}

// Alpha is masked out of the scaling and put back unchanged, otherwise it would be multiplied by
// itself. Half-clear red 0x80FF0000 becomes 0x80800000.
uint32_t Premultiply(uint32_t argb)
{
    const uint32_t a = argb >> 24;
    if (a == 0xFF)
        return argb;
    // A clear pixel becomes 0 whatever colour it carried; the ink search in FromSurface and the
    // zero test in BlendSpan rely on that.
    if (a == 0)
        return 0;
    return (a << 24) | (Scale(argb & 0x00FFFFFF, a) & 0x00FFFFFF);
}

// Blends count premultiplied pixels over target; with kConstant every pixel is source[0].
template<bool kConstant>
void BlendSpan(uint32_t* target, const uint32_t* source, int count, uint8_t alpha)
{
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i k128 = _mm_set1_epi16(128);
    const __m128i k257 = _mm_set1_epi16(257);
    const __m128i k255 = _mm_set1_epi32(255);
    const __m128i alphaBits = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i scale = _mm_set1_epi16(alpha);
    // Div255 in eight 16-bit lanes: the largest product, 65025, plus 128 still fits unsigned 16
    // bits, and mulhi keeps the upper half, which is the shift by 16.
    auto div255 = [&](__m128i x) { return _mm_mulhi_epu16(_mm_add_epi16(x, k128), k257); };
    auto load = [&](int at) {
        if constexpr (kConstant)
            return _mm_set1_epi32(static_cast<int>(source[0]));
        else
            return _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + at));
    };
    for (; i + 4 <= count; i += 4) {
        __m128i s = load(i);
        // Scaling comes before the two shortcuts below, so an opaque source drawn at a lower alpha
        // is not stored as if it were opaque.
        if (alpha != 255) {
            const __m128i lo = div255(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), scale));
            const __m128i hi = div255(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), scale));
            s = _mm_packus_epi16(lo, hi);
        }
        // Whole groups of see-through pixels (most of a text) and of opaque ones are common.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(s, zero)) == 0xFFFF)
            continue;
        __m128i* to = reinterpret_cast<__m128i*>(target + i);
        // With all four alphas at 255 the target's share is zero, so storing the source gives the
        // blend's result without reading the target.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, alphaBits), alphaBits)) == 0xFFFF) {
            _mm_storeu_si128(to, s);
            continue;
        }
        const __m128i inverse = _mm_sub_epi32(k255, _mm_srli_epi32(s, 24));
        // Copies each pixel's inverse alpha into both 16-bit halves; unpacking pairs with itself
        // then yields one factor per channel. Alpha 0x40 gives inverse 0xBF and the pair
        // 0x00BF00BF.
        const __m128i pairs = _mm_or_si128(inverse, _mm_slli_epi32(inverse, 16));
        const __m128i d = _mm_loadu_si128(to);
        const __m128i lo = div255(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi32(pairs, pairs)));
        const __m128i hi = div255(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi32(pairs, pairs)));
        // The saturating add matches the cap at 255 in BlendPixel, so a channel cannot wrap round.
        _mm_storeu_si128(to, _mm_adds_epu8(s, _mm_packus_epi16(lo, hi)));
    }
#endif
    // Finishes the last zero to three pixels, or the whole span where SSE2 is not available.
    for (; i < count; ++i)
        target[i] = SurfaceCanvas::BlendPixel(target[i], source[kConstant ? 0 : i], alpha);
}

void FillSpan(uint32_t* target, int count, uint32_t pixel)
{
    int i = 0;
#if defined(__SSE2__)
    const __m128i four = _mm_set1_epi32(static_cast<int>(pixel));
    for (; i + 4 <= count; i += 4)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(target + i), four);
#endif
    for (; i < count; ++i)
        target[i] = pixel;
}

} // namespace

// The result is an empty image when the surface is null or has no area, or when converting or
// locking it fails. The caller keeps its surface; only a converted copy is freed here.
PixelImage PixelImage::FromSurface(SDL_Surface* surface)
{
    PixelImage image;
    if (!surface || surface->w <= 0 || surface->h <= 0)
        return image;
    SDL_Surface* argb = surface->format->format == SDL_PIXELFORMAT_ARGB8888
        ? surface
        : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb)
        return image;
    const bool locked = SDL_MUSTLOCK(argb) && SDL_LockSurface(argb) == 0;
    // locked is also false when no lock was needed, so both conditions are tested: pixels are read
    // only if they are reachable without a lock or the lock succeeded.
    if (!SDL_MUSTLOCK(argb) || locked) {
        image.width = argb->w;
        image.height = argb->h;
        image.pixels.resize(static_cast<size_t>(argb->w) * argb->h);
        image.opaque = true;
        image.ink.resize(argb->h);
        for (int y = 0; y < argb->h; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
            uint32_t* out = image.pixels.data() + static_cast<size_t>(y) * argb->w;
            // These start values make a clear row end as { 0, 0 } through the min below. In a row
            // 6 wide with ink at columns 2 and 4 the result is { 2, 5 }.
            int first = argb->w, last = 0;
            for (int x = 0; x < argb->w; ++x) {
                out[x] = Premultiply(row[x]);
                image.opaque = image.opaque && (row[x] >> 24) == 0xFF;
                if (out[x] != 0) {
                    first = std::min(first, x);
                    last = x + 1;
                }
            }
            image.ink[y] = { std::min(first, last), last };
        }
    }
    if (locked)
        SDL_UnlockSurface(argb);
    if (argb != surface)
        SDL_FreeSurface(argb);
    return image;
}

// Surfaces that need locking are refused because Row takes the pixel pointer directly. A layout
// without an alpha mask is accepted, as its colours lie in the same bits.
bool SurfaceCanvas::Supports(const SDL_Surface* surface)
{
    if (!surface || !surface->pixels || SDL_MUSTLOCK(surface))
        return false;
    const SDL_PixelFormat* f = surface->format;
    return f->BytesPerPixel == 4 && f->Rmask == 0x00FF0000u && f->Gmask == 0x0000FF00u && f->Bmask == 0x000000FFu
        && (f->Amask == 0xFF000000u || f->Amask == 0);
}

// Reads the target's size at once, so target must not be null; its layout is not checked here.
SurfaceCanvas::SurfaceCanvas(SDL_Surface* target)
    : mTarget(target)
    , mClip { 0, 0, target->w, target->h }
{
}

void SurfaceCanvas::SetClip(const SDL_Rect* clip)
{
    const SDL_Rect whole { 0, 0, mTarget->w, mTarget->h };
    // Keeps mClip within the surface, which is what keeps row writes in bounds. A clip that misses
    // the surface becomes an empty rectangle, so nothing is painted, while nullptr restores the
    // whole. Each call replaces the previous clip.
    if (!clip || !SDL_IntersectRect(clip, &whole, &mClip))
        mClip = clip ? SDL_Rect { 0, 0, 0, 0 } : whole;
}

uint32_t* SurfaceCanvas::Row(int y) const
{
    // The pitch counts bytes and may include padding, so the step is made on a byte pointer before
    // the cast.
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(mTarget->pixels) + static_cast<ptrdiff_t>(y) * mTarget->pitch);
}

void SurfaceCanvas::Fill(SDL_Rect area, SDL_Color color)
{
    if (color.a == 0 || !SDL_IntersectRect(&area, &mClip, &area))
        return;
    const uint32_t straight = (uint32_t(color.a) << 24) | (uint32_t(color.r) << 16) | (uint32_t(color.g) << 8) | color.b;
    const uint32_t pixel = Premultiply(straight);
    for (int y = area.y; y < area.y + area.h; ++y) {
        uint32_t* row = Row(y) + area.x;
        // The colour's alpha is already in pixel, hence the 255 passed to the blend; passing
        // color.a would apply it twice.
        if (color.a == 255)
            FillSpan(row, area.w, pixel);
        else
            BlendSpan<true>(row, &pixel, area.w, 255);
    }
}

void SurfaceCanvas::Copy(const PixelImage& image, SDL_Rect from, SDL_Point at, uint8_t alpha)
{
    const SDL_Rect bounds { 0, 0, image.width, image.height };
    if (alpha == 0 || image.Empty())
        return;
    // Keep to the image, then to the clip, moving the other rectangle along.
    SDL_Rect source;
    if (!SDL_IntersectRect(&from, &bounds, &source))
        return;
    // Whatever the image bounds cut off the left or top shifts the destination equally. With
    // from.x = -2 and at.x = 5, column 0 of the image lands at 7.
    SDL_Rect area { at.x + source.x - from.x, at.y + source.y - from.y, source.w, source.h };
    SDL_Rect visible;
    if (!SDL_IntersectRect(&area, &mClip, &visible))
        return;
    // The clip's cut moves the source the same way: if area starts at 7 and the clip at 9, reading
    // starts two columns further in.
    source.x += visible.x - area.x;
    source.y += visible.y - area.y;
    const bool replace = image.opaque && alpha == 255;
    const bool inked = image.ink.size() == static_cast<size_t>(image.height);
    for (int y = 0; y < visible.h; ++y) {
        uint32_t* row = Row(visible.y + y) + visible.x;
        const uint32_t* pixels = image.pixels.data() + static_cast<size_t>(source.y + y) * image.width + source.x;
        if (replace) {
            std::memcpy(row, pixels, static_cast<size_t>(visible.w) * sizeof(uint32_t));
            continue;
        }
        // Only the inked columns of the row can change the target.
        int from = 0, to = visible.w;
        if (inked) {
            // Ink columns count from the image's left edge, from and to from the visible part's.
            // Ink { 3, 9 } with source.x = 5 and 10 visible columns leaves 0 to 4; ink wholly
            // outside the part leaves to at or below from, and the row is skipped.
            const auto [first, last] = image.ink[source.y + y];
            from = std::max(from, first - source.x);
            to = std::min(to, last - source.x);
        }
        if (to > from)
            BlendSpan<false>(row + from, pixels + from, to - from, alpha);
    }
}

void SurfaceCanvas::BlendRow(uint32_t* target, const uint32_t* source, int count, uint8_t alpha)
{
    BlendSpan<false>(target, source, count, alpha);
}

// Expects a premultiplied source. 0x80800000 over opaque blue 0xFF0000FF at alpha 255 has inverse
// 127 and gives 0xFF80007F.
uint32_t SurfaceCanvas::BlendPixel(uint32_t target, uint32_t source, uint8_t alpha)
{
    if (alpha != 255)
        source = Scale(source, alpha);
    const uint32_t inverse = 255 - (source >> 24);
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const uint32_t channel = ((source >> shift) & 0xFF) + Div255(((target >> shift) & 0xFF) * inverse);
        out |= std::min<uint32_t>(channel, 255) << shift;
    }
    return out;
}

// For an area of 10 by 10 at the origin and a cover { 2, 3, 4, 5 }, the bands are 0-3, 3-8 and
// 8-10, giving { 0, 0, 10, 3 }, { 0, 3, 2, 5 }, { 6, 3, 4, 5 } and { 0, 8, 10, 2 }. Equal gaps in
// neighbouring bands are not merged.
std::vector<SDL_Rect> UncoveredParts(const SDL_Rect& area, std::span<const SDL_Rect> covers)
{
    std::vector<SDL_Rect> out;
    if (area.w <= 0 || area.h <= 0)
        return out;
    // Horizontal bands between the covers' top and bottom edges: inside one band every
    // cover either spans it whole or misses it, so its gaps are plain intervals.
    std::vector<SDL_Rect> inside;
    std::vector<int> edges { area.y, area.y + area.h };
    for (const SDL_Rect& cover : covers) {
        SDL_Rect part;
        if (!SDL_IntersectRect(&cover, &area, &part))
            continue;
        inside.push_back(part);
        edges.push_back(part.y);
        edges.push_back(part.y + part.h);
    }
    std::sort(edges.begin(), edges.end());
    // Repeated edges would make bands of zero height.
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    // Order by top lets next move through the covers once as the bands descend.
    std::sort(inside.begin(), inside.end(), [](const SDL_Rect& a, const SDL_Rect& b) { return a.y < b.y; });

    // Points into inside, which must not grow or be reordered from here on.
    std::vector<const SDL_Rect*> active;
    std::vector<std::pair<int, int>> spans;
    size_t next = 0;
    for (size_t band = 0; band + 1 < edges.size(); ++band) {
        const int top = edges[band], bottom = edges[band + 1];
        // A cover's bottom is an edge, so one that has begun and not ended spans the band.
        std::erase_if(active, [top](const SDL_Rect* r) { return r->y + r->h <= top; });
        while (next < inside.size() && inside[next].y <= top)
            active.push_back(&inside[next++]);
        spans.clear();
        for (const SDL_Rect* r : active)
            spans.emplace_back(r->x, r->x + r->w);
        std::sort(spans.begin(), spans.end());
        int x = area.x;
        for (const auto& [from, to] : spans) {
            if (from > x)
                out.push_back({ x, top, from - x, bottom - top });
            // x is the right end of what is covered so far; max keeps a cover nested in a wider
            // one from moving it back. Spans 0-8 and 2-4 leave it at 8.
            x = std::max(x, to);
        }
        if (x < area.x + area.w)
            out.push_back({ x, top, area.x + area.w - x, bottom - top });
    }
    return out;
}

} // namespace velmora::platform
