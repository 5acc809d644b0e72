/*
 * Checks SurfaceCanvas, PixelImage and UncoveredParts against results worked out independently
 * inside the tests. Most drawing tests make a small surface in memory, draw on it and compare
 * every pixel with a formula, so no window or backend is started. Colours passed to the blending
 * are premultiplied, with alpha in the top byte, then red, green and blue. The random inputs use
 * fixed seeds, so a failure repeats on the next run.
 */
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/SurfaceCanvas.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace velmora::tests {
namespace {

using platform::PixelImage;
using platform::SurfaceCanvas;
using platform::UncoveredParts;

using SurfacePtr = platform::SdlBackend::SurfacePtr;

// The fill is a raw pixel value already in the surface's own format. If creation fails the result
// is empty and the fill is skipped; the caller has to check. The depth is fixed at 32 bits, which
// is what At relies on when it reads whole uint32_t pixels.
SurfacePtr MakeSurface(int w, int h, uint32_t format, uint32_t fill)
{
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format));
    if (surface)
        SDL_FillRect(surface.get(), nullptr, fill);
    return surface;
}

// The pitch counts bytes, so the row is found through a byte pointer before indexing by pixel:
// with a pitch of 160, (3, 2) is read at byte 2 * 160 + 3 * 4 = 332. The top byte is masked off
// because it is alpha in some formats and unused in others. Coordinates are not checked.
uint32_t At(const SDL_Surface* s, int x, int y)
{
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch)[x] & 0x00FFFFFF;
}

int Channel(uint32_t pixel, int shift) { return static_cast<int>((pixel >> shift) & 0xFF); }

// A premultiplied pixel made from straight components.
uint32_t Premultiplied(int a, int r, int g, int b)
{
    // Adding 127 rounds to the nearest value instead of down: 200 at alpha 51 gives 10327 / 255 =
    // 40. A component of 255 gives exactly a, so no channel exceeds its alpha.
    auto k = [a](int c) { return static_cast<uint32_t>((c * a + 127) / 255); };
    return (uint32_t(a) << 24) | (k(r) << 16) | (k(g) << 8) | k(b);
}

TEST(SurfaceCanvas, BlendingIsSourceOverTarget)
{
    struct Case {
        const char* label;
        uint32_t target, source;
        uint8_t alpha;
        int r, g, b; // what the eye expects, straight
    };
    // The separate alpha fades the whole source on top of its own alpha. Opaque red at 128 becomes
    // 255 * 128 / 255 = 128 red and leaves 127 of the blue target, the same as half red at full
    // alpha.
    const Case cases[] = {
        { "opaque source replaces", 0x000000FF, Premultiplied(255, 200, 10, 20), 255, 200, 10, 20 },
        { "clear source keeps the target", 0x00336699, 0, 255, 0x33, 0x66, 0x99 },
        { "half red over blue", 0x000000FF, Premultiplied(128, 255, 0, 0), 255, 128, 0, 127 },
        { "opaque red faded by half", 0x000000FF, Premultiplied(255, 255, 0, 0), 128, 128, 0, 127 },
        { "faded to nothing", 0x00FFFFFF, Premultiplied(255, 0, 0, 0), 0, 255, 255, 255 },
        { "quarter white over black", 0x00000000, Premultiplied(64, 255, 255, 255), 255, 64, 64, 64 },
    };
    for (const Case& c : cases) {
        const uint32_t out = SurfaceCanvas::BlendPixel(c.target, c.source, c.alpha);
        // One step of tolerance leaves room for rounding in the blend.
        EXPECT_NEAR(Channel(out, 16), c.r, 1) << c.label;
        EXPECT_NEAR(Channel(out, 8), c.g, 1) << c.label;
        EXPECT_NEAR(Channel(out, 0), c.b, 1) << c.label;
    }
}

TEST(SurfaceCanvas, FastRowMatchesThePixelByPixelBlendForEveryLength)
{
    // Groups of four take shortcuts (all clear, all opaque): rows mix such groups with
    // partial ones and end with every possible remainder.
    std::mt19937 random(7);
    // Kind 0 is clear, 1 is opaque and 2 has a random alpha.
    auto pixel = [&](int kind) -> uint32_t {
        const int a = kind == 0 ? 0 : kind == 1 ? 255 : static_cast<int>(random() % 256);
        return Premultiplied(a, random() % 256, random() % 256, random() % 256);
    };
    for (const uint8_t alpha : { 255, 200, 1, 0 }) {
        for (int count = 0; count <= 19; ++count) {
            std::vector<uint32_t> source(count), target(count), expected(count);
            for (int i = 0; i < count; ++i) {
                // Each run of four shares a kind, and adding count shifts which kind comes first.
                // For count 9, pixels 0..3 are clear, 4..7 opaque, and pixel 8, the remainder, has
                // a random alpha.
                source[i] = pixel((i / 4 + count) % 3);
                target[i] = static_cast<uint32_t>(random());
                // Has to be computed before BlendRow, which overwrites the target. The comparison
                // is exact and includes the top byte, so the fast path may not round differently
                // from BlendPixel.
                expected[i] = SurfaceCanvas::BlendPixel(target[i], source[i], alpha);
            }
            SurfaceCanvas::BlendRow(target.data(), source.data(), count, alpha);
            EXPECT_EQ(target, expected) << "count " << count << ", alpha " << int(alpha);
        }
    }
}

