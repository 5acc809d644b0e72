/*
 * Paints small draw lists offscreen and checks single pixels or counts of inked pixels against
 * positions worked out by hand. Draw runs a list through the backend and leaves the result in
 * mFrame, which At, InkIn and TotalInk read; tests that need their own painter or frame sequence
 * call BeginFrame, Paint, EndFrame and ReadPixels themselves. SdlPainterSpriteTest adds a PNG with
 * two sprites for stretching, tinting, filling, slicing and rotating. Other tests cover text
 * layout, font fallback, caching, placeholders and the clearing of a frame.
 */
#include "SdlTestSupport.h"

#include "platform/Log.h"
#include "platform/SpriteAtlas.h"
#include "platform/TempFolder.h"
#include "platform/sdl/SdlPainter.h"

#include <SDL_image.h>

#include <cstring>
#include <functional>

namespace velmora::tests {
namespace {

using platform::Color;
using platform::DrawCommand;
using platform::DrawList;
using platform::ImageFill;
using platform::Rect;
using platform::SdlPainter;
using platform::Sprite;
using platform::TextAnchor;
using platform::TextRun;

// Blending and scaling round, so colours are compared with a margin of a few steps out of 255.
bool Near(int value, int expected, int tolerance = 3) { return std::abs(value - expected) <= tolerance; }

class SdlPainterTest : public OffscreenTest {};

TEST_F(SdlPainterTest, PlainRectangleCoversExactlyItsPixels)
{
    Draw({ Box({ 50, 60, 40, 30 }, Color::FromBytes(255, 0, 0)) });
    struct Case {
        int x, y;
        // The box covers x 50 to 89 and y 60 to 89; the right and bottom edges, 90, are already
        // outside.
        bool inside;
    } cases[] = {
        { 50, 60, true }, { 89, 89, true }, { 70, 75, true }, // corners and middle
        { 49, 60, false }, { 90, 75, false }, { 70, 59, false }, { 70, 90, false },
    };
    for (const auto& c : cases) {
        const Rgba p = At(c.x, c.y);
        // Tests for pure red on both sides, so a half-covered edge pixel fails whichever way it is
        // expected.
        EXPECT_EQ(p.r == 255 && p.g == 0, c.inside) << c.x << "," << c.y;
    }
}

TEST_F(SdlPainterTest, LaterCommandsCoverEarlierOnes)
{
    Draw({ Box({ 0, 0, 100, 100 }, Color::FromBytes(255, 0, 0)), Box({ 25, 25, 50, 50 }, Color::FromBytes(0, 0, 255)) });
    EXPECT_EQ(At(50, 50).b, 255);
    EXPECT_EQ(At(50, 50).r, 0);
    EXPECT_EQ(At(10, 10).r, 255);
}

TEST_F(SdlPainterTest, TransparentAndEmptyCommandsPaintNothing)
{
    // Three ways to be invisible: a colour with alpha 0, a rectangle of width 0 and a text of size
    // 0.
    Draw({ Box({ 0, 0, 100, 100 }, Color::FromBytes(255, 0, 0, 0)), Box({ 0, 0, 0, 100 }, Color::White()),
        Label({ 0, 0, 200, 200 }, "invisible", 0) });
    EXPECT_EQ(TotalInk(), 0);
}

TEST_F(SdlPainterTest, TintAlphaBlendsOverWhatIsBelow)
{
    Draw({ Box({ 0, 0, 100, 100 }, Color::FromBytes(0, 0, 200)), Box({ 0, 0, 100, 100 }, Color::FromBytes(255, 0, 0, 128)) });
    // Alpha 128 is about 0.502: red gives 255 x 0.502 = 128 and the blue below keeps 200 x 0.498 =
    // 100.
    const Rgba p = At(50, 50);
    EXPECT_TRUE(Near(p.r, 128)) << p.r;
    EXPECT_TRUE(Near(p.b, 100)) << p.b;
}

TEST_F(SdlPainterTest, ClippedCommandsStayInsideTheirClip)
{
    // Both commands are far larger than their clips, and the clips do not touch, so ink can be
    // assigned to one or the other by its position.
    DrawCommand box = Box({ 0, 0, 200, 200 }, Color::White());
    box.clipped = true;
    box.clip = { 40, 50, 30, 20 };
    DrawCommand text = Label({ 0, 0, 200, 200 }, "WWWWWWWW", 40);
    text.clipped = true;
    text.clip = { 100, 0, 20, 200 };
    Draw({ box, text });
    // The white box fills its clip exactly, 600 pixels; the sums below cover the columns and rows
    // around both clips and must stay empty.
    EXPECT_EQ(InkIn(40, 50, 70, 70), 30 * 20);
    EXPECT_EQ(InkIn(0, 0, 40, 200) + InkIn(70, 0, 100, 200) + InkIn(120, 0, 200, 200), 0);
    EXPECT_EQ(InkIn(40, 0, 70, 50) + InkIn(40, 70, 70, 200), 0);
    EXPECT_GT(InkIn(100, 0, 120, 200), 0);

    // A clip that leaves nothing paints nothing (and clears nothing either).
    box.clip = { 40, 50, 0, 20 };
    Draw({ box });
    EXPECT_EQ(TotalInk(), 0);
}

TEST_F(SdlPainterTest, TextInkStaysInsideItsRectangleForEveryAlignment)
{
    const Rect area { 20, 40, 160, 120 };
    // Relies on the anchors being numbered row by row from 0, with LowerRight the last, which the
    // division by 3 below uses as well.
    for (int a = 0; a <= static_cast<int>(TextAnchor::LowerRight); ++a) {
        const auto anchor = static_cast<TextAnchor>(a);
        Draw({ Label(area, "Gold 120", 20, anchor) });
        const int inside = InkIn(20, 40, 180, 160);
        EXPECT_GT(inside, 20) << "anchor " << a;
        // Equal counts inside the rectangle and on the whole surface mean that no ink lies
        // outside.
        EXPECT_EQ(TotalInk(), inside) << "anchor " << a;
        // The middle of the ink lies in the third of the rectangle the anchor names.
        long sumX = 0, sumY = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (Inked(x, y))
                    sumX += x, sumY += y;
        const int column = a % 3, row = a / 3;
        // The average position of the ink. For anchor 5, column 2 and row 1, x must lie in 126 to
        // 179 and y in 80 to 119. The EXPECT above does not stop the test, so the division relies
        // on some ink being there.
        const long cx = sumX / inside, cy = sumY / inside;
        EXPECT_TRUE(cx >= 20 + column * 160 / 3 && cx < 20 + (column + 1) * 160 / 3) << "anchor " << a << " x " << cx;
        EXPECT_TRUE(cy >= 40 + row * 40 && cy < 40 + (row + 1) * 40) << "anchor " << a << " y " << cy;
    }
}

TEST_F(SdlPainterTest, WrappedTextBreaksIntoLinesWithinTheWidth)
{
    DrawCommand text = Label({ 50, 0, 100, 200 }, "many words that will not fit on one line", 16, TextAnchor::UpperLeft);
    Draw({ text });
    EXPECT_EQ(InkIn(0, 0, 50, 200) + InkIn(150, 0, 200, 200), 0);
    int inkedRows = 0;
    // Counts rows that hold any ink within the width, a measure that needs no exact line height.
    for (int y = 0; y < 200; ++y)
        inkedRows += InkIn(50, y, 150, y + 1) > 0 ? 1 : 0;
    EXPECT_GT(inkedRows, 3 * 12); // at least four lines of ~12 inked rows

    // Without wrapping the text stays on one line, so it runs out on the right and leaves the rows
    // from 30 on empty.
    text.wrap = false;
    Draw({ text });
    EXPECT_GT(InkIn(150, 0, 200, 200), 0); // one long line runs past the rectangle
    EXPECT_EQ(InkIn(0, 30, 200, 200), 0);
}

TEST_F(SdlPainterTest, ExplicitLineBreaksStartNewLines)
{
    Draw({ Label({ 0, 0, 200, 200 }, "A", 20, TextAnchor::UpperLeft) });
    const int one = TotalInk();
    Draw({ Label({ 0, 0, 200, 200 }, "A\nA\nA", 20, TextAnchor::UpperLeft) });
    // Three equal lines have exactly three times the ink of one, which also shows that lines
    // neither overlap nor get cut.
    EXPECT_EQ(TotalInk(), 3 * one);
    EXPECT_GT(InkIn(0, 45, 200, 200), 0);
}

TEST_F(SdlPainterTest, RunsKeepTheirOwnColours)
{
    // Created with an empty text only for its settings; the runs are replaced in the next line.
    DrawCommand text = Label({ 0, 0, 200, 100 }, "", 30, TextAnchor::MiddleLeft);
    text.runs = { TextRun { "HHH", Color::FromBytes(255, 0, 0) }, TextRun { "HHH", Color::FromBytes(0, 255, 0) } };
    Draw({ text });
    int red = 0, green = 0, redRight = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) {
            const Rgba p = At(x, y);
            // Each comparison adds 0 or 1, and the thresholds leave out the blended edges of the
            // letters.
            red += p.r > 200 && p.g < 50;
            green += p.g > 200 && p.r < 50;
            redRight += (p.r > 200 && p.g < 50 && x > 100);
        }
    EXPECT_GT(red, 50);
    EXPECT_GT(green, 50);
    // The runs are equally wide and start at the left, so red beyond the middle would mean that
    // the order or the colours got mixed up.
    EXPECT_EQ(redRight, 0);
}

TEST_F(SdlPainterTest, TextRunColoursAreNotTintedTwice)
{
    // The UI folds the command's colour into the runs; painting must not apply it again.
    const Color grey = Color::FromBytes(128, 128, 128, 255);
    DrawCommand text = Label({ 0, 0, 200, 100 }, "HHHH", 40);
    // Both the run and the command are grey: applied once the brightest pixel is 128, applied
    // twice it would be about 128 x 128 / 255 = 64.
    text.runs[0].color = grey;
    text.color = grey;
    Draw({ text });
    int brightest = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x)
            brightest = std::max(brightest, At(x, y).r);
    EXPECT_TRUE(Near(brightest, 128)) << brightest;
}

