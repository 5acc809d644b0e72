/*
 * Runs coroutines across frames. Start hands a sequence to a SequenceRunner, lists it and runs it
 * up to its first wait; each wait is stored in the runner, and ResumeDue later resumes the
 * innermost coroutine once that wait is over. Stopping and cancelling only mark the state, and the
 * coroutine's frame is freed with its runner.
 */
#include "platform/Sequence.h"

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"

#include <vector>

namespace velmora::platform {

struct SequenceRunner {
    Ref<Component> owner;
    // A plain address for CancelOwnedBy to compare; it is not dereferenced.
    const Component* ownerAddress = nullptr;
    Sequence::Handle top; // owned; nested sequences are owned by the frames that await them
    std::coroutine_handle<> current;
    SequenceWait wait;
    SequenceState state = SequenceState::Running;
    bool executing = false;

    // Runs when the last shared_ptr goes, be it the one in Runners() or one in a SequenceHandle.
    // Destroying the top frame also destroys the Sequence objects held in it, and with them the
    // nested frames.
    ~SequenceRunner()
    {
        if (top)
            top.destroy();
    }

    void Resume()
    {
        executing = true;
        current.resume();
        executing = false;
    }

    bool Due() const
    {
        // A wait begun in frame 10 cannot end before frame 11, not even Wait(0) or a condition
        // that is already true.
        if (Time::frameCount() <= wait.startFrame)
            return false;
        switch (wait.kind) {
        case SequenceWait::Kind::None:
        case SequenceWait::Kind::Frame:
            return true;
        case SequenceWait::Kind::GameTime:
            return Time::time() >= wait.until;
        case SequenceWait::Kind::RealTime:
            return Time::realtimeSinceStartup() >= wait.until;
        case SequenceWait::Kind::Condition:
            return !wait.condition || wait.condition();
        }
        return true;
    }
};

namespace {
std::vector<std::shared_ptr<SequenceRunner>>& Runners()
{
    // Never destroyed, so components freed during the program's exit can still end theirs.
    static auto& runners = *new std::vector<std::shared_ptr<SequenceRunner>>;
    return runners;
}
} // namespace

Sequence& Sequence::operator=(Sequence&& other) noexcept
{
    if (this != &other) {
        if (mHandle)
            mHandle.destroy();
        mHandle = std::exchange(other.mHandle, {});
    }
    return *this;
}

Sequence::~Sequence()
{
    if (mHandle)
        mHandle.destroy();
}

bool Sequence::IsDone() const { return !mHandle || mHandle.promise().done; }

// An empty or finished child has nothing to run, so the parent goes on without suspending.
bool Sequence::Awaiter::await_ready() const noexcept { return !child || child.promise().done; }

std::coroutine_handle<> Sequence::Awaiter::await_suspend(Handle parent) noexcept
{
    auto* runner = parent.promise().runner;
    child.promise().runner = runner;
    child.promise().continuation = parent;
    // SequenceRunner::Resume continues whatever current names, so it has to be the innermost
    // coroutine. Returning the child then starts it at once.
    if (runner)
        runner->current = child;
    return child;
}

std::coroutine_handle<> Sequence::promise_type::FinalAwaiter::await_suspend(Handle handle) noexcept
{
    auto& promise = handle.promise();
    promise.done = true;
    // A nested sequence hands control straight back to the one awaiting it, without waiting for a
    // frame. The top one only turns Running into Finished, so a Cancelled set while it ran is
    // kept.
    if (promise.continuation) {
        if (promise.runner)
            promise.runner->current = promise.continuation;
        return promise.continuation;
    }
    if (promise.runner && promise.runner->state == SequenceState::Running)
        promise.runner->state = SequenceState::Finished;
    return std::noop_coroutine();
}

void Sequence::promise_type::unhandled_exception()
{
    Log::Error("[Sequence] a timed sequence ended with an exception");
    if (runner)
        runner->state = SequenceState::Cancelled;
}

void WaitAwaiter::Suspend(SequenceRunner* runner) noexcept
{
    if (!runner)
        return;
    runner->wait = std::move(wait);
    runner->wait.startFrame = Time::frameCount();
}

WaitAwaiter Wait(double seconds)
{
    // The deadline is fixed when Wait is called, not when it is awaited: called at time 5,
    // Wait(1.2) is over from 6.2 on.
    return { { SequenceWait::Kind::GameTime, Time::time() + seconds, 0, nullptr } };
}

WaitAwaiter WaitRealtime(double seconds)
{
    return { { SequenceWait::Kind::RealTime, Time::realtimeSinceStartup() + seconds, 0, nullptr } };
}

WaitAwaiter NextFrame() { return { { SequenceWait::Kind::Frame, 0, 0, nullptr } }; }

WaitAwaiter WaitUntil(std::function<bool()> condition)
{
    return { { SequenceWait::Kind::Condition, 0, 0, std::move(condition) } };
}

SequenceState SequenceHandle::State() const { return mRunner ? mRunner->state : SequenceState::Finished; }

void SequenceHandle::Stop()
{
    // A sequence that stops itself runs on to its next wait and is then not resumed.
    if (mRunner && mRunner->state == SequenceState::Running)
        mRunner->state = SequenceState::Cancelled;
}

SequenceHandle SequenceScheduler::Start(Component* owner, Sequence sequence)
{
    auto runner = std::make_shared<SequenceRunner>();
    runner->owner = owner;
    runner->ownerAddress = owner;
    runner->top = sequence.Release();
    if (!runner->top) {
        runner->state = SequenceState::Finished;
        return SequenceHandle(runner);
    }
    if (!owner || owner->IsMarkedDestroyed() || !owner->gameObject().activeInHierarchy()) {
        // A sequence of an inactive or destroyed object would never run: refused.
        Log::Warning("[Sequence] not started: its object is inactive or destroyed");
        runner->state = SequenceState::Cancelled;
        return SequenceHandle(runner);
    }
    runner->top.promise().runner = runner.get();
    runner->current = runner->top;
    // Listed before the first Resume, so that CancelOwnedBy finds it if that first stretch ends
    // its owner. A sequence that never waits is already Finished when Start returns.
    Runners().push_back(runner);
    runner->Resume();
    return SequenceHandle(runner);
}

void SequenceScheduler::ResumeDue()
{
    auto& runners = Runners();
    const size_t count = runners.size(); // sequences started during this phase wait for the next frame
    for (size_t i = 0; i < count; ++i) {
        // Copied because Resume may start other sequences, which can move the vector's storage.
        auto runner = runners[i];
        if (runner->state != SequenceState::Running)
            continue;
        // An owner found inactive here cancels the sequence rather than pausing it: activating the
        // object again does not bring it back.
        if (!runner->owner || !runner->owner->gameObject().activeInHierarchy()) {
            runner->state = SequenceState::Cancelled;
            continue;
        }
        if (runner->Due())
            runner->Resume();
    }
    // Destroying a coroutine that is not suspended is undefined behaviour, so one still executing
    // stays for a later call.
    std::erase_if(runners, [](const auto& runner) {
        return runner->state != SequenceState::Running && !runner->executing;
    });
}

void SequenceScheduler::CancelOwnedBy(const Component* owner)
{
    for (auto& runner : Runners())
        if (runner->ownerAddress == owner && runner->state == SequenceState::Running)
            runner->state = SequenceState::Cancelled;
}

size_t SequenceScheduler::RunningCount()
{
    size_t n = 0;
    for (auto& runner : Runners())
        n += runner->state == SequenceState::Running;
    return n;
}

void SequenceScheduler::Reset()
{
    auto& runners = Runners();
    for (auto& runner : runners)
        runner->state = SequenceState::Cancelled;
    std::erase_if(runners, [](const auto& runner) { return !runner->executing; });
}

} // namespace velmora::platform