TEST(SurfaceCanvas, FillsStayInsideTheAreaTheClipAndTheSurface)
{
    SurfacePtr surface = MakeSurface(40, 30, SDL_PIXELFORMAT_RGB888, 0x00000000);
    ASSERT_TRUE(surface);
    SurfaceCanvas canvas(surface.get());
    // Reaches past the right edge of the 40-pixel surface on purpose. The first fill covers x
    // -5..25 and y -5..25, so with this clip it leaves red in 10..25 x 0..20.
    const SDL_Rect clip { 10, 0, 100, 20 };
    canvas.SetClip(&clip);
    canvas.Fill({ -5, -5, 30, 30 }, { 255, 0, 0, 255 });
    canvas.SetClip(nullptr);
    // With the clip removed, the surface alone cuts this fill to 30..40 x 10..30. Alpha 128 over
    // black gives blue 128, and the area does not meet the red one.
    canvas.Fill({ 30, 10, 50, 50 }, { 0, 0, 255, 128 });
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            const bool red = x >= 10 && x < 25 && y < 20;
            const bool blue = x >= 30 && y >= 10;
            const uint32_t p = At(surface.get(), x, y);
            // An assertion that ends the test, so one wrong area reports its first bad pixel
            // rather than hundreds.
            ASSERT_EQ(Channel(p, 16), red ? 255 : 0) << x << "," << y;
            ASSERT_EQ(Channel(p, 0), blue ? 128 : 0) << x << "," << y;
        }
}

TEST(SurfaceCanvas, CopiesKeepToTheImageAndTheClip)
{
    // A 4 x 3 image whose pixels name their own place.
    PixelImage image;
    image.width = 4;
    image.height = 3;
    // Agrees with the pixels below, which all have alpha 0xFF. They are appended row by row, so
    // (x, y) is at index y * 4 + x.
    image.opaque = true;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            image.pixels.push_back(0xFF000000u | uint32_t(10 + x) << 16 | uint32_t(20 + y) << 8);
    struct Case {
        const char* label;
        SDL_Rect from;
        SDL_Point at;
        SDL_Rect clip;
    };
    // A source rectangle that starts before the image shifts the result instead of being moved to
    // the corner: from (-2, -1) at (3, 3) puts image pixel (0, 0) on (5, 4). In the last case the
    // clip leaves just two pixels, (3, 3) and (4, 3).
    const Case cases[] = {
        { "whole", { 0, 0, 4, 3 }, { 2, 2 }, { 0, 0, 10, 10 } },
        { "part", { 1, 1, 2, 2 }, { 5, 5 }, { 0, 0, 10, 10 } },
        { "beyond the image", { -2, -1, 8, 8 }, { 3, 3 }, { 0, 0, 10, 10 } },
        { "off the surface", { 0, 0, 4, 3 }, { -2, 8 }, { 0, 0, 10, 10 } },
        { "cut by the clip", { 0, 0, 4, 3 }, { 2, 2 }, { 3, 3, 2, 1 } },
    };
    for (const Case& c : cases) {
        SurfacePtr surface = MakeSurface(10, 10, SDL_PIXELFORMAT_ARGB8888, 0xFF000000);
        ASSERT_TRUE(surface);
        SurfaceCanvas canvas(surface.get());
        canvas.SetClip(&c.clip);
        canvas.Copy(image, c.from, c.at);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x) {
                // Maps the target pixel back to the image pixel that should land on it; it is
                // painted if that pixel is in both the image and the source rectangle and the
                // target is in the clip.
                const int u = x - c.at.x + c.from.x, v = y - c.at.y + c.from.y;
                const bool inside = u >= std::max(0, c.from.x) && u < std::min(4, c.from.x + c.from.w)
                    && v >= std::max(0, c.from.y) && v < std::min(3, c.from.y + c.from.h) && x >= c.clip.x
                    && x < c.clip.x + c.clip.w && y >= c.clip.y && y < c.clip.y + c.clip.h;
                const uint32_t expected = inside ? (uint32_t(10 + u) << 16 | uint32_t(20 + v) << 8) : 0;
                ASSERT_EQ(At(surface.get(), x, y), expected) << c.label << " at " << x << "," << y;
            }
    }
}