TEST_F(SdlPainterTest, ChineseAndKoreanUseTheFallbackFace)
{
    // Without the fallback face the characters come out as the primary face's
    // missing-glyph boxes: a different picture.
    for (const char* text : { "\xe4\xb8\xad\xe6\x96\x87", "\xed\x95\x9c\xea\xb8\x80" }) {
        Draw({ Label({ 0, 0, 200, 200 }, text, 40) });
        // Moved out of mFrame, because the second picture is stored there and would replace it.
        const auto withFallback = std::move(mFrame);
        {
            platform::LogCapture log;
            auto primaryOnly = platform::SdlFonts::FindFile(platform::SdlFonts::DefaultFolders(), "DejaVuSans.ttf");
            ASSERT_TRUE(primaryOnly);
            // A second painter on the same renderer whose fonts come from the folder of the
            // primary face alone. The comparison needs that folder to be without the fallback
            // face.
            SdlPainter painter(mBackend->renderer(),
                std::make_unique<platform::SdlFonts>(std::vector { primaryOnly->parent_path() }));
            mBackend->BeginFrame();
            painter.Paint({ Label({ 0, 0, 200, 200 }, text, 40) });
            mFrame = mBackend->ReadPixels();
        }
        // Guards the comparison: an empty second frame would also differ from the first, without
        // proving anything about glyphs.
        EXPECT_GT(TotalInk(), 0);
        // Both frames are read from the same backend and so have the same layout, which allows
        // comparing the pixel memory in one go.
        const auto size = static_cast<size_t>(mFrame->pitch) * mFrame->h;
        EXPECT_NE(std::memcmp(withFallback->pixels, mFrame->pixels, size), 0) << text;
    }
}

