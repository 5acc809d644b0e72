#pragma once

#include <coroutine>
#include <utility>

namespace velmora {

// The fight as a resumable routine: each call of Next runs it up to its next wait and hands
// the wait back instead of waiting. Whoever drives it decides what a wait means: the battle
// scene waits that long in scaled game time (and checks again every 0.1 s while the player
// decides), a headless driver goes straight on. Nothing in the routine depends on frames.
class [[nodiscard]] BattleActionMachine {
public:
    // Where the routine stopped.
    struct Step {
        enum class Kind {
            Wait,             // wait `seconds` of game time, then call Next again
            WaitingForPlayer, // the defeat dialog is open: call Next again once it is answered
            Ended,            // the routine is over
        };
        Kind kind = Kind::Ended;
        float seconds = 0;

        static Step Wait(float seconds) { return { Kind::Wait, seconds }; }
        static Step WaitingForPlayer() { return { Kind::WaitingForPlayer, 0 }; }
        static Step Ended() { return { Kind::Ended, 0 }; }
        bool operator==(const Step&) const = default;
    };

    struct promise_type {
        Step current;

        BattleActionMachine get_return_object()
        {
            return BattleActionMachine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        std::suspend_always yield_value(Step step) noexcept
        {
            current = step;
            return {};
        }
        void return_void() noexcept { current = Step::Ended(); }
        // The routine throws nothing of its own; anything else goes to whoever resumed it.
        void unhandled_exception() { throw; }
    };

    BattleActionMachine() = default;
    BattleActionMachine(BattleActionMachine&& other) noexcept
        : mHandle(std::exchange(other.mHandle, {}))
    {
    }
    BattleActionMachine& operator=(BattleActionMachine&& other) noexcept
    {
        if (this != &other) {
            Destroy();
            mHandle = std::exchange(other.mHandle, {});
        }
        return *this;
    }
    BattleActionMachine(const BattleActionMachine&) = delete;
    BattleActionMachine& operator=(const BattleActionMachine&) = delete;
    ~BattleActionMachine() { Destroy(); }

    // Runs the routine to its next wait; Ended once it has finished (or when there is none).
    Step Next()
    {
        if (!mHandle || mHandle.done())
            return Step::Ended();
        mHandle.resume();
        return mHandle.promise().current;
    }
    // Whether there is a routine that has not finished.
    bool IsRunning() const { return mHandle && !mHandle.done(); }

private:
    explicit BattleActionMachine(std::coroutine_handle<promise_type> handle)
        : mHandle(handle)
    {
    }
    void Destroy()
    {
        if (mHandle)
            mHandle.destroy();
        mHandle = {};
    }

    std::coroutine_handle<promise_type> mHandle;
};

} // namespace velmora
