#include "platform/Engine.h"
#include "platform/FramePacer.h"
#include "platform/Time.h"
#include "support/EngineFixture.h"

#include <chrono>
#include <vector>

using namespace velmora::platform;
using namespace std::chrono_literals;

namespace {

// A clock that moves only when the pacer sleeps or a test spends time in a frame, so the
// pacing is checked exactly and without waiting.
class FakeClock {
public:
    FramePacer::Timing Timing()
    {
        return { [this] { return mNow; },
            [this](FramePacer::Clock::time_point until) {
                sleeps.push_back(until - mNow);
                mNow = until;
            } };
    }
    void Spend(FramePacer::Clock::duration work) { mNow += work; }

    std::vector<FramePacer::Clock::duration> sleeps;

private:
    FramePacer::Clock::time_point mNow { 1h };
};

double Seconds(FramePacer::Clock::duration d) { return std::chrono::duration<double>(d).count(); }

using FramePacerTest = velmora::testing::EngineFixture;

TEST_F(FramePacerTest, EachFrameWaitsOutItsShareOfTheSecondAndStepsByTheTimeThatPassed)
{
    Time::SetTargetFrameRate(50);
    FakeClock clock;
    FramePacer pacer(clock.Timing());
    EXPECT_DOUBLE_EQ(pacer.BeginFrame(), 1.0 / 50) << "the first frame takes one target step";
    clock.Spend(5ms);
    pacer.EndFrame();
    ASSERT_EQ(clock.sleeps.size(), 1u);
    EXPECT_NEAR(Seconds(clock.sleeps[0]), 0.015, 1e-9) << "20 ms a frame, 5 of them spent working";

    EXPECT_NEAR(pacer.BeginFrame(), 0.020, 1e-9);
    clock.Spend(30ms); // a slow frame: nothing to wait for, and no catching up afterwards
    pacer.EndFrame();
    EXPECT_EQ(clock.sleeps.size(), 1u);
    EXPECT_NEAR(pacer.BeginFrame(), 0.030, 1e-9);
}

TEST_F(FramePacerTest, StallBecomesAQuarterSecondStepAndNoTargetWaitsForNothing)
{
    FakeClock clock;
    FramePacer pacer(clock.Timing());
    pacer.BeginFrame();
    clock.Spend(3s);
    EXPECT_DOUBLE_EQ(pacer.BeginFrame(), FramePacer::kLongestStep);

    Time::SetTargetFrameRate(0);
    pacer.EndFrame();
    EXPECT_TRUE(clock.sleeps.empty());
    FramePacer fresh(clock.Timing());
    EXPECT_DOUBLE_EQ(fresh.BeginFrame(), 1.0 / 60);
}

TEST_F(FramePacerTest, PacedHeadlessRunLastsAsLongAsItsFramesAtTheTargetRate)
{
    // Without pacing, 600 headless frames ended long before any server could answer.
    FakeClock clock;
    FramePacer pacer(clock.Timing());
    const int hook = Engine::AddHook(FramePhase::Late, [&] { clock.Spend(2ms); });
    Engine::RunHeadless(120, pacer);
    Engine::RemoveHook(hook);
    EXPECT_EQ(Time::frameCount(), 120);
    EXPECT_EQ(clock.sleeps.size(), 120u);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 2.0, 1e-6) << "two seconds of game time for 120 frames at 60";
}

TEST_F(FramePacerTest, PacedHeadlessRunEndsOnAQuitRequest)
{
    FakeClock clock;
    FramePacer pacer(clock.Timing());
    const int hook = Engine::AddHook(FramePhase::Draw, [] {
        if (Time::frameCount() == 3)
            Engine::RequestQuit();
    });
    Engine::RunHeadless(100, pacer);
    Engine::RemoveHook(hook);
    EXPECT_EQ(Time::frameCount(), 3);
}

} // namespace