TEST_F(SdlPainterTest, MissingFontsAreReportedOnceAndTextsStillDraw)
{
    TempFolder empty;
    platform::LogCapture log;
    auto primary = platform::SdlFonts::FindFile(platform::SdlFonts::DefaultFolders(), "DejaVuSans.ttf");
    ASSERT_TRUE(primary);
    {
        SdlPainter painter(mBackend->renderer(), std::make_unique<platform::SdlFonts>(std::vector { primary->parent_path() }));
        for (int frame = 0; frame < 5; ++frame) {
            mBackend->BeginFrame();
            // The frame number changes the text each time, so a cached rendering cannot hide a
            // repeated report of the missing face.
            painter.Paint({ Label({ 0, 0, 200, 200 }, "Hero \xe4\xb8\xad " + std::to_string(frame), 20) });
            painter.EndFrame();
        }
        mFrame = mBackend->ReadPixels();
        EXPECT_GT(TotalInk(), 0);
    }
    EXPECT_EQ(log.Count("wqy-microhei.ttc"), 1);

    // With no font at all: one error, nothing drawn, nothing broken.
    log.Clear();
    SdlPainter painter(mBackend->renderer(), std::make_unique<platform::SdlFonts>(std::vector { empty.Path() }));
    mBackend->BeginFrame();
    painter.Paint({ Label({ 0, 0, 200, 200 }, "Hero", 20), Box({ 0, 0, 10, 10 }, Color::White()) });
    mFrame = mBackend->ReadPixels();
    // The 10 x 10 box accounts for all 100 pixels: the text adds nothing, and commands after it
    // are still painted.
    EXPECT_EQ(TotalInk(), 100);
    EXPECT_EQ(log.Count("no usable font"), 1);
}

