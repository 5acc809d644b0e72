/*
 * Compares whole frames painted in different ways to show that the painter's shortcuts do not
 * change the picture. Frame paints a list at once or command by command and returns the pixels,
 * also keeping them in mFrame for At. One test compares the two ways for many kinds of cover,
 * another compares the backend with a separate painter on an SDL software renderer, and the last
 * two check single pixels. Lists are painted more than once because the first frame prepares
 * scaled copies that later frames use.
 */
#include "SdlTestSupport.h"

#include "platform/SpriteAtlas.h"
#include "platform/TempFolder.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace velmora::tests {
namespace {

using platform::Color;
using platform::DrawCommand;
using platform::DrawList;
using platform::Rect;
using platform::Sprite;
using platform::TextAnchor;

// The texts of these lists: small, from the top-left corner of their rectangles.
DrawCommand Text(Rect rect, std::string text) { return Label(rect, std::move(text), 18, TextAnchor::UpperLeft); }

// The painter leaves out what later opaque commands paint over. Painting each command on
// its own shows nothing to leave out, so both ways must give the very same pixels.
class SdlPainterCullingTest : public OffscreenTest {
protected:
    void SetUp() override
    {
        OffscreenTest::SetUp();
        // A panel: an opaque frame with see-through corners around an opaque middle.
        SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(image, nullptr);
        SDL_FillRect(image, nullptr, SDL_MapRGBA(image->format, 0, 200, 0, 255));
        const SDL_Rect inner { 4, 4, 8, 8 };
        SDL_FillRect(image, &inner, SDL_MapRGBA(image->format, 0, 0, 220, 255));
        // Bit 0 of the counter picks the side and bit 1 the row: 0 is the top left, 1 the top
        // right (14, 0), 2 the bottom left (0, 14) and 3 the bottom right (14, 14).
        for (int corner = 0; corner < 4; ++corner) {
            const SDL_Rect cut { corner % 2 ? 14 : 0, corner / 2 ? 14 : 0, 2, 2 };
            SDL_FillRect(image, &cut, SDL_MapRGBA(image->format, 0, 0, 0, 0));
        }
        const std::filesystem::path file = mFolder.Path() / "panel.png";
        ASSERT_EQ(IMG_SavePNG(image, file.string().c_str()), 0);
        SDL_FreeSurface(image);
        // The border of 4 on each side matches the blue middle, which starts at 4 and is 16 - 4 -
        // 4 = 8 wide.
        mPanel = Sprite { "panel", { 0, 0, 16, 16 }, { 4, 4, 4, 4 }, nullptr, file };
    }

    // The command points at mPanel, so a list built from it must not outlive the fixture.
    DrawCommand Panel(Rect rect) const
    {
        DrawCommand command = Box(rect, Color::White());
        command.sprite = &mPanel;
        command.spriteName = "panel";
        command.sliced = true;
        return command;
    }

    // The frame of the list painted in one go, or command by command.
    std::vector<uint32_t> Frame(const DrawList& list, bool oneByOne)
    {
        // The background is neither black nor a colour used by the covers, so a hole left by
        // skipping too much shows up in the comparison.
        mBackend->BeginFrame(Color::FromBytes(10, 20, 30));
        if (oneByOne) {
            for (const DrawCommand& command : list)
                mBackend->Paint({ command });
        } else {
            mBackend->Paint(list);
        }
        mFrame = mBackend->ReadPixels();
        // Sized for a full frame even when reading fails, so callers can index it; such a frame is
        // all zeros.
        std::vector<uint32_t> pixels(kWidth * kHeight);
        if (!mFrame)
            return pixels;
        // Rows are copied one at a time because the surface's pitch may be larger than kWidth x 4
        // bytes, and the padding must not enter the comparison.
        for (int y = 0; y < kHeight; ++y)
            std::memcpy(pixels.data() + y * kWidth, static_cast<const uint8_t*>(mFrame->pixels) + y * mFrame->pitch,
                kWidth * sizeof(uint32_t));
        return pixels;
    }

