/*
 * Keeps the frame clock in static state that Advance moves by one frame and Reset returns to its
 * defaults, dropping an injected wall clock too. Now does not depend on the frame clock.
 */
#include "platform/Time.h"

namespace velmora::platform {

namespace {
Time::WallClock& Clock()
{
    static Time::WallClock clock;
    return clock;
}
} // namespace

std::chrono::system_clock::time_point Time::Now()
{
    if (auto& clock = Clock())
        return clock();
    return std::chrono::system_clock::now();
}

void Time::SetWallClock(WallClock clock) { Clock() = std::move(clock); }

void Time::Advance(double realSeconds)
{
    // A negative step counts as zero, so real time cannot run backwards, yet the frame is counted.
    if (realSeconds < 0)
        realSeconds = 0;
    sUnscaledDeltaTime = static_cast<float>(realSeconds);
    sDeltaTime = static_cast<float>(realSeconds * sTimeScale);
    sRealtime += realSeconds;
    sTime += realSeconds * sTimeScale;
    ++sFrameCount;
}

void Time::Reset()
{
    sDeltaTime = sUnscaledDeltaTime = 0;
    sTime = sRealtime = 0;
    sTimeScale = 1;
    sFrameCount = 0;
    sTargetFrameRate = 60;
    sVSyncCount = 0;
    Clock() = nullptr;
}

} // namespace velmora::platform