TEST_F(SdlPainterTest, MalformedUtf8StillDraws)
{
    // The byte ff never occurs in UTF-8, and c3 opens a two-byte character but is followed by a
    // space.
    Draw({ Label({ 0, 0, 200, 200 }, std::string("ok \xff\xc3 ok"), 20) });
    EXPECT_GT(TotalInk(), 0);
}

TEST_F(SdlPainterTest, UnchangedTextIsRenderedOnceAndUnusedTextsAreFreed)
{
    const auto& texts = mBackend->painter().Texts();
    // The count runs on from whatever the painter did before, so the test compares differences.
    const uint64_t before = texts.RenderCount();
    for (int frame = 0; frame < 10; ++frame) {
        mBackend->BeginFrame();
        mBackend->Paint({ Label({ 0, 0, 200, 100 }, "Level 12", 20), Label({ 0, 100, 200, 100 }, "Level 12", 20) });
        mBackend->EndFrame();
    }
    // Twenty labels over ten frames at two positions cost one rendering, so the position does not
    // matter for reuse.
    EXPECT_EQ(texts.RenderCount() - before, 1u);

    DrawCommand recoloured = Label({ 0, 0, 200, 100 }, "Level 12", 20);
    // Another run colour needs a rendering of its own, while the white one stays in the cache for
    // now: two entries.
    recoloured.runs[0].color = Color::FromBytes(255, 255, 0);
    mBackend->Paint({ recoloured });
    EXPECT_EQ(texts.RenderCount() - before, 2u);
    EXPECT_EQ(texts.Size(), 2u);

    // Keeps painting the yellow text so that it counts as used, while the white one goes unseen
    // for one frame more than the limit and is freed.
    for (uint64_t frame = 0; frame <= platform::SdlTextCache::kEvictAfterFrames; ++frame) {
        mBackend->Paint({ recoloured });
        mBackend->EndFrame();
    }
    EXPECT_EQ(texts.Size(), 1u);
}

