#pragma once

#include "platform/Ref.h"

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace velmora::platform {

class Component;
struct SequenceRunner;

enum class SequenceState { Running, Finished, Cancelled };

// A timed sequence: a coroutine that waits on game time, real time, frames, conditions or
// other sequences. It does nothing until a component starts it (Component::StartSequence)
// or another sequence awaits it; it then belongs to that component and ends with it.
//
//     Sequence UISplash::Show()
//     {
//         co_await Wait(1.2f);          // scaled game time
//         co_await WaitRealtime(8);     // real time, whatever the time scale
//         co_await NextFrame();
//         co_await WaitUntil([this] { return mReady; });
//         co_await FadeOut();           // another sequence, to its end
//     }
class [[nodiscard]] Sequence {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle handle)
        : mHandle(handle)
    {
    }
    Sequence(Sequence&& other) noexcept
        : mHandle(std::exchange(other.mHandle, {}))
    {
    }
    Sequence& operator=(Sequence&& other) noexcept;
    ~Sequence();

    bool IsValid() const { return static_cast<bool>(mHandle); }
    bool IsDone() const;

    // Awaiting a sequence runs it to its end within the awaiting one.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept;
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const noexcept { }
    };
    Awaiter operator co_await() && noexcept { return { mHandle }; }

    Handle Release() { return std::exchange(mHandle, {}); }

private:
    Handle mHandle;
};

struct Sequence::promise_type {
    SequenceRunner* runner = nullptr;
    std::coroutine_handle<> continuation;
    bool done = false;

    Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle handle) noexcept;
        void await_resume() const noexcept { }
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() { }
    void unhandled_exception();
};

// What a running sequence waits for before it is resumed.
struct SequenceWait {
    enum class Kind { None, GameTime, RealTime, Frame, Condition } kind = Kind::None;
    double until = 0;
    int64_t startFrame = 0;
    std::function<bool()> condition;
};

// Awaitables. Every wait lasts at least until the next frame.
struct WaitAwaiter {
    SequenceWait wait;
    bool await_ready() const noexcept { return false; }
    template<class Promise>
    void await_suspend(std::coroutine_handle<Promise> handle) noexcept { Suspend(handle.promise().runner); }
    void await_resume() const noexcept { }
    void Suspend(SequenceRunner* runner) noexcept;
};
WaitAwaiter Wait(double seconds);         // scaled game time
WaitAwaiter WaitRealtime(double seconds); // real time
WaitAwaiter NextFrame();
WaitAwaiter WaitUntil(std::function<bool()> condition);

// A started sequence, for stopping it or asking whether it runs.
class SequenceHandle {
public:
    SequenceHandle() = default;
    explicit SequenceHandle(std::shared_ptr<SequenceRunner> runner)
        : mRunner(std::move(runner))
    {
    }
    SequenceState State() const;
    bool IsRunning() const { return State() == SequenceState::Running; }
    // Ends the sequence; it does not run again (its frame is freed in the sequence phase).
    void Stop();

private:
    std::shared_ptr<SequenceRunner> mRunner;
};

// The scheduler: owns every started sequence.
class SequenceScheduler {
public:
    static SequenceHandle Start(Component* owner, Sequence sequence);
    // Resumes the sequences whose wait is over; frees ended ones.
    static void ResumeDue();
    // Ends every sequence of a component (at its next suspension at the latest).
    static void CancelOwnedBy(const Component* owner);
    static size_t RunningCount();
    static void Reset();
};

} // namespace velmora::platform
