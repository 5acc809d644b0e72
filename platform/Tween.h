#pragma once

#include "platform/Ease.h"
#include "platform/Math.h"

#include <cstddef>
#include <functional>
#include <memory>

namespace velmora::platform {

class GameObject;
struct TweenState;

// A timed change of a transform or of a value, advanced once a frame in the engine's late
// phase (after the sequences). A tween is driven only by Time: its scaled delta, or the
// unscaled one when asked, so a paused or sped-up game moves its tweens with it.
//
//     Tween::MoveBy(label, { 0, 80, 0 }, 0.6f).SetEase(Ease::EaseOutSine).OnComplete([=] { Destroy(label); });
//     Tween::RotateZBy(spinner, -360, 1).SetLoops(-1, Tween::Loop::Incremental);
//
// A tween waits for its delay, then takes its start value from the object (so tweens queued
// with delays continue from where the previous one left off), and lands exactly on its target
// at the end. The frame a tween is made in does not advance it. A tween whose object is
// destroyed ends without touching the object and without its completion callback. The
// returned handle only configures or stops it; dropping the handle does not end the tween.
class Tween {
public:
    // How repeated plays follow each other.
    enum class Loop {
        Restart,     // every play starts again from the start value
        PingPong,    // every other play runs backward, from the target to the start value
        Incremental, // every play starts where the previous one ended (a spinner keeps turning)
    };
    // Which position a move changes.
    enum class Space { World, Local };

    // An empty handle: every call on it does nothing.
    Tween() = default;

    // Moves the object by an offset over the given seconds.
    static Tween MoveBy(GameObject* object, Vec3 offset, float seconds, Space space = Space::World);
    // Moves the object to a position over the given seconds.
    static Tween MoveTo(GameObject* object, Vec3 position, float seconds, Space space = Space::World);
    // Turns the object about z by the given degrees (counter-clockwise) over the given seconds.
    static Tween RotateZBy(GameObject* object, float degrees, float seconds);
    // Changes the object's local scale to the given one over the given seconds.
    static Tween ScaleTo(GameObject* object, Vec3 scale, float seconds);
    // Shakes the object's world position about where it stands: swings along the strength
    // (at most its length) that die down and end on the start. The same shake every time,
    // so a replayed fight moves its figures alike.
    static Tween ShakePosition(GameObject* object, Vec3 strength, float seconds);
    // Calls the setter every frame with a value running from `from` to `to`. With an owner the
    // tween ends silently when the owner is destroyed, and StopAll(owner) stops it; without
    // one it runs until it ends or is stopped.
    static Tween Value(GameObject* owner, float from, float to, float seconds, std::function<void(float)> setter);

    // The curve of every play (linear by default).
    Tween& SetEase(Ease ease);
    // Seconds (on the tween's clock) before the first play starts.
    Tween& SetDelay(float seconds);
    // Plays in all: 1 (the default) plays once, -1 (any negative count) repeats for ever.
    Tween& SetLoops(int count, Loop mode = Loop::Restart);
    // Runs on real time, whatever the time scale (for overlays shown while the game is paused).
    Tween& SetUnscaledTime(bool unscaled = true);
    // Called once when the tween reaches its end (or is stopped with a jump to its end).
    Tween& OnComplete(std::function<void()> callback);

    // Still waiting or running.
    bool IsActive() const;
    // Ends the tween where it is; with jumpToEnd it first takes its final value and calls its
    // completion callback (an endless tween finishes its current play).
    void Stop(bool jumpToEnd = false);

    // Ends every tween of an object (moves, turns, scales, and value tweens it owns) as Stop
    // does; returns how many it ended.
    static int StopAll(GameObject* object, bool jumpToEnd = false);
    // Ends every tween at once without callbacks (tests and a full restart).
    static void StopEverything();
    // Tweens waiting or running.
    static size_t ActiveCount();

private:
    explicit Tween(std::shared_ptr<TweenState> state);
    std::weak_ptr<TweenState> mState;
};

} // namespace velmora::platform
