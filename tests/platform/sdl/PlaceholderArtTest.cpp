/*
 * Checks how a placeholder picture is derived from nothing but a sprite's name and the tone of the
 * text over it. KindOf sorts the name into a kind, ColorOf turns name and tone into a fill, and
 * ShapeOf with Pixel gives the coverage and shade of each point of the kind's outline. The tests
 * call these static functions directly, without a window or a fixture, and compare colours by hue
 * and by brightest channel rather than by exact values.
 */
#include "platform/sdl/PlaceholderArt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace velmora::tests {
namespace {

using platform::Color;
using platform::PlaceholderArt;
using platform::TextTone;
using Kind = PlaceholderArt::Kind;

// The largest channel, which is the value in HSV terms. A saturated blue therefore counts as
// bright, although its average is low.
float Brightest(Color c) { return std::max({ c.r, c.g, c.b }); }

// The hue of a colour in degrees.
float Hue(Color c)
{
    const float top = Brightest(c), bottom = std::min({ c.r, c.g, c.b }), span = top - bottom;
    // Grey has no hue, and the return also keeps the divisions below from dividing by zero.
    if (span <= 0)
        return 0;
    // The strongest channel picks the sector of the colour wheel and the other two place the hue
    // within it. For (0.2, 0.4, 0.8) blue is on top and the span is 0.6, so (0.2 - 0.4) / 0.6 + 4
    // is about 3.67, which times 60 gives 220 degrees.
    float hue = top == c.r ? std::fmod((c.g - c.b) / span, 6.0f) : top == c.g ? (c.b - c.r) / span + 2 : (c.r - c.g) / span + 4;
    hue *= 60;
    // With red on top and more blue than green the result is negative: (1, 0, 0.5) gives -30,
    // which wraps to 330.
    return hue < 0 ? hue + 360 : hue;
}

TEST(PlaceholderArt, KindComesFromTheWordsOfTheSpritesName)
{
    // Many names hold words of several kinds, so the table also fixes which word wins: "menu off"
    // is a tab but "menu bar" a panel, "check box" is a button but "icon_box_type01" an icon. A
    // name of digits alone is an icon, and an empty one is a panel.
    struct Case {
        const char* name;
        Kind kind;
    } cases[] = {
        // Names of the game's own atlases.
        { "button 01", Kind::Button }, { "button plus", Kind::Button }, { "switch off", Kind::Button },
        { "check box", Kind::Button }, { "btn_close", Kind::Button },
        { "tab on", Kind::Tab }, { "menu off", Kind::Tab },
        { "popup frame", Kind::Panel }, { "top bar", Kind::Panel }, { "menu bar", Kind::Panel },
        { "round box", Kind::Panel }, { "event banner", Kind::Panel }, { "splash logo", Kind::Panel }, { "", Kind::Panel },
        { "icon crystal", Kind::Icon }, { "bgm_on_icon", Kind::Icon }, { "login_wallet_07", Kind::Icon },
        { "wallet tokenpocket", Kind::Icon }, { "red dot", Kind::Icon }, { "check mark", Kind::Icon },
        { "crystal_pack_3", Kind::Icon }, { "301001", Kind::Icon }, { "icon_box_type01", Kind::Icon },
        { "arrow left", Kind::Icon }, { "loading_04", Kind::Icon },
        { "tutorial frame", Kind::Frame }, { "item_frame_normal", Kind::Frame },
        { "bar fill", Kind::Gauge }, { "bar back", Kind::Gauge }, { "hp_bar", Kind::Gauge },
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlaceholderArt::KindOf(c.name), c.kind) << c.name;
}

TEST(PlaceholderArt, EachKindHasItsOwnColourFamily)
{
    // Sample names per kind; the hues of one kind stay within its family, apart from the others.
    struct Family {
        const char* names[3];
        // Bounds in degrees. The closest families, gauge and panel, lie 8 degrees apart, so they
        // stay separate even with the one degree of tolerance allowed on each side below.
        float from, to;
    } families[] = {
        { { "button 01", "button 02", "btn_ok" }, 195, 235 },
        { { "tab on", "tab off", "menu off" }, 262, 298 },
        { { "popup frame", "top bar", "round box" }, 28, 52 },
        { { "icon crystal", "icon eos", "301001" }, 150, 185 },
        { { "tutorial frame", "item_frame_normal", "border" }, 95, 130 },
        { { "bar fill", "hp_bar", "gauge" }, 0, 20 },
    };
    for (const auto& family : families)
        for (const char* name : family.names)
            for (TextTone tone : { TextTone::None, TextTone::Dark, TextTone::Light }) {
                const Color c = PlaceholderArt::ColorOf(name, tone);
                EXPECT_GE(Hue(c), family.from - 1) << name;
                // A gauge that slips just below 0 degrees comes back from Hue as almost 360 and
                // fails here, not at the lower bound.
                EXPECT_LE(Hue(c), family.to + 1) << name;
                EXPECT_EQ(c.a, 1.0f);
                EXPECT_EQ(c, PlaceholderArt::ColorOf(name, tone)) << "the same in every run: " << name;
            }
}

TEST(PlaceholderArt, ToneKeepsTheTextsOverItReadable)
{
    for (const char* name : { "button 02", "tab off", "top bar", "icon crystal", "popup frame" }) {
        const Color underDark = PlaceholderArt::ColorOf(name, TextTone::Dark);
        const Color underLight = PlaceholderArt::ColorOf(name, TextTone::Light);
        EXPECT_GE(Brightest(underDark), 0.8f) << name << ": dark writing on a light fill";
        EXPECT_LE(Brightest(underLight), 0.5f) << name << ": white writing on a dark fill";
        EXPECT_EQ(PlaceholderArt::ColorOf(name, TextTone::None), underDark) << name << ": a bare one is light";
        // Its own name is written in the opposite tone.
        EXPECT_LT(Brightest(PlaceholderArt::LabelColorOn(underDark)), 0.3f) << name;
        EXPECT_GT(Brightest(PlaceholderArt::LabelColorOn(underLight)), 0.9f) << name;
    }
    // Without a tone the other names above come out light; a gauge's back is the exception,
    // because it has to contrast with its fill.
    EXPECT_LE(Brightest(PlaceholderArt::ColorOf("bar back", TextTone::None)), 0.5f) << "a gauge's trough is dark";
    EXPECT_GE(Brightest(PlaceholderArt::ColorOf("bar fill", TextTone::None)), 0.8f) << "its fill is light";
}

TEST(PlaceholderArt, ChosenLookStandsOutFromThePlainOne)
{
    for (TextTone tone : { TextTone::Dark, TextTone::Light }) {
        const Color on = PlaceholderArt::ColorOf("menu on", tone), off = PlaceholderArt::ColorOf("menu off", tone);
        const float difference = std::fabs(on.r - off.r) + std::fabs(on.g - off.g) + std::fabs(on.b - off.b);
        // The sum runs over three channels, so 0.25 is about 0.08 in each, or some 21 steps of
        // 255.
        EXPECT_GT(difference, 0.25f) << static_cast<int>(tone);
    }
}

TEST(PlaceholderArt, ShapesAreWhatTheirKindsLookLike)
{
    // Pixel hands back coverage and shade through its last two arguments; the outline checks need
    // only the first.
    auto coverageAt = [](Kind kind, int x, int y) {
        float coverage = 0, shade = 0;
        PlaceholderArt::Pixel(PlaceholderArt::ShapeOf(kind), x, y, coverage, shade);
        return coverage;
    };
    for (Kind kind : { Kind::Button, Kind::Tab, Kind::Panel, Kind::Icon, Kind::Frame, Kind::Gauge }) {
        const auto& shape = PlaceholderArt::ShapeOf(kind);
        // Row 0 is the top, so the last row is the bottom edge.
        const int last = shape.size - 1, middle = shape.size / 2;
        EXPECT_EQ(coverageAt(kind, 0, 0), 0.0f) << static_cast<int>(kind) << ": the top corners are round";
        EXPECT_EQ(coverageAt(kind, middle, 0), 1.0f) << static_cast<int>(kind);
        const bool hollow = kind == Kind::Frame;
        EXPECT_EQ(coverageAt(kind, middle, middle), hollow ? 0.0f : 1.0f) << static_cast<int>(kind);
        // Tabs are round at the top only; their bottom corners are filled.
        const bool squareBottom = kind == Kind::Tab;
        EXPECT_EQ(coverageAt(kind, 0, last), squareBottom ? 1.0f : 0.0f) << static_cast<int>(kind);
    }
    // A button's bottom edge is darker than its face; a panel has none.
    float coverage = 0, face = 0, edge = 0;
    const auto& button = PlaceholderArt::ShapeOf(Kind::Button);
    PlaceholderArt::Pixel(button, button.size / 2, button.size / 2, coverage, face);
    // Same column as the face sample, only lower, so any difference in shade comes from the
    // height.
    PlaceholderArt::Pixel(button, button.size / 2, button.size - 4, coverage, edge);
    EXPECT_LT(edge, face);
}

} // namespace
} // namespace velmora::tests
