/*
 * Runs the desktop main loop in-process and checks its exit code, the number of frames it ran and
 * what it left on disk or in the log. A test fills a DesktopOptions and calls RunDesktop, which
 * returns once the frame count is reached, a quit is requested or the run fails. Hooks on the Late
 * phase watch from inside the run. Engine state is static and shared, so the fixture resets it
 * around each test.
 */
#include "SdlTestSupport.h"

#include "platform/Audio.h"
#include "platform/Log.h"
#include "platform/Screen.h"
#include "platform/TempFolder.h"
#include "platform/Time.h"
#include "platform/sdl/DesktopLoop.h"
#include "platform/sdl/SdlAudioDevice.h"

#include <SDL_image.h>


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
    options.headless = true;
    options.frames = 2;
    options.width = 120;
    options.height = 200;
    options.screenshot = folder.Path() / "shot.png";
    int frames = 0;
    const int hook = platform::Engine::AddHook(platform::FramePhase::Late, [&] { ++frames; });
    EXPECT_EQ(platform::RunDesktop(options), 0);
    // The hook captures a local by reference, so it is removed before that local goes out of
    // scope.
    platform::Engine::RemoveHook(hook);
    EXPECT_EQ(frames, 2);
    EXPECT_EQ(platform::Screen::width(), 120);

    SDL_Surface* shot = IMG_Load(options.screenshot.string().c_str());
    ASSERT_NE(shot, nullptr) << IMG_GetError();
    EXPECT_EQ(shot->w, 120);
    EXPECT_EQ(shot->h, 200);
    SDL_FreeSurface(shot);
    // A finished picture leaves no partial file beside it.
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "shot.png.part"));
}

TEST_F(DesktopLoopTest, QuitRequestEndsTheLoopAfterThatFrame)
{
    int frames = 0;
    const int hook = platform::Engine::AddHook(platform::FramePhase::Late, [&] {
        // No frame count is set here, so this request is what ends the run. It comes during the
        // third frame, and a count that stays at 3 shows that no fourth one starts.
        if (++frames == 3)
            platform::Engine::RequestQuit();
    });
    DesktopOptions options;
    options.headless = true;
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
    options.headless = true;
    options.frames = 1;
    options.width = 60;
    options.height = 100;
    options.screenshot = folder.Path() / "missing-folder" / "shot.png";
    EXPECT_EQ(platform::RunDesktop(options), 1);
    EXPECT_TRUE(log.Contains("cannot write the screenshot"));
    // An empty folder shows that the failed run neither created the missing parent nor left a
    // partial picture.
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

TEST_F(DesktopLoopTest, HeadlessRunOpensNoSoundOutput)
{
    // The dummy driver would open happily: only the headless flag keeps the device closed.
    bool sdlSound = false;
    const int hook = platform::Engine::AddHook(platform::FramePhase::Late, [&] {
        // Sampled during the frames, while the run's own device is installed. The flag latches, so
        // one frame with an SDL device is enough to fail the test.
        sdlSound = sdlSound || dynamic_cast<platform::SdlAudioDevice*>(&platform::AudioDevice::Current()) != nullptr;
    });
    DesktopOptions options;
    options.headless = true;
    options.frames = 2;
    options.width = 60;
    options.height = 100;
    EXPECT_EQ(platform::RunDesktop(options), 0);
    platform::Engine::RemoveHook(hook);
    EXPECT_FALSE(sdlSound);
}

TEST_F(DesktopLoopTest, WindowAskedForWithoutADisplayIsRefusedInsteadOfDrawnOffscreen)
{
    platform::LogCapture log;
    int frames = 0;
    const int hook = platform::Engine::AddHook(platform::FramePhase::Late, [&] { ++frames; });
    DesktopOptions options; // not headless, and the offscreen driver stands for no display
    options.frames = 2;
    EXPECT_EQ(platform::RunDesktop(options), 1);
    platform::Engine::RemoveHook(hook);
    // Zero Late phases means the refusal came before the first frame finished.
    EXPECT_EQ(frames, 0);
    EXPECT_TRUE(log.Contains(platform::kNoDisplayMessage));
}

} // namespace
} // namespace velmora::tests