// Sprites from a real atlas image: a 16 x 16 picture whose left half is red, right half
// blue, with a green frame of 4 pixels around a second sprite below it.
class SdlPainterSpriteTest : public SdlPainterTest {
protected:
    void SetUp() override
    {
        SdlPainterTest::SetUp();
        SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, 16, 32, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(image, nullptr);
        SDL_FillRect(image, nullptr, SDL_MapRGBA(image->format, 0, 0, 0, 0));
        // The framed sprite takes rows 16 to 31; its inner square starts at 16 + 4 = 20, leaving 4
        // pixels of green on each side.
        const SDL_Rect left { 0, 0, 8, 16 }, right { 8, 0, 8, 16 }, frame { 0, 16, 16, 16 }, inner { 4, 20, 8, 8 };
        SDL_FillRect(image, &left, SDL_MapRGBA(image->format, 255, 0, 0, 255));
        SDL_FillRect(image, &right, SDL_MapRGBA(image->format, 0, 0, 255, 255));
        SDL_FillRect(image, &frame, SDL_MapRGBA(image->format, 0, 255, 0, 255));
        SDL_FillRect(image, &inner, SDL_MapRGBA(image->format, 255, 0, 0, 255));
        mFile = mFolder.Path() / "ui.png";
        ASSERT_EQ(IMG_SavePNG(image, mFile.string().c_str()), 0);
        SDL_FreeSurface(image);

        mHalves = Sprite { "halves", { 0, 0, 16, 16 }, {}, nullptr, mFile };
        mFramed = Sprite { "framed", { 0, 16, 16, 16 }, { 4, 4, 4, 4 }, nullptr, mFile };
    }

    // Keeps the address of the sprite, so pass one that outlives the drawing. White leaves its
    // pixels untinted.
    DrawCommand Image(const Sprite& sprite, Rect rect)
    {
        DrawCommand command = Box(rect, Color::White());
        command.sprite = &sprite;
        command.spriteName = sprite.name;
        return command;
    }

    TempFolder mFolder;
    std::filesystem::path mFile;
    Sprite mHalves;
    Sprite mFramed;
};

bool IsRed(Rgba p) { return p.r > 200 && p.g < 50 && p.b < 50; }
bool IsBlue(Rgba p) { return p.b > 200 && p.r < 50 && p.g < 50; }
bool IsGreen(Rgba p) { return p.g > 200 && p.r < 50 && p.b < 50; }
bool IsBlack(Rgba p) { return p.r + p.g + p.b < 10; }

TEST_F(SdlPainterSpriteTest, SpriteIsStretchedOverItsRectangle)
{
    // The 16 pixels become 200, so the change from red to blue falls at x = 100; row 150 is below
    // the rectangle.
    Draw({ Image(mHalves, { 0, 0, 200, 100 }) });
    EXPECT_TRUE(IsRed(At(10, 50)));
    EXPECT_TRUE(IsRed(At(90, 50)));
    EXPECT_TRUE(IsBlue(At(110, 50)));
    EXPECT_TRUE(IsBlue(At(190, 99)));
    EXPECT_TRUE(IsBlack(At(100, 150)));
}

TEST_F(SdlPainterSpriteTest, SpriteTintMultipliesItsPixels)
{
    DrawCommand image = Image(mHalves, { 0, 0, 200, 100 });
    // The tint halves red, 255 x 128 / 255 = 128, and leaves blue at full strength, so only the
    // left half changes.
    image.color = Color::FromBytes(128, 255, 255, 255);
    Draw({ image });
    EXPECT_TRUE(Near(At(50, 50).r, 128));
    EXPECT_TRUE(IsBlue(At(150, 50)));
}

TEST_F(SdlPainterSpriteTest, LinearFillsRevealPartOfTheSprite)
{
    struct Case {
        const char* name;
        ImageFill fill;
        bool fromEnd;
        std::function<bool(int x, int y)> painted; // within the 200 x 200 rectangle
    } cases[] = {
        { "left half", ImageFill::Horizontal, false, [](int x, int) { return x < 100; } },
        { "right half", ImageFill::Horizontal, true, [](int x, int) { return x >= 100; } },
        { "bottom half", ImageFill::Vertical, false, [](int, int y) { return y >= 100; } },
        { "top half", ImageFill::Vertical, true, [](int, int y) { return y < 100; } },
    };
    // Runs the four linear fills at one half. By default a fill starts at the left or at the
    // bottom; fillFromEnd starts it at the opposite side.
    for (const auto& c : cases) {
        DrawCommand image = Image(mHalves, { 0, 0, 200, 200 });
        image.fill = c.fill;
        image.fillFromEnd = c.fromEnd;
        image.fillAmount = 0.5f;
        Draw({ image });
        // Samples every tenth pixel starting at 5, so the points nearest the edge of the fill are
        // 95 and 105 and rounding at 100 cannot matter.
        for (int y = 5; y < 200; y += 10) {
            for (int x = 5; x < 200; x += 10) {
                ASSERT_EQ(!IsBlack(At(x, y)), c.painted(x, y)) << c.name << " at " << x << "," << y;
            }
        }
        // The revealed part keeps its own pixels instead of squeezing the whole picture.
        if (c.fill == ImageFill::Horizontal) {
            // If the whole sprite were squeezed into the left half, its colours would change at 50
            // and x = 95 would be blue; likewise 105 would be red on the right.
            EXPECT_TRUE(c.fromEnd ? IsBlue(At(105, 50)) : IsRed(At(95, 50))) << c.name;
        }
    }
}

