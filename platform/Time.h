#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace velmora::platform {

// Frame time. The engine advances it once per frame by the real time step it is given:
// scaled time (deltaTime, time) runs at timeScale; real time (unscaledDeltaTime,
// realtimeSinceStartup) is monotonic and ignores the scale, so a sped-up battle never
// shortens a network or overlay time-out.
class Time {
public:
    static float deltaTime() { return sDeltaTime; }
    static float unscaledDeltaTime() { return sUnscaledDeltaTime; }
    static double time() { return sTime; }                 // scaled seconds since start
    static double realtimeSinceStartup() { return sRealtime; } // real seconds since start
    static float timeScale() { return sTimeScale; }
    static void SetTimeScale(float scale) { sTimeScale = scale < 0 ? 0 : scale; }
    static int64_t frameCount() { return sFrameCount; }

    static int targetFrameRate() { return sTargetFrameRate; }
    static void SetTargetFrameRate(int fps) { sTargetFrameRate = fps; }
    static int vSyncCount() { return sVSyncCount; }
    static void SetVSyncCount(int count) { sVSyncCount = count; }

    // The device's wall clock (local date and time), injectable so tests can move it.
    using WallClock = std::function<std::chrono::system_clock::time_point()>;
    static std::chrono::system_clock::time_point Now();
    static void SetWallClock(WallClock clock); // null restores the system clock

    // Engine internals.
    static void Advance(double realSeconds);
    static void Reset();

private:
    static inline float sDeltaTime = 0;
    static inline float sUnscaledDeltaTime = 0;
    static inline double sTime = 0;
    static inline double sRealtime = 0;
    static inline float sTimeScale = 1;
    static inline int64_t sFrameCount = 0;
    static inline int sTargetFrameRate = 60;
    static inline int sVSyncCount = 0;
};

} // namespace velmora::platform
