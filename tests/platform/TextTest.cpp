/*
 * Checks how a label's text is cut into coloured runs, first by calling Text::ParseRuns directly
 * and then through the draw list that UiRenderer builds. One table of rich-text cases drives the
 * parameterised test. It uses kBase as the colour outside tags, so markup that is not understood
 * must come back as literal text in kBase. The other tests cover plain mode, the label's alpha,
 * and switching rich text on for a live component.
 */
#include "platform/Text.h"
#include "platform/UiRenderer.h"
#include "UiFixture.h"

#include <ostream>
#include <vector>

using namespace velmora::platform;

namespace {

const Color kBase = Color::FromBytes(10, 20, 30);
const Color kRed = Color::FromBytes(255, 0, 0);
const Color kOrange = Color::FromBytes(255, 165, 0);
const Color kGrey = Color::FromBytes(128, 128, 128);

struct RunsCase {
    const char* name;
    const char* text;
    std::vector<TextRun> runs;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RunsCase; failures then show the case name instead of the struct's raw bytes.
void PrintTo(const RunsCase& c, std::ostream* out) { *out << c.name; }

class TextRuns : public ::testing::TestWithParam<RunsCase> { };

// Closing a tag returns to the enclosing colour: in "Nested" the text after grey is orange again,
// not kBase. Neighbouring runs of equal colour are expected as one, and tags around nothing give
// no run.
const RunsCase kRichCases[] = {
    { "Plain", "hello", { { "hello", kBase } } },
    { "NamedColour", "a<color=red>b</color>c", { { "a", kBase }, { "b", kRed }, { "c", kBase } } },
    { "HexColour", "<color=#00FF00>go</color>", { { "go", Color::FromBytes(0, 255, 0) } } },
    { "HexWithAlpha", "<color=#FFFFFF80>x</color>", { { "x", Color::FromBytes(255, 255, 255, 128) } } },
    { "Nested", "<color=orange>a<color=grey>b</color>c</color>", { { "a", kOrange }, { "b", kGrey }, { "c", kOrange } } },
    { "UnclosedRunsToTheEnd", "x<color=red>yz", { { "x", kBase }, { "yz", kRed } } },
    { "UnknownNameIsText", "<color=purple>x</color>", { { "<color=purple>x</color>", kBase } } },
    { "BadHexIsText", "<color=#12345G>x", { { "<color=#12345G>x", kBase } } },
    { "ShortHexIsText", "<color=#FFF>x", { { "<color=#FFF>x", kBase } } },
    { "UnopenedCloseIsText", "a</color>b", { { "a</color>b", kBase } } },
    { "OtherTagsAreText", "<b>bold</b>", { { "<b>bold</b>", kBase } } },
    { "UnterminatedTagIsText", "<color=red", { { "<color=red", kBase } } },
    { "SameColourRunsMerge", "<color=red>a</color><color=red>b</color>", { { "ab", kRed } } },
    { "OnlyTags", "<color=red></color>", {} },
};

} // namespace

TEST_P(TextRuns, SplitsRichTextIntoColouredRuns)
{
    const auto runs = Text::ParseRuns(GetParam().text, kBase, true);
    // Stops on a count mismatch, because the loop would otherwise index past the end of the
    // shorter list.
    ASSERT_EQ(runs.size(), GetParam().runs.size());
    for (size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].text, GetParam().runs[i].text) << i;
        EXPECT_EQ(runs[i].color, GetParam().runs[i].color) << i;
    }
}

// The case name becomes the last part of the test name, so each has to be unique and use only
// characters valid in an identifier.
INSTANTIATE_TEST_SUITE_P(Text, TextRuns, ::testing::ValuesIn(kRichCases),
    [](const ::testing::TestParamInfo<RunsCase>& info) { return std::string(info.param.name); });

TEST(Text, WithoutRichTextAPlayerNameIsShownAsWritten)
{
    const std::string name = "<color=red>Boss</color>";
    const auto runs = Text::ParseRuns(name, kBase, false);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, name);
    EXPECT_EQ(runs[0].color, kBase);
}

TEST(Text, TagColourKeepsTheLabelsFade)
{
    // The tag names an opaque red, yet the run has to keep the base alpha of 0.5, so coloured
    // words fade together with the rest of the label.
    const auto runs = Text::ParseRuns("<color=red>x</color>", Color { 1, 1, 1, 0.5f }, true);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_FLOAT_EQ(runs[0].color.a, 0.5f);
}

using TextDrawTest = velmora::testing::UiFixture;

TEST_F(TextDrawTest, RichTextIsOffByDefaultInTheDrawList)
{
    GameObject* label = Box("Name", mCanvasObject, { 0, 0 }, { 400, 60 }, false);
    auto* text = label->AddComponent<Text>();
    text->SetText("<color=red>Mallory</color>");
    text->SetFontSize(36);
    text->SetAlignment(TextAnchor::MiddleLeft);
    Screen::SetSize(1440, 2560); // scale 4/3: the font size is in reference units

    DrawList list = UiRenderer::Build();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].kind, DrawCommand::Kind::Text);
    ASSERT_EQ(list[0].runs.size(), 1u);
    EXPECT_EQ(list[0].runs[0].text, "<color=red>Mallory</color>");
    // 36 reference units times 4/3 gives 48.
    EXPECT_FLOAT_EQ(list[0].fontSize, 48);
    EXPECT_EQ(list[0].alignment, TextAnchor::MiddleLeft);

    text->SetRichText(true);
    // The earlier list was built before the switch, so a new one is needed to see its effect.
    list = UiRenderer::Build();
    ASSERT_EQ(list[0].runs.size(), 1u);
    EXPECT_EQ(list[0].runs[0].text, "Mallory");
    EXPECT_EQ(list[0].runs[0].color, kRed);
}