TEST_F(SdlPainterSpriteTest, RadialFillSweepsClockwiseFromTheTop)
{
    DrawCommand image = Image(mHalves, { 0, 0, 200, 200 });
    image.fill = ImageFill::Radial360;
    // A quarter turn, 90 degrees clockwise from straight up, uncovers the top right quarter, which
    // belongs to the blue half.
    image.fillAmount = 0.25f;
    Draw({ image });
    EXPECT_TRUE(IsBlue(At(150, 50)));  // the top-right quarter
    EXPECT_TRUE(IsBlack(At(50, 50)));  // not the top-left one
    EXPECT_TRUE(IsBlack(At(150, 150)));

    // From the end the same quarter is swept anticlockwise and uncovers the top left.
    image.fillFromEnd = true;
    Draw({ image });
    EXPECT_TRUE(IsRed(At(50, 50)));
    EXPECT_TRUE(IsBlack(At(150, 50)));

    // 0.6 of a turn is 216 degrees. The point (60, 190) lies at about 204 degrees and is painted;
    // (20, 100) lies at 270 and is not.
    image.fillAmount = 0.6f;
    image.fillFromEnd = false;
    Draw({ image });
    EXPECT_TRUE(IsBlue(At(150, 150)));
    EXPECT_TRUE(IsRed(At(60, 190))); // just past half way, below the centre on the left
    EXPECT_TRUE(IsBlack(At(20, 100)));
}

TEST_F(SdlPainterSpriteTest, SlicedSpriteKeepsItsBorderWidth)
{
    DrawCommand image = Image(mFramed, { 20, 20, 160, 100 });
    // Slicing keeps the 4 pixel border: green covers x 20 to 23 and, at the bottom, y 116 to 119,
    // and the red middle takes up the rest.
    image.sliced = true;
    Draw({ image });
    EXPECT_TRUE(IsGreen(At(21, 70)));   // the left border, 4 pixels wide
    EXPECT_TRUE(IsGreen(At(23, 70)));
    EXPECT_TRUE(IsRed(At(25, 70)));     // not stretched with the rectangle
    EXPECT_TRUE(IsGreen(At(100, 117)));
    EXPECT_TRUE(IsRed(At(100, 110)));

    // Stretched as a whole, 16 pixels become 160, so the border grows from 4 to 40 and reaches x =
    // 60.
    image.sliced = false; // stretched: the border grows to a quarter of the width
    Draw({ image });
    EXPECT_TRUE(IsGreen(At(50, 70)));
}

TEST_F(SdlPainterSpriteTest, RotationTurnsAboutThePivot)
{
    DrawCommand bar = Box({ 50, 90, 100, 20 }, Color::White());
    // The bar's centre is (100, 100), so after the turn it covers x 90 to 110 and y 50 to 150.
    bar.rotation = 90; // clockwise about the centre: now upright
    Draw({ bar });
    EXPECT_FALSE(IsBlack(At(100, 55)));
    EXPECT_TRUE(IsBlack(At(60, 100)));

    // Turning about (50, 90) swings the bar down and to the left of that point: x 30 to 50, y 90
    // to 190.
    bar.pivot = { 0, 0 }; // the top-left corner
    Draw({ bar });
    EXPECT_FALSE(IsBlack(At(40, 170)));
    EXPECT_TRUE(IsBlack(At(120, 100)));

    DrawCommand image = Image(mHalves, { 50, 50, 100, 100 });
    // Half a turn swaps the sides: blue is now on the left and red on the right.
    image.rotation = 180;
    Draw({ image });
    EXPECT_TRUE(IsBlue(At(60, 100)));
    EXPECT_TRUE(IsRed(At(140, 100)));
}

