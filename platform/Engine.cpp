/*
 * Drives the program frame by frame: Step advances the clock, then runs hooks, component updates,
 * sequences, freeing and scene changes in a fixed order. Hooks live in one static list that Reset
 * leaves alone. Both headless loops call Step and differ in where its time comes from; they check
 * for a quit between frames, so the frame that requests it still completes.
 */
#include "platform/Engine.h"

#include "platform/FramePacer.h"
#include "platform/Input.h"
#include "platform/Lifecycle.h"
#include "platform/SceneManager.h"
#include "platform/Sequence.h"
#include "platform/Time.h"

#include <vector>

namespace velmora::platform {

namespace {

struct Hook {
    int id;
    FramePhase phase;
    std::function<void()> run;
};

std::vector<Hook>& Hooks()
{
    static std::vector<Hook> hooks;
    return hooks;
}

int& NextHookId()
{
    static int next = 1;
    return next;
}

} // namespace

int Engine::AddHook(FramePhase phase, std::function<void()> hook)
{
    const int id = NextHookId()++;
    Hooks().push_back({ id, phase, std::move(hook) });
    return id;
}

void Engine::RemoveHook(int id)
{
    std::erase_if(Hooks(), [id](const Hook& h) { return h.id == id; });
}

void Engine::RunHooks(FramePhase phase)
{
    // A hook may add or remove hooks: run the ones present when the phase began.
    std::vector<std::function<void()>> due;
    for (const auto& hook : Hooks())
        if (hook.phase == phase)
            due.push_back(hook.run);
    // These are copies, so changes to the hook list cannot disturb the loop; a hook removed by an
    // earlier one in this phase still runs this time.
    for (auto& run : due)
        run();
}

void Engine::Step(double realSeconds)
{
    Time::Advance(realSeconds);
    RunHooks(FramePhase::Input);
    RunHooks(FramePhase::Network);
    RunHooks(FramePhase::Messages);
    Lifecycle::RunUpdates();
    SequenceScheduler::ResumeDue();
    RunHooks(FramePhase::Late);
    // Freeing comes after updates, sequences and Late hooks, which may still hold pointers to
    // objects marked earlier in the frame.
    Lifecycle::FreeMarked();
    SceneManager::ProcessPending();
    RunHooks(FramePhase::Draw);
}

void Engine::RunHeadless(int frames)
{
    // Read once for the whole run: a rate of 50 gives steps of 0.02 s, and zero or less falls back
    // to 60.
    const int fps = Time::targetFrameRate() > 0 ? Time::targetFrameRate() : 60;
    for (int i = 0; i < frames && !sQuit; ++i)
        Step(1.0 / fps);
}

void Engine::RunHeadless(int frames, FramePacer& pacer)
{
    for (int i = 0; i < frames && !sQuit; ++i) {
        Step(pacer.BeginFrame());
        pacer.EndFrame();
    }
}

void Engine::Reset()
{
    SequenceScheduler::Reset();
    SceneManager::Reset();
    Lifecycle::FreeMarked();
    Lifecycle::Reset();
    Time::Reset();
    Input::Reset();
    sQuit = false;
}

} // namespace velmora::platform
