// Sprites without pixels: the shape and colour of their kind, and a name only where it helps.
#include "SdlTestSupport.h"

#include "platform/sdl/PlaceholderArt.h"
#include "platform/sdl/SdlPainter.h"

#include <ostream>
#include <string>

namespace velmora::tests {
namespace {

using platform::Color;
using platform::DrawCommand;
using platform::Rect;
using platform::TextTone;

DrawCommand Placeholder(const char* name, Rect rect, TextTone textOver = TextTone::None)
{
    DrawCommand command = Box(rect, Color::White());
    command.spriteName = name;
    command.textOver = textOver;
    return command;
}

class SdlPainterPlaceholderTest : public OffscreenTest {
protected:
    // Pixels of dark writing inside the area (every fill here is light; a name in the corner
    // is faded, and still darker than the fill's rim).
    int DarkIn(Rect area) const
    {
        int dark = 0;
        for (int y = static_cast<int>(area.y); y < static_cast<int>(area.y + area.h); ++y)
            for (int x = static_cast<int>(area.x); x < static_cast<int>(area.x + area.w); ++x)
                dark += At(x, y).r + At(x, y).g + At(x, y).b < 400;
        return dark;
    }
    // Bands of rows with dark writing in the area: one per line of a label.
    int LinesIn(Rect area) const
    {
        int lines = 0;
        bool inLine = false;
        for (int y = static_cast<int>(area.y); y < static_cast<int>(area.y + area.h); ++y) {
            const bool dark = DarkIn({ area.x, static_cast<float>(y), area.w, 1 }) > 0;
            lines += dark && !inLine;
            inLine = dark;
        }
        return lines;
    }
};

struct NameCase {
    const char* name;
    const char* sprite;
    Rect box;
    TextTone textOver;
    bool writeSpriteNames;
    Rect nameArea; // where its name would stand
    bool named;
};

void PrintTo(const NameCase& c, std::ostream* out) { *out << c.name; }

class SdlPainterPlaceholderName : public SdlPainterPlaceholderTest, public ::testing::WithParamInterface<NameCase> { };

TEST_P(SdlPainterPlaceholderName, IsWrittenOnlyOnABareIconUnlessEveryNameIsAskedFor)
{
    const NameCase& c = GetParam();
    mBackend->painter().SetWriteSpriteNames(c.writeSpriteNames);
    Draw({ Placeholder(c.sprite, c.box, c.textOver) });
    if (c.named)
        EXPECT_GT(DarkIn(c.nameArea), 20);
    else
        EXPECT_EQ(DarkIn(c.nameArea), 0);
}

const NameCase kNameCases[] = {
    { "BareIcon", "icon gem", { 40, 40, 120, 120 }, TextTone::None, false, { 70, 70, 60, 60 }, true },
    { "IconUnderItsText", "icon gem", { 40, 40, 120, 120 }, TextTone::Dark, false, { 70, 70, 60, 60 }, false },
    { "ButtonWithoutText", "button 01", { 10, 40, 180, 90 }, TextTone::None, false, { 22, 43, 156, 84 }, false },
    { "TabUnderItsText", "menu off", { 10, 40, 180, 120 }, TextTone::Dark, false, { 22, 43, 156, 114 }, false },
    { "PanelUnderItsText", "popup frame", { 10, 10, 180, 180 }, TextTone::Dark, false, { 22, 13, 156, 174 }, false },
    { "IconUnderTextForLayout", "icon gem", { 40, 40, 120, 120 }, TextTone::Dark, true, { 70, 70, 60, 60 }, true },
    // Wide boxes carry it in the top-left corner (the box runs past the 200-pixel surface).
    { "ButtonForLayout", "button 01", { 0, 40, 300, 90 }, TextTone::Dark, true, { 10, 44, 110, 14 }, true },
};

INSTANTIATE_TEST_SUITE_P(SdlPainter, SdlPainterPlaceholderName, ::testing::ValuesIn(kNameCases),
    [](const ::testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

TEST_F(SdlPainterPlaceholderTest, NameBreaksBetweenWordsOrIsLeftOutButIsNeverCutInsideOne)
{
    // On a small icon the name read "wallet to kenpock et" once: now each word stays whole.
    // The lines are counted down the middle of the disc, where each of them passes.
    const Rect middle { 85, 60, 30, 80 };
    Draw({ Placeholder("wallet tokenpocket", { 50, 50, 100, 100 }) });
    EXPECT_EQ(LinesIn(middle), 2);
    // Too wide for one line even in the smallest writing, it is broken after its underscores.
    Draw({ Placeholder("login_wallet_07", { 60, 60, 80, 80 }) });
    EXPECT_GT(DarkIn({ 85, 75, 30, 50 }), 20);
    // A word too long for the box even at the smallest size leaves the icon unnamed.
    Draw({ Placeholder("icon_supercalifragilisticexpialidocious", { 80, 80, 40, 40 }) });
    EXPECT_EQ(DarkIn({ 88, 88, 24, 24 }), 0);
}

TEST_F(SdlPainterPlaceholderTest, FrameIsHollowAndWhatLiesBelowShowsThrough)
{
    const Color red = Color::FromBytes(255, 0, 0);
    Draw({ Box({ 0, 0, 200, 200 }, red), Placeholder("tutorial frame", { 20, 20, 160, 160 }) });
    EXPECT_EQ(At(100, 100).r, 255) << "the middle of a frame covers nothing";
    EXPECT_EQ(At(100, 100).g, 0);
    const Color rim = platform::SdlPainter::PlaceholderColor("tutorial frame");
    EXPECT_NEAR(At(100, 21).g, rim.g * 255, 4) << "its outline is drawn";
}

TEST_F(SdlPainterPlaceholderTest, TabIsSquareBelowAndRoundOnTop)
{
    Draw({ Placeholder("tab off", { 20, 20, 160, 100 }) });
    EXPECT_TRUE(At(20, 20).r + At(20, 20).g + At(20, 20).b < 30) << "top corner rounded off";
    EXPECT_FALSE(At(20, 119).r + At(20, 119).g + At(20, 119).b < 30) << "bottom corner filled";
}

} // namespace
} // namespace velmora::tests