    TempFolder mFolder;
    Sprite mPanel;
};

TEST_F(SdlPainterCullingTest, CoveredCommandsLeaveTheSamePixels)
{
    const Color red = Color::FromBytes(255, 0, 0);
    // Builds the usual cover, an opaque yellow box over x 20 to 140 and y 20 to 120, and lets the
    // caller alter one property that may stop it from hiding what is below.
    auto cover = [](auto change) {
        DrawCommand c = Box({ 20, 20, 120, 100 }, Color::FromBytes(250, 250, 0));
        change(c);
        return c;
    };
    struct Case {
        const char* label;
        DrawList list;
    };
    const Case cases[] = {
        { "covered exactly", { Box({ 20, 20, 120, 100 }, red), cover([](DrawCommand&) {}) } },
        { "covered inside", { Box({ 30, 30, 50, 50 }, red), Text({ 40, 40, 90, 30 }, "hidden"), cover([](DrawCommand&) {}) } },
        { "partly covered", { Box({ 0, 0, 60, 60 }, red), Text({ 100, 100, 90, 30 }, "Half"), cover([](DrawCommand&) {}) } },
        { "translucent cover", { Box({ 30, 30, 50, 50 }, red), cover([](DrawCommand& c) { c.color.a = 0.5f; }) } },
        { "rotated cover", { Box({ 30, 30, 50, 50 }, red), cover([](DrawCommand& c) { c.rotation = 30; }) } },
        { "clipped cover", { Box({ 30, 30, 50, 50 }, red),
                               cover([](DrawCommand& c) { c.clipped = true, c.clip = { 60, 0, 200, 200 }; }) } },
        { "cover between pixels", { Box({ 20, 20, 121, 101 }, red), cover([](DrawCommand& c) { c.rect = { 20.4f, 20.6f, 120, 100 }; }) } },
        { "clipped command below", { [&] {
                                        // The red box is larger than the cover, but its clip
                                        // leaves x and y 10 to 50, of which the cover hides the
                                        // part from 20 on.
                                        DrawCommand c = Box({ 0, 0, 200, 200 }, red);
                                        c.clipped = true, c.clip = { 10, 10, 40, 40 };
                                        return c;
                                    }(),
                                       cover([](DrawCommand&) {}) } },
        { "panel over panel", { Panel({ 20, 20, 120, 40 }), Text({ 24, 22, 100, 30 }, "Row"), Box({ 22, 22, 30, 30 }, red),
                                  Panel({ 20, 20, 120, 40 }) } },
        { "panel with see-through corners", { Box({ 10, 10, 180, 60 }, red), Panel({ 20, 20, 120, 40 }) } },
        { "faded panel", { Box({ 30, 25, 60, 20 }, red), [&] {
                                // A tint alpha below 1 makes even the opaque middle of the panel
                                // see-through, so the red box must remain.
                                DrawCommand c = Panel({ 20, 20, 120, 40 });
                                c.color.a = 0.6f;
                                return c;
                            }() } },
        // Large enough that only the parts of it no cover reaches are painted.
        { "background under covers", { Box({ 0, 0, 200, 200 }, red), Panel({ 20, 20, 120, 40 }),
                                          Box({ 50, 100, 100, 60 }, Color::FromBytes(0, 0, 255)),
                                          Text({ 60, 110, 80, 30 }, "Top"), Box({ 0, 190, 200, 10 }, Color::White()) } },
        { "placeholder over a text", { Text({ 30, 30, 100, 30 }, "Under"), Box({ 40, 40, 20, 20 }, red), [] {
                                          DrawCommand c = Box({ 20, 20, 160, 80 }, Color::White());
                                          c.spriteName = "missing";
                                          return c;
                                      }() } },
    };
    for (const Case& c : cases) {
        // The first frame makes the scaled copies that later frames find opaque.
        Frame(c.list, false);
        // Together is taken after the warm-up frame, when the painter may know the panel's copies
        // as opaque and can leave out the most.
        const std::vector<uint32_t> together = Frame(c.list, false);
        const std::vector<uint32_t> alone = Frame(c.list, true);
        int differing = 0;
        // Counts differing pixels instead of stopping at the first, so a failure shows how large
        // the damage is.
        for (size_t i = 0; i < together.size(); ++i)
            differing += together[i] != alone[i] ? 1 : 0;
        EXPECT_EQ(differing, 0) << c.label;
    }
}

// The offscreen painter fills and copies straight into its surface; a painter that leaves
// every command to SDL's software renderer must show the same picture, give or take the
// rounding of a blend.
TEST_F(SdlPainterCullingTest, PaintingStraightIntoTheSurfaceMatchesTheRenderer)
{
    // RGB888 keeps red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7, which is what the
    // shifts in the comparison below rely on.
    platform::SdlBackend::SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGB888));
    ASSERT_TRUE(surface);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface.get());
    ASSERT_NE(renderer, nullptr);
    auto plain = std::make_unique<platform::SdlPainter>(renderer);
    // Tells the second painter the pixel format of the surface it ends up in, since it was made
    // from the renderer alone.
    plain->SetTargetFormat(surface->format->format);

    // One list mixes the ways of painting: plain and blended boxes, sliced and tinted panels,
    // text, a placeholder, a clip, a rotation and a radial fill.
    DrawList list { Box({ 0, 0, 200, 200 }, Color::FromBytes(10, 20, 30)), Panel({ 10, 10, 150, 50 }),
        Text({ 16, 14, 140, 30 }, "Straight in"), Box({ 30, 40, 120, 90 }, Color { 1, 0.5f, 0, 0.4f }) };
    DrawCommand faded = Panel({ 20, 120, 60, 60 });
    faded.color = Color { 0.5f, 1, 1, 0.5f };
    list.push_back(faded);
    DrawCommand missing = Box({ 100, 130, 90, 40 }, Color::White());
    missing.spriteName = "missing";
    list.push_back(missing);
    DrawCommand clipped = Text({ 90, 60, 100, 30 }, "Cut in half");
    clipped.clipped = true, clipped.clip = { 90, 60, 50, 30 };
    list.push_back(clipped);
    DrawCommand turned = Box({ 140, 20, 40, 20 }, Color::FromBytes(0, 200, 0));
    turned.rotation = 20;
    list.push_back(turned);
    DrawCommand fill = Box({ 150, 80, 40, 40 }, Color::White());
    fill.sprite = &mPanel;
    // 0.6 of a full turn is 216 degrees, so the edge of the fill runs at a slant and not along an
    // axis.
    fill.fill = platform::ImageFill::Radial360, fill.fillAmount = 0.6f;
    list.push_back(fill);

    for (int frame = 0; frame < 2; ++frame) { // the second frame uses the scaled copies
        Frame(list, false);
        // Black for the clear, while Frame starts from its own background; the first box of the
        // list covers all of it, so the two do not matter to the result.
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        plain->Paint(list);
        // SDL may batch render commands; without the flush the surface could be read before the
        // last of them reach it.
        SDL_RenderFlush(renderer);
    }
    int worst = 0, differing = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            // The row is found in bytes through the pitch and then indexed in 32-bit pixels.
            const uint32_t p = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch)[x];
            const Rgba q = At(x, y);
            // The distance of a pixel is its largest difference in one channel, so errors in
            // several channels do not add up past the limit.
            const int d = std::max({ std::abs(q.r - static_cast<int>((p >> 16) & 0xFF)),
                std::abs(q.g - static_cast<int>((p >> 8) & 0xFF)), std::abs(q.b - static_cast<int>(p & 0xFF)) });
            worst = std::max(worst, d);
            differing += d > 0 ? 1 : 0;
        }
    EXPECT_LE(worst, 3) << differing << " pixels differ";
    // The painter goes before the renderer it draws with, and the renderer before the surface,
    // which its smart pointer frees at the end of the test.
    plain.reset();
    SDL_DestroyRenderer(renderer);
}

