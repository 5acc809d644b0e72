/*
 * Steps the engine by hand through Frames and checks the two clocks that advance with it, scaled
 * game time and unscaled real time, as well as the separate wall clock. The time settings are
 * static state shared by the whole process, so the table test resets them before each row. The
 * last test pins the defaults that such a reset brings back.
 */
#include "platform/Time.h"
#include "support/EngineFixture.h"

#include <chrono>

using namespace velmora::platform;

namespace {

using TimeTest = velmora::testing::EngineFixture;

} // namespace

TEST_F(TimeTest, GameTimeFollowsTheTimeScaleAndRealTimeDoesNot)
{
    struct Case {
        const char* label;
        float scale;
        double step;
        float expectedScale; // what timeScale() reads after SetTimeScale(scale)
        float expectedDelta;
    } cases[] = {
        { "normal speed", 1, 0.1, 1, 0.1f },
        { "battle speed", 1.5f, 0.1, 1.5f, 0.15f },
        { "paused", 0, 0.1, 0, 0 },
        { "a negative scale is a pause", -2, 0.1, 0, 0 },
        { "a negative step is no step", 1, -0.5, 1, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Clears the totals of the previous row, so that the sums below cover exactly two frames.
        Time::Reset();
        Time::SetTimeScale(c.scale);
        EXPECT_EQ(Time::timeScale(), c.expectedScale);
        Frames(2, c.step);
        EXPECT_FLOAT_EQ(Time::deltaTime(), c.expectedDelta);
        // The scale must not show here: at battle speed two steps of 0.1 give 0.2 of real time but
        // 0.3 of game time. A negative step counts as zero, though its frames are still counted.
        const double realStep = c.step < 0 ? 0 : c.step;
        EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), static_cast<float>(realStep));
        EXPECT_NEAR(Time::time(), 2.0 * c.expectedDelta, 1e-6);
        EXPECT_NEAR(Time::realtimeSinceStartup(), 2.0 * realStep, 1e-9);
        EXPECT_EQ(Time::frameCount(), 2);
    }
}

TEST_F(TimeTest, ChangingTheScaleMidwayOnlyChangesLaterFrames)
{
    Time::SetTimeScale(3);
    Frames(1, 0.5);
    Time::SetTimeScale(1);
    Frames(1, 0.5);
    // The first half second counts three times and the second once. Scaling the whole elapsed
    // second by the current scale would give 1.0 instead.
    EXPECT_DOUBLE_EQ(Time::time(), 1.5 + 0.5);
    EXPECT_DOUBLE_EQ(Time::realtimeSinceStartup(), 1.0);
}

TEST_F(TimeTest, WallClockCanBeSetAndRestored)
{
    using namespace std::chrono;
    const system_clock::time_point fixed = sys_days { year { 2019 } / 3 / 14 } + hours { 9 };
    system_clock::time_point moving = fixed;
    // The lambda refers to a local variable, so it must not be called once this test has returned;
    // setting nullptr below takes it out again.
    Time::SetWallClock([&moving] { return moving; });
    EXPECT_EQ(Time::Now(), fixed);
    moving += minutes { 30 };
    EXPECT_EQ(Time::Now(), fixed + minutes { 30 }) << "the clock is asked each time, not copied";
    Frames(10, 1.0);
    EXPECT_EQ(Time::Now(), fixed + minutes { 30 }) << "frames do not move the wall clock";

    Time::SetWallClock(nullptr);
    EXPECT_GT(Time::Now(), fixed + hours { 24 * 365 }) << "back on the system clock";
}

TEST_F(TimeTest, ResetRestoresTheDefaults)
{
    Time::SetTimeScale(2);
    Time::SetTargetFrameRate(30);
    Time::SetVSyncCount(1);
    // A clock stuck at the epoch is easy to recognise, so the last check can tell whether Reset
    // removed it.
    Time::SetWallClock([] { return std::chrono::system_clock::time_point {}; });
    Frames(3);
    Time::Reset();
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(Time::targetFrameRate(), 60);
    EXPECT_EQ(Time::vSyncCount(), 0);
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_EQ(Time::time(), 0);
    EXPECT_NE(Time::Now(), std::chrono::system_clock::time_point {});
}