TEST_F(SdlPainterSpriteTest, SpriteWithoutPixelsShowsANamedPlaceholder)
{
    // The sprite is complete apart from its file, which is never written to the temporary folder.
    Sprite missing { "icon_gem", { 0, 0, 16, 16 }, {}, nullptr, mFolder.Path() / "absent.png" };
    platform::LogCapture log;
    struct Case {
        const char* name;
        DrawCommand command;
    } cases[] = {
        { "atlas without its image", Image(missing, { 20, 20, 160, 80 }) },
        { "named sprite not found", Box({ 20, 20, 160, 80 }, Color::White()) },
    };
    // This command has a name but no sprite, and must look the same as the sprite whose image is
    // missing.
    cases[1].command.spriteName = "icon_gem";
    const Color expected = SdlPainter::PlaceholderColor("icon_gem");
    for (auto& c : cases) {
        Draw({ c.command });
        // Near the top of the box, away from the writing, so the plain fill colour is read.
        const Rgba inside = At(100, 30);
        EXPECT_TRUE(Near(inside.r, static_cast<int>(expected.r * 255), 4)) << c.name;
        EXPECT_TRUE(Near(inside.g, static_cast<int>(expected.g * 255), 4)) << c.name;
        EXPECT_TRUE(Near(inside.b, static_cast<int>(expected.b * 255), 4)) << c.name;
        EXPECT_TRUE(IsBlack(At(10, 60))) << c.name;
        EXPECT_TRUE(IsBlack(At(24, 24))) << c.name; // an icon is a pill: its ends are round
        // A bare icon carries its name, in dark letters.
        int dark = 0;
        // The letters are dark on a light fill, so a low sum of the three channels counts as
        // writing.
        for (int y = 40; y < 80; ++y)
            for (int x = 40; x < 160; ++x)
                dark += At(x, y).r + At(x, y).g + At(x, y).b < 200;
        EXPECT_GT(dark, 20) << c.name;
    }
    // Drawn again and again, the missing image is reported once.
    for (int i = 0; i < 3; ++i)
        Draw({ cases[0].command });
    // The same missing file was drawn in the loop above and three times more, yet one message is
    // logged.
    EXPECT_EQ(log.Count("absent.png"), 1);

    // The command's tint colours the placeholder too.
    cases[1].command.color = Color::FromBytes(255, 0, 0);
    // A pure red tint multiplies green and blue by 0, leaving the red part of the placeholder's
    // own colour.
    Draw({ cases[1].command });
    EXPECT_LT(At(100, 30).g + At(100, 30).b, 10);
    EXPECT_GT(At(100, 30).r, 100);
}

TEST_F(SdlPainterSpriteTest, PlaceholderShowsItsFillAmount)
{
    DrawCommand bar = Box({ 0, 50, 200, 40 }, Color::White());
    bar.spriteName = "hp_bar";
    bar.fill = ImageFill::Horizontal;
    // 0.3 of 200 pixels is 60: x = 30 lies in the filled part, x = 100 beyond it.
    bar.fillAmount = 0.3f;
    Draw({ bar });
    EXPECT_FALSE(IsBlack(At(30, 70)));
    EXPECT_TRUE(IsBlack(At(100, 70)));
}

TEST_F(SdlPainterSpriteTest, FigureIsALabelledPlaceholder)
{
    DrawCommand figure = Box({ 20, 20, 160, 160 }, Color::White());
    figure.kind = DrawCommand::Kind::Figure;
    figure.skeleton = "knight";
    figure.skin = "gold";
    figure.animation = "idle";
    Draw({ figure });
    // The colour is chosen by the skeleton's name, not by the skin or the animation.
    const Color expected = SdlPainter::PlaceholderColor("knight");
    EXPECT_TRUE(Near(At(30, 30).g, static_cast<int>(expected.g * 255), 4));
    int darkRows = 0;
    // Counts rows with at least one dark pixel between x 40 and 159; the inner loop stops at the
    // first one.
    for (int y = 20; y < 180; ++y) {
        bool dark = false;
        for (int x = 40; x < 160 && !dark; ++x)
            dark = At(x, y).r + At(x, y).g + At(x, y).b < 200;
        darkRows += dark;
    }
    EXPECT_GT(darkRows, 30); // three lines of writing
}

} // namespace
} // namespace velmora::tests