TEST_F(SdlPainterCullingTest, WhatACoverDoesNotReachStillShows)
{
    const DrawList list { Box({ 0, 0, 60, 60 }, Color::FromBytes(255, 0, 0)), Box({ 20, 20, 120, 100 }, Color::FromBytes(0, 0, 255)) };
    // Painted twice so that the pixels checked come from a frame with everything already prepared.
    Frame(list, false);
    Frame(list, false);
    // The blue box starts at (20, 20): (10, 10) is red alone, while (30, 30) lies in both boxes
    // and must be blue.
    EXPECT_GT(At(10, 10).r, 200);
    EXPECT_EQ(At(10, 10).b, 0);
    EXPECT_GT(At(30, 30).b, 200);
    EXPECT_EQ(At(30, 30).r, 0);
}

TEST_F(SdlPainterCullingTest, CornersOfAPanelShowWhatIsBelowThem)
{
    const DrawList list { Box({ 0, 0, 200, 200 }, Color::FromBytes(255, 0, 0)), Panel({ 20, 20, 120, 40 }) };
    Frame(list, false);
    Frame(list, false);
    // The panel starts at (20, 20) and its border is not scaled: (20, 20) is in the clear 2 x 2
    // corner, (23, 23) is past it but within the 4 pixel frame, and (60, 40) is in the middle.
    EXPECT_GT(At(20, 20).r, 200) << "the see-through corner";
    EXPECT_GT(At(23, 23).g, 150) << "the frame";
    EXPECT_GT(At(60, 40).b, 150) << "the middle";
}

} // namespace
} // namespace velmora::tests
