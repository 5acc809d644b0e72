#include "SdlTestSupport.h"

#include "platform/Log.h"
#include "platform/Screen.h"
#include "platform/TempFolder.h"
#include "platform/Time.h"
#include "platform/sdl/DesktopLoop.h"

#include <SDL_image.h>

#include <vector>

namespace velmora::tests {
namespace {

using platform::DesktopOptions;

class DesktopLoopTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        UseHeadlessDrivers();
        platform::Engine::Reset();
    }
    void TearDown() override { platform::Engine::Reset(); }
};

TEST_F(DesktopLoopTest, ScreenshotOfTheLastFrameLoadsBackWithTheFrameSize)
{
    TempFolder folder;
    DesktopOptions options;
    options.frames = 2;
    options.width = 120;
    options.height = 200;
    options.screenshot = folder.Path() / "shot.png";
    int frames = 0;
    const int hook = platform::Engine::AddHook(platform::FramePhase::Late, [&] { ++frames; });
    EXPECT_EQ(platform::RunDesktop(options), 0);
    platform::Engine::RemoveHook(hook);
    EXPECT_EQ(frames, 2);
    EXPECT_EQ(platform::Screen::width(), 120);

    SDL_Surface* shot = IMG_Load(options.screenshot.string().c_str());
    ASSERT_NE(shot, nullptr) << IMG_GetError();
    EXPECT_EQ(shot->w, 120);
    EXPECT_EQ(shot->h, 200);
    SDL_FreeSurface(shot);
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "shot.png.part"));
}

TEST_F(DesktopLoopTest, QuitRequestEndsTheLoopAfterThatFrame)
{
    int frames = 0;
    const int hook = platform::Engine::AddHook(platform::FramePhase::Late, [&] {
        if (++frames == 3)
            platform::Engine::RequestQuit();
    });
    DesktopOptions options;
    options.width = 60;
    options.height = 100;
    EXPECT_EQ(platform::RunDesktop(options), 0);
    platform::Engine::RemoveHook(hook);
    EXPECT_EQ(frames, 3);
}

TEST_F(DesktopLoopTest, UnwritableScreenshotFailsCleanly)
{
    TempFolder folder;
    platform::LogCapture log;
    DesktopOptions options;
    options.frames = 1;
    options.width = 60;
    options.height = 100;
    options.screenshot = folder.Path() / "missing-folder" / "shot.png";
    EXPECT_EQ(platform::RunDesktop(options), 1);
    EXPECT_TRUE(log.Contains("cannot write the screenshot"));
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

TEST(DesktopOptions, ReadsTheDesktopFlagsAndLeavesTheRest)
{
    struct Case {
        std::vector<const char*> args;
        bool headless;
        int frames;
        const char* screenshot;
        int width, height;
        bool warned;
    } cases[] = {
        { { "velmora" }, false, 0, "", 540, 960, false },
        { { "velmora", "--headless", "--frames", "2", "--screenshot", "out.png" }, true, 2, "out.png", 540, 960, false },
        { { "velmora", "--resources", "res", "--size", "1080x1920" }, false, 0, "", 1080, 1920, false },
        { { "velmora", "--frames", "many" }, false, 0, "", 540, 960, true },
        { { "velmora", "--frames", "-3" }, false, 0, "", 540, 960, true },
        { { "velmora", "--size", "540" }, false, 0, "", 540, 960, true },
        { { "velmora", "--size", "0x960" }, false, 0, "", 540, 960, true },
        { { "velmora", "--screenshot" }, false, 0, "", 540, 960, true },
    };
    for (const auto& c : cases) {
        platform::LogCapture log;
        const auto options = DesktopOptions::FromArgs(static_cast<int>(c.args.size()), c.args.data());
        const std::string line = c.args.size() > 1 ? c.args[1] : "(none)";
        EXPECT_EQ(options.headless, c.headless) << line;
        EXPECT_EQ(options.frames, c.frames) << line;
        EXPECT_EQ(options.screenshot, std::filesystem::path(c.screenshot)) << line;
        EXPECT_EQ(options.width, c.width) << line;
        EXPECT_EQ(options.height, c.height) << line;
        EXPECT_EQ(!log.Lines().empty(), c.warned) << line;
    }
}

} // namespace
} // namespace velmora::tests
