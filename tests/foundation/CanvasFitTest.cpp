/*
 * Checks the rule that picks which side of the screen the canvas follows: screens taller than 16:9
 * follow the width, the others the height. One table of screen sizes drives two parameterised
 * tests, which compare the rule with the engine's scaler and with the ratio kept by Common. A
 * fixture then applies the rule to game objects. The screen size is process-wide, so tests that
 * change it put 1080 x 1920 back.
 */
#include "foundation/CanvasFit.h"

#include "foundation/Common.h"
#include "platform/RatioFitter.h"
#include "platform/CanvasScaler.h"
#include "platform/GameObject.h"
#include "platform/Screen.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace velmora {
namespace {

using Mode = platform::AspectRatioFitter::AspectMode;

struct FitCase {
    const char* label;
    int width;
    int height;
    Mode mode;
    float match;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FitCase.
void PrintTo(const FitCase& c, std::ostream* out) { *out << c.label; }

// Screens around the 16:9 line: a ratio exactly 16:9 counts as not taller.
const FitCase kFitCases[] = {
    { "Reference1080x1920", 1080, 1920, Mode::HeightControlsWidth, 1 },
    { "DesktopWindow540x960", 540, 960, Mode::HeightControlsWidth, 1 },
    { "OnePixelTaller", 1080, 1921, Mode::WidthControlsHeight, 0 },
    { "Phone1080x2400", 1080, 2400, Mode::WidthControlsHeight, 0 },
    { "Phone1440x3120", 1440, 3120, Mode::WidthControlsHeight, 0 },
    { "Wider1200x1920", 1200, 1920, Mode::HeightControlsWidth, 1 },
    { "Tablet768x1024", 768, 1024, Mode::HeightControlsWidth, 1 },
    { "Landscape1920x1080", 1920, 1080, Mode::HeightControlsWidth, 1 },
};

class CanvasFitRule : public ::testing::TestWithParam<FitCase> { };

TEST_P(CanvasFitRule, TallerThan16By9FollowsTheWidthOtherwiseTheHeight)
{
    const FitCase& c = GetParam();
    const CanvasFit fit = CanvasFit::For(c.width, c.height);
    EXPECT_EQ(fit.aspectMode, c.mode);
    EXPECT_EQ(fit.matchWidthOrHeight, c.match);
}

// The engine's scaler has no match setting of its own: it must follow the same side the
// rule picks, and the screen ratio of Common must agree with both.
TEST_P(CanvasFitRule, ScalerAndScreenRatioFollowTheSameSide)
{
    const FitCase& c = GetParam();
    const CanvasFit fit = CanvasFit::For(c.width, c.height);
    // Match 0 scales the width against 1080, match 1 the height against 1920: 1080 x 2400 gives 1,
    // 768 x 1024 gives 1024 / 1920, about 0.533.
    const float bySide = fit.matchWidthOrHeight == 0 ? c.width / 1080.0f : c.height / 1920.0f;

    platform::CanvasScaler scaler;
    EXPECT_FLOAT_EQ(scaler.ScaleFactorFor(c.width, c.height), bySide);

    platform::Screen::SetSize(c.width, c.height);
    Common::InitScreenRatio();
    EXPECT_FLOAT_EQ(Common::mScreenRatio, bySide);
    // InitScreenRatio reads the current size, so it has to run after SetSize to bring the ratio
    // back as well.
    platform::Screen::SetSize(1080, 1920);
    Common::InitScreenRatio();
}

// The labels become part of the test names, so each must be unique and hold only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Screens, CanvasFitRule, ::testing::ValuesIn(kFitCases),
    [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.label); });

TEST(CanvasFit, DegenerateScreenSizeKeepsTheHeightRule)
{
    // By plain arithmetic a width of 0 would count as taller than 16:9; the height rule is
    // expected all the same.
    EXPECT_EQ(CanvasFit::For(0, 1920).aspectMode, Mode::HeightControlsWidth);
    EXPECT_EQ(CanvasFit::For(1080, -5).aspectMode, Mode::HeightControlsWidth);
}

class CanvasFitApply : public testing::EngineFixture {
protected:
    void TearDown() override
    {
        platform::Screen::SetSize(1080, 1920);
        EngineFixture::TearDown();
    }
};

TEST_F(CanvasFitApply, SetsTheFitterOfTheRootForTheCurrentScreen)
{
    auto* root = platform::GameObject::Create("Root");
    auto* fitter = root->AddComponent<platform::AspectRatioFitter>();

    platform::Screen::SetSize(1080, 2400);
    EXPECT_EQ(CanvasFit::Apply(*root).aspectMode, Mode::WidthControlsHeight);
    EXPECT_EQ(fitter->aspectMode(), Mode::WidthControlsHeight);

    platform::Screen::SetSize(1080, 1920);
    // The second call has to overwrite the mode left by the first.
    CanvasFit::Apply(*root);
    EXPECT_EQ(fitter->aspectMode(), Mode::HeightControlsWidth);
}

TEST_F(CanvasFitApply, RootWithoutAFitterIsLeftAlone)
{
    auto* root = platform::GameObject::Create("Root");
    platform::Screen::SetSize(1080, 2400);
    // The fit is still returned without a fitter, and none is added to the root.
    EXPECT_EQ(CanvasFit::Apply(*root).matchWidthOrHeight, 0);
    EXPECT_EQ(root->GetComponent<platform::AspectRatioFitter>(), nullptr);
}

} // namespace
} // namespace velmora
