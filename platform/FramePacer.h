#pragma once

#include <chrono>
#include <functional>

namespace velmora::platform {

// Keeps a frame loop at Time::targetFrameRate() in real time, the same way in a window and in
// a headless run, so that a fixed number of frames lasts as long either way and the servers'
// answers arrive while the frames run. Each frame's step is the real time since the previous
// frame began: one target step for the first frame, and never more than kLongestStep, so a
// stall (a debugger, a dragged window) does not become one giant game step. Without a target
// frame rate the step is a sixtieth of a second and nothing is waited for.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;
    // Where the pacer reads the time and how it waits; tests hand in a clock of their own.
    struct Timing {
        std::function<Clock::time_point()> now;
        std::function<void(Clock::time_point)> sleepUntil;
    };

    static constexpr double kLongestStep = 0.25;

    // Paces with the steady clock and real sleeps.
    FramePacer();
    explicit FramePacer(Timing timing);

    // Starts a frame; returns its step in seconds.
    double BeginFrame();
    // Waits until the frame begun last has had its share of the second.
    void EndFrame();

private:
    Timing mTiming;
    Clock::time_point mFrameStart {};
    bool mStarted = false;
};

} // namespace velmora::platform