TEST(SurfaceCanvas, ImagesAreTakenPremultipliedFromAnyFormat)
{
    SurfacePtr surface = MakeSurface(2, 1, SDL_PIXELFORMAT_ABGR8888, 0);
    ASSERT_TRUE(surface);
    auto* row = static_cast<uint32_t*>(surface->pixels);
    // SDL_MapRGBA packs in the surface's own order, where red and blue are swapped compared with
    // the image, so the conversion has to reorder channels as well as premultiply.
    row[0] = SDL_MapRGBA(surface->format, 200, 100, 50, 255);
    row[1] = SDL_MapRGBA(surface->format, 200, 100, 50, 51);
    PixelImage image = PixelImage::FromSurface(surface.get());
    // The size is asserted first because the checks below index pixels 0 and 1.
    ASSERT_EQ(image.width, 2);
    ASSERT_EQ(image.height, 1);
    EXPECT_FALSE(image.opaque);
    EXPECT_EQ(image.pixels[0], 0xFFC86432u);
    EXPECT_EQ(image.pixels[1] >> 24, 51u);
    // Alpha 51 is a fifth of 255, so 200, 100 and 50 shrink to 40, 20 and 10.
    EXPECT_NEAR(Channel(image.pixels[1], 16), 40, 1);
    EXPECT_NEAR(Channel(image.pixels[1], 8), 20, 1);
    EXPECT_NEAR(Channel(image.pixels[1], 0), 10, 1);

    SurfacePtr solid = MakeSurface(3, 3, SDL_PIXELFORMAT_ARGB8888, 0xFF102030);
    EXPECT_TRUE(PixelImage::FromSurface(solid.get()).opaque);
    EXPECT_TRUE(PixelImage::FromSurface(nullptr).Empty());
}

TEST(SurfaceCanvas, OnlyTargetsWithTheSameChannelOrderAreSupported)
{
    struct Case {
        uint32_t format;
        bool supported;
    };
    // The first two formats both keep red at bit 16, green at 8 and blue at 0. ABGR8888 swaps red
    // and blue, and RGB565 has 16-bit pixels.
    const Case cases[] = {
        { SDL_PIXELFORMAT_RGB888, true },
        { SDL_PIXELFORMAT_ARGB8888, true },
        { SDL_PIXELFORMAT_ABGR8888, false },
        { SDL_PIXELFORMAT_RGB565, false },
    };
    for (const Case& c : cases) {
        // Made directly, as MakeSurface's fixed depth of 32 does not describe RGB565.
        SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, SDL_BITSPERPIXEL(c.format), c.format));
        ASSERT_TRUE(surface);
        EXPECT_EQ(SurfaceCanvas::Supports(surface.get()), c.supported) << SDL_GetPixelFormatName(c.format);
    }
    EXPECT_FALSE(SurfaceCanvas::Supports(nullptr));
}

TEST(UncoveredParts, GapsBetweenCoversTileTheRestOfTheArea)
{
    // Checked cell by cell: every cell of the area lies either under a cover or in exactly
    // one returned part, never in both.
    const SDL_Rect area { 5, 3, 40, 30 };
    std::mt19937 random(11);
    struct Case {
        const char* label;
        std::vector<SDL_Rect> covers;
    };
    // The hole case leaves exactly 20..30 x 13..23 free. The overlapping case lists its first
    // cover twice, so duplicates must not disturb the split.
    std::vector<Case> cases {
        { "no cover", {} },
        { "one cover over all", { { 0, 0, 100, 100 } } },
        { "cover outside", { { 60, 60, 10, 10 } } },
        { "hole in the middle", { { 5, 3, 40, 10 }, { 5, 23, 40, 10 }, { 5, 13, 15, 10 }, { 30, 13, 15, 10 } } },
        { "overlapping and touching", { { 10, 5, 10, 10 }, { 15, 8, 10, 10 }, { 25, 8, 5, 10 }, { 10, 5, 10, 10 } } },
        { "reaching past the edges", { { 0, 10, 20, 100 }, { 40, 0, 50, 5 } } },
    };
    for (int n = 0; n < 20; ++n) {
        Case c { "random", {} };
        // Sizes may be 0, which covers nothing, and rectangles may start outside the area or run
        // past its edges.
        for (int k = 0; k < 12; ++k)
            c.covers.push_back({ static_cast<int>(random() % 50), static_cast<int>(random() % 40),
                static_cast<int>(random() % 20), static_cast<int>(random() % 20) });
        cases.push_back(c);
    }
    for (const Case& c : cases) {
        const std::vector<SDL_Rect> parts = UncoveredParts(area, c.covers);
        // The scan goes beyond the area, which ends at x 45 and y 33, so a part that spills over
        // its right or bottom edge is noticed.
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 60; ++x) {
                const SDL_Point p { x, y };
                const bool inArea = SDL_PointInRect(&p, &area);
                const bool covered = std::any_of(
                    c.covers.begin(), c.covers.end(), [&](const SDL_Rect& r) { return SDL_PointInRect(&p, &r); });
                // Counted rather than merely found, since 2 would mean that two parts overlap.
                // SDL_PointInRect leaves out the right and bottom edges, so touching parts do not
                // share a cell.
                const auto inParts = std::count_if(
                    parts.begin(), parts.end(), [&](const SDL_Rect& r) { return SDL_PointInRect(&p, &r); });
                ASSERT_EQ(inParts, inArea && !covered ? 1 : 0) << c.label << " at " << x << "," << y;
            }
    }
    // An area without width has nothing to uncover, even with no covers.
    EXPECT_TRUE(UncoveredParts({ 0, 0, 0, 10 }, {}).empty());
}

} // namespace
} // namespace velmora::tests