namespace velmora::tests {
namespace {

// A screen-wide rectangle lets the painter skip what lies below it and the frame skip its
// clear; anything that lets the layer below show through must not.
TEST_F(SdlPainterTest, OnlyAnOpaqueScreenWideRectangleHidesWhatIsBelowIt)
{
    struct Case {
        const char* label;
        DrawCommand top;
        bool redShows; // the red corner box below stays visible (alone or blended)
    };
    auto cover = [](auto change) {
        // Reaches 5 pixels past each edge of the surface, so it covers the screen without an exact
        // fit.
        DrawCommand c = Box({ -5, -5, kWidth + 10, kHeight + 10 }, Color::FromBytes(0, 0, 255));
        change(c);
        return c;
    };
    // The altered covers leave red in different ways: the clip starts at x = 50, the turned square
    // misses the screen's corners, the shifted one leaves column 0 free, and the half fill takes
    // up the lower rows.
    const Case cases[] = {
        { "opaque", cover([](DrawCommand&) {}), false },
        { "translucent", cover([](DrawCommand& c) { c.color.a = 0.5f; }), true },
        { "clipped", cover([](DrawCommand& c) { c.clipped = true, c.clip = { 50, 0, 150, 200 }; }), true },
        { "rotated", cover([](DrawCommand& c) { c.rect = { 0, 0, kWidth, kHeight }, c.rotation = 45; }), true },
        { "short of the edge", cover([](DrawCommand& c) { c.rect = { 1, 0, kWidth, kHeight }; }), true },
        { "filled halfway", cover([](DrawCommand& c) { c.fill = ImageFill::Vertical, c.fillAmount = 0.5f; }), true },
    };
    for (const Case& c : cases) {
        const DrawList list { Box({ 0, 0, 20, 20 }, Color::FromBytes(255, 0, 0)), c.top };
        mBackend->BeginFrame(Color::White());
        // PaintFrame is called instead of Paint because it also decides whether the frame needs
        // clearing. Starting from white makes a missing clear visible.
        mBackend->PaintFrame(list);
        mFrame = mBackend->ReadPixels();
        ASSERT_NE(mFrame, nullptr);
        int red = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x)
                red += At(x, y).r > 100 ? 1 : 0;
        EXPECT_EQ(red > 0, c.redShows) << c.label;
        // Whatever the clear did not reach would still be white.
        EXPECT_FALSE(At(199, 199).r == 255 && At(199, 199).g == 255) << c.label;
    }
}

TEST_F(SdlPainterTest, FrameIsClearedUnlessTheListCoversIt)
{
    mBackend->BeginFrame(Color::White());
    mBackend->PaintFrame({ Box({ 0, 0, 100, 200 }, Color::FromBytes(0, 255, 0)) });
    mFrame = mBackend->ReadPixels();
    EXPECT_EQ(At(50, 50).g, 255);
    // The left half gives 100 x 200 inked pixels; more would mean that the white of BeginFrame was
    // left standing on the right.
    EXPECT_EQ(TotalInk(), 100 * 200) << "the right half is cleared to black";

    // Painted over the previous frame without a BeginFrame: the blue rectangle covers the screen
    // by itself, and the green one must still appear on top of it.
    mBackend->PaintFrame({ Box({ 0, 0, kWidth, kHeight }, Color::FromBytes(0, 0, 255)),
        Box({ 0, 0, 100, 200 }, Color::FromBytes(0, 255, 0)) });
    mFrame = mBackend->ReadPixels();
    EXPECT_EQ(At(50, 50).g, 255);
    EXPECT_EQ(At(150, 50).b, 255);
}

} // namespace
} // namespace velmora::tests
