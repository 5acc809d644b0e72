/*
 * Measures the real time between frame starts and sleeps away what is left of each frame's share;
 * BeginFrame must come first, since EndFrame counts from the start it records.
 */
#include "platform/FramePacer.h"

#include "platform/Time.h"

#include <algorithm>
#include <thread>

namespace velmora::platform {

namespace {

double TargetStep()
{
    const int fps = Time::targetFrameRate();
    return fps > 0 ? 1.0 / fps : 1.0 / 60;
}

} // namespace

FramePacer::FramePacer()
    : FramePacer(Timing {
        [] { return Clock::now(); },
        [](Clock::time_point until) { std::this_thread::sleep_until(until); },
    })
{
}

FramePacer::FramePacer(Timing timing)
    : mTiming(std::move(timing))
{
}

double FramePacer::BeginFrame()
{
    const Clock::time_point now = mTiming.now();
    // The first frame has no predecessor and takes the target step; later ones are measured, so a
    // gap of 3 s yields 0.25.
    const double step = mStarted ? std::clamp(std::chrono::duration<double>(now - mFrameStart).count(), 0.0, kLongestStep)
                                 : TargetStep();
    mFrameStart = now;
    mStarted = true;
    return step;
}

void FramePacer::EndFrame()
{
    if (!mStarted || Time::targetFrameRate() <= 0)
        return;
    // At 50 frames per second the deadline is 20 ms after the start, so 5 ms of work leaves 15 ms
    // of sleep.
    const auto deadline = mFrameStart + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(TargetStep()));
    if (mTiming.now() < deadline)
        mTiming.sleepUntil(deadline);
}

} // namespace velmora::platform
