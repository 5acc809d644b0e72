#pragma once

#include <functional>

namespace velmora::platform {

class FramePacer;

// Points of the frame where the engine's services plug in their work.
enum class FramePhase {
    Input,    // the backend's events become this frame's input
    Network,  // finished HTTP transfers deliver their callbacks
    Messages, // queued bridge messages reach their objects
    Late,     // after the sequences: tweens and other per-frame animation
    Draw,     // the backend draws the frame
};

// One frame, in this order: time advances -> Input -> Network -> Messages -> Start and
// Update of every active component -> due timed sequences resume -> Late (tweens) ->
// objects marked by Destroy are freed -> scene loads and unloads take effect -> Draw.
class Engine {
public:
    // Runs one frame with the given real time step in seconds (tests drive time exactly).
    static void Step(double realSeconds);
    // Runs frames as a headless loop: `frames` frames of the target frame rate's step, one
    // after the other without waiting (tests).
    static void RunHeadless(int frames);
    // Runs `frames` frames as the headless program does, in real time: each frame steps by
    // the time the pacer measured and waits out the rest of its share of the second, as a
    // window's frames do. Ends early on a quit request.
    static void RunHeadless(int frames, FramePacer& pacer);

    // Adds work to a phase; the id removes it. Hooks run in the order they were added.
    static int AddHook(FramePhase phase, std::function<void()> hook);
    static void RemoveHook(int id);

    static void RequestQuit() { sQuit = true; }
    static bool QuitRequested() { return sQuit; }

    // Frees every scene and object at once, ends every sequence and restarts the clocks,
    // keeping the hooks and scene registrations (tests start from here).
    static void Reset();

private:
    static void RunHooks(FramePhase phase);
    static inline bool sQuit = false;
};

} // namespace velmora::platform
