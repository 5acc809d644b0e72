/*
 * Checks Slider both on its own and under simulated pointer input. The parameterised cases put a
 * slider on a plain object, without fill or canvas, and look at how SetValue clamps and rounds.
 * The fixture cases build a slider with a 400-wide fill area and a range of 0 to 100, collect the
 * reported values in mValues and drag with ui::Drag, so a world position along the track
 * translates directly into an expected value.
 */
#include "platform/ScrollList.h"
#include "platform/Slider.h"
#include "platform/Ui.h"
#include "UiFixture.h"

#include <cmath>
#include <limits>

#include <ostream>
#include <vector>

using namespace velmora::platform;

namespace {

struct ValueCase {
    const char* name;
    float min, max;
    bool whole;
    float set;
    float expected;
};

void PrintTo(const ValueCase& c, std::ostream* out) { *out << c.name; }

class SliderValue : public ::testing::TestWithParam<ValueCase> { };

// In the range 0.5 to 3.5 the whole values are 1 to 3, so 3.4 becomes 3. Between 0.2 and 0.8 there
// is none: 0.6 would round to 1, outside the range, so it stays unrounded.
const ValueCase kValueCases[] = {
    { "InRange", 0, 10, false, 2.5f, 2.5f },
    { "BelowMin", 0, 10, false, -3, 0 },
    { "AboveMax", 0, 10, false, 12, 10 },
    { "WholeRoundsDown", 0, 10, true, 2.4f, 2 },
    { "WholeRoundsUp", 0, 10, true, 2.6f, 3 },
    { "WholeStaysInsideAFractionalRange", 0.5f, 3.5f, true, 3.4f, 3 },
    { "WholeWithNoWholeInsideKeepsTheValue", 0.2f, 0.8f, true, 0.6f, 0.6f },
    { "NotANumberGoesToMin", 1, 5, false, std::numeric_limits<float>::quiet_NaN(), 1 },
};

} // namespace

TEST_P(SliderValue, ClampsAndRounds)
{
    velmora::platform::Engine::Reset();
    GameObject* object = GameObject::Create("Slider");
    auto* slider = object->AddComponent<Slider>();
    const ValueCase& c = GetParam();
    // Range and rounding are set first, so SetValue is the call that has to apply both.
    slider->SetRange(c.min, c.max);
    slider->SetWholeNumbers(c.whole);
    slider->SetValue(c.set);
    EXPECT_FLOAT_EQ(slider->value(), c.expected);
    velmora::platform::Engine::Reset();
}

INSTANTIATE_TEST_SUITE_P(Slider, SliderValue, ::testing::ValuesIn(kValueCases),
    [](const ::testing::TestParamInfo<ValueCase>& info) { return std::string(info.param.name); });

namespace {

class SliderTest : public velmora::testing::UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        GameObject* object = Box("Volume", mCanvasObject, { 0, 0 }, { 500, 60 });
        GameObject* area = Box("Fill Area", object, { 0, 0 }, { 400, 40 }, false);
        mFill = Box("Fill", area, { 0, 0 }, { 0, 0 });
        mSlider = object->AddComponent<Slider>();
        mSlider->SetFillRect(mFill);
        mSlider->SetRange(0, 100);
        // Connected after SetRange, so mValues starts with the first change a test makes itself.
        mSlider->onValueChanged = [this](float v) { mValues.push_back(v); };
    }

    Slider* mSlider = nullptr;
    GameObject* mFill = nullptr;
    std::vector<float> mValues;
};

} // namespace

TEST_F(SliderTest, FillFollowsTheValue)
{
    mSlider->SetValue(25);
    EXPECT_EQ(mFill->transform().anchorMin(), (Vec2 { 0, 0 }));
    EXPECT_EQ(mFill->transform().anchorMax(), (Vec2 { 0.25f, 1 }));
    EXPECT_FLOAT_EQ(mFill->transform().size().x, 100) << "a quarter of the 400-wide track";
    EXPECT_EQ(mValues, (std::vector<float> { 25 }));
    mSlider->SetValue(25);
    EXPECT_EQ(mValues.size(), 1u) << "no event without a change";
}

// A position x gives (x + 200) / 400 of the range: -100 is a quarter, hence 25, and 300 lies
// beyond the right end, hence 100.
TEST_F(SliderTest, PressAndDragSetTheValueAlongTheTrack)
{
    // The track (fill area) spans world x -200..200.
    ui::Drag(&mSlider->gameObject(), { -100, 0 }, { 300, 0 });
    EXPECT_FLOAT_EQ(mValues.front(), 25) << "the press itself sets the value";
    EXPECT_FLOAT_EQ(mSlider->value(), 100) << "dragging past the end clamps";

    mSlider->SetWholeNumbers(true);
    mValues.clear();
    // The drag ends at x = 1, which is 50.25 before rounding.
    ui::Drag(&mSlider->gameObject(), { 0, 0 }, { 1, 0 }, 1);
    EXPECT_FLOAT_EQ(mSlider->value(), 50);
    for (float v : mValues)
        EXPECT_FLOAT_EQ(v, std::round(v)) << "whole numbers only";
}

TEST_F(SliderTest, NotInteractableIgnoresThePointer)
{
    mSlider->SetInteractable(false);
    ui::Drag(&mSlider->gameObject(), { -100, 0 }, { 100, 0 });
    EXPECT_FLOAT_EQ(mSlider->value(), 0);
    EXPECT_TRUE(mValues.empty());
}

// Slider and list could both take this drag. The slider must win: x = 100 is three quarters of the
// track, while the list stays exactly where it was put.
TEST_F(SliderTest, DragInsideAScrollListMovesTheSliderNotTheList)
{
    GameObject* view = Box("View", mCanvasObject, { 0, 0 }, { 600, 600 });
    auto* scroll = view->AddComponent<ScrollList>();
    GameObject* content = Box("Content", view, { 0, 0 }, { 600, 2000 }, false);
    scroll->SetContent(content);
    mSlider->gameObject().transform().SetParent(&content->transform(), false);
    mSlider->gameObject().transform().SetAnchoredPosition({ 0, 0 });
    scroll->SetNormalizedPosition({ 0, 0.5f });
    const Vec2 before = scroll->normalizedPosition();
    ui::Drag(&mSlider->gameObject(), { -100, 0 }, { 100, 0 });
    EXPECT_FLOAT_EQ(mSlider->value(), 75);
    EXPECT_EQ(scroll->normalizedPosition(), before);
}
