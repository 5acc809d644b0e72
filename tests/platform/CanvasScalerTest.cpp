#include <ostream>
#include "platform/LayoutRebuilder.h"
#include "platform/Log.h"
#include "UiFixture.h"

using namespace velmora::platform;

namespace {

struct ScreenCase {
    const char* name;
    int width, height;
    float factor;       // expected scale
    float canvasWidth;  // expected canvas size in reference units
    float canvasHeight;
};

void PrintTo(const ScreenCase& c, std::ostream* out) { *out << c.name; }

class CanvasScalerMatch : public velmora::testing::UiFixture, public ::testing::WithParamInterface<ScreenCase> { };

const ScreenCase kScreens[] = {
    { "Reference", 1080, 1920, 1.0f, 1080, 1920 },
    { "TallPhoneWidthDecides", 1080, 2340, 1.0f, 1080, 2340 },
    { "LargerSameAspect", 1440, 2560, 1440.0f / 1080, 1080, 1920 },
    { "WideScreenHeightDecides", 1920, 1080, 1080.0f / 1920, 1920 * 1920.0f / 1080, 1920 },
    { "ShortPhoneHeightDecides", 1080, 1620, 1620.0f / 1920, 1080 * 1920.0f / 1620, 1920 },
};

} // namespace

TEST_P(CanvasScalerMatch, ScalesTheCanvasToTheScreen)
{
    const ScreenCase& c = GetParam();
    Screen::SetSize(c.width, c.height);
    LayoutRebuilder::RebuildAll();
    const Transform& t = mCanvasObject->transform();
    EXPECT_FLOAT_EQ(mCanvas->scaleFactor(), c.factor);
    EXPECT_FLOAT_EQ(t.localScale().x, c.factor);
    EXPECT_NEAR(t.size().x, c.canvasWidth, 1e-2);
    EXPECT_NEAR(t.size().y, c.canvasHeight, 1e-2);
    // The canvas covers the screen exactly.
    const Rect world = t.WorldRect();
    EXPECT_NEAR(world.w, static_cast<float>(c.width), 1e-2);
    EXPECT_NEAR(world.h, static_cast<float>(c.height), 1e-2);
    EXPECT_NEAR(world.x, -c.width / 2.0f, 1e-2);
}

INSTANTIATE_TEST_SUITE_P(CanvasScaler, CanvasScalerMatch, ::testing::ValuesIn(kScreens),
    [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

using CanvasScalerTest = velmora::testing::UiFixture;

TEST_F(CanvasScalerTest, FollowsAResizeInTheNextFrame)
{
    Frames(1);
    Screen::SetSize(1440, 2560);
    Frames(1);
    EXPECT_FLOAT_EQ(mCanvasObject->transform().localScale().x, 1440.0f / 1080);
}

TEST_F(CanvasScalerTest, RefusesANonPositiveReferenceResolution)
{
    LogCapture log;
    auto* scaler = mCanvasObject->GetComponent<CanvasScaler>();
    scaler->SetReferenceResolution({ 0, 1920 });
    EXPECT_EQ(scaler->referenceResolution(), (Vec2 { 1080, 1920 }));
    EXPECT_TRUE(log.Contains("reference resolution"));
}

TEST_F(CanvasScalerTest, ScreenAndWorldConvertBothWays)
{
    EXPECT_EQ(Canvas::ScreenToWorld({ 0, 0 }), (Vec2 { -540, 960 })) << "top-left corner";
    EXPECT_EQ(Canvas::ScreenToWorld({ 540, 960 }), (Vec2 { 0, 0 })) << "centre";
    EXPECT_EQ(Canvas::WorldToScreen({ 540, -960 }), (Vec2 { 1080, 1920 })) << "bottom-right corner";
}

TEST_F(CanvasScalerTest, WithoutScalerTheCanvasIsScreenSized)
{
    Destroy(mCanvasObject->GetComponent<CanvasScaler>());
    Screen::SetSize(720, 1280);
    Frames(1);
    EXPECT_FLOAT_EQ(mCanvasObject->transform().localScale().x, 1.0f);
    EXPECT_EQ(mCanvasObject->transform().size(), (Vec2 { 720, 1280 }));
}
