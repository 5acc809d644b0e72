#include "platform/Tween.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Ref.h"
#include "platform/Time.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace velmora::platform {

// What a tween changes; every kind keeps its values in a Vec3 (turns and value tweens use x).
enum class TweenKind { MoveBy, MoveTo, RotateZ, ScaleTo, Shake, Value };

struct TweenState {
    TweenKind kind = TweenKind::Value;
    Ref<GameObject> object;
    bool hasObject = false; // a tween made for an object ends when the object goes
    Tween::Space space = Tween::Space::World;
    Vec3 amount; // offset, target position, degrees (x), target scale, shake strength or the end value (x)
    Vec3 from;
    Vec3 to;
    std::function<void(float)> setter;
    double duration = 0;
    Ease ease = Ease::Linear;
    double delayLeft = 0;
    int loops = 1; // negative: for ever
    Tween::Loop loopMode = Tween::Loop::Restart;
    bool unscaled = false;
    std::function<void()> onComplete;

    int64_t madeInFrame = 0;
    bool started = false;
    bool ended = false;
    double elapsed = 0; // seconds since the first play started
};

namespace {

// Accumulated float time steps miss a round end by a few ulps; a tween of one second driven
// by sixty steps of 1/60 must end on the sixtieth frame, not the sixty-first.
constexpr double kEndTolerance = 1e-6;

// Swings of a shake over its length: few enough that each shows at 60 frames a second even
// in a fifth of a second.
constexpr double kShakeSwings = 3;

std::vector<std::shared_ptr<TweenState>>& Running()
{
    static std::vector<std::shared_ptr<TweenState>> running;
    return running;
}

Vec3 Read(const TweenState& tween, GameObject& object)
{
    Transform& transform = object.transform();
    switch (tween.kind) {
    case TweenKind::MoveBy:
    case TweenKind::MoveTo:
    case TweenKind::Shake:
        return tween.space == Tween::Space::World ? transform.position() : transform.localPosition();
    case TweenKind::RotateZ:
        return { transform.localRotationZ(), 0, 0 };
    case TweenKind::ScaleTo:
        return transform.localScale();
    case TweenKind::Value:
        break;
    }
    return tween.from;
}

// Takes the start value from the object when the first play starts.
void Begin(TweenState& tween)
{
    tween.started = true;
    if (tween.kind == TweenKind::Value)
        return;
    GameObject* object = tween.object.Get();
    if (!object)
        return;
    tween.from = Read(tween, *object);
    switch (tween.kind) {
    case TweenKind::MoveBy:
        tween.to = tween.from + tween.amount;
        break;
    case TweenKind::RotateZ:
        tween.to = { tween.from.x + tween.amount.x, 0, 0 };
        break;
    case TweenKind::MoveTo:
    case TweenKind::ScaleTo:
    case TweenKind::Value:
        tween.to = tween.amount;
        break;
    case TweenKind::Shake:
        tween.to = tween.from;
        break;
    }
}

void Apply(TweenState& tween, Vec3 value)
{
    if (tween.kind == TweenKind::Value) {
        if (tween.setter)
            tween.setter(value.x);
        return;
    }
    GameObject* object = tween.object.Get();
    if (!object)
        return;
    Transform& transform = object->transform();
    switch (tween.kind) {
    case TweenKind::MoveBy:
    case TweenKind::MoveTo:
    case TweenKind::Shake:
        if (tween.space == Tween::Space::World)
            transform.SetPosition(value);
        else
            transform.SetLocalPosition(value);
        break;
    case TweenKind::RotateZ:
        transform.SetLocalRotationZ(value.x);
        break;
    case TweenKind::ScaleTo:
        transform.SetLocalScale(value);
        break;
    case TweenKind::Value:
        break;
    }
}

// The value at the end of play number `play` (0 is the first), exact on the target.
Vec3 EndOfPlay(const TweenState& tween, int64_t play)
{
    switch (tween.loopMode) {
    case Tween::Loop::Restart:
        return tween.to;
    case Tween::Loop::PingPong:
        return play % 2 == 0 ? tween.to : tween.from;
    case Tween::Loop::Incremental:
        if (play == 0)
            return tween.to;
        return tween.from + (tween.to - tween.from) * static_cast<float>(play + 1);
    }
    return tween.to;
}

Vec3 During(const TweenState& tween, int64_t play, float fraction)
{
    if (tween.kind == TweenKind::Shake) {
        // Swings about the start that die down to nothing, so every play ends where it began.
        const double swing = std::sin(2 * 3.14159265358979323846 * kShakeSwings * EaseValue(tween.ease, fraction));
        return tween.from + tween.amount * static_cast<float>((1.0 - fraction) * swing);
    }
    switch (tween.loopMode) {
    case Tween::Loop::Restart:
        return Lerp(tween.from, tween.to, EaseValue(tween.ease, fraction));
    case Tween::Loop::PingPong:
        // The backward plays run the curve backward too, so the turns are seamless.
        return Lerp(tween.from, tween.to, EaseValue(tween.ease, play % 2 == 0 ? fraction : 1 - fraction));
    case Tween::Loop::Incremental:
        return tween.from + (tween.to - tween.from) * (static_cast<float>(play) + EaseValue(tween.ease, fraction));
    }
    return tween.to;
}

int64_t CurrentPlay(const TweenState& tween)
{
    if (tween.duration <= 0)
        return 0;
    return static_cast<int64_t>(std::floor((tween.elapsed + kEndTolerance) / tween.duration));
}

// Takes the final value, ends the tween, then calls its callback (which may start or stop
// other tweens, this one being out of the way already).
void Finish(TweenState& tween)
{
    if (!tween.started)
        Begin(tween);
    const int64_t lastPlay = tween.loops > 0 ? tween.loops - 1 : std::max<int64_t>(0, std::min(CurrentPlay(tween), int64_t { INT32_MAX }));
    tween.ended = true;
    Apply(tween, EndOfPlay(tween, lastPlay));
    if (auto callback = std::move(tween.onComplete))
        callback();
}

void Advance(TweenState& tween)
{
    if (tween.ended)
        return;
    if (tween.hasObject && !tween.object) {
        tween.ended = true; // the object is gone: nothing to touch, nobody to tell
        return;
    }
    if (tween.madeInFrame == Time::frameCount())
        return;
    double step = tween.unscaled ? Time::unscaledDeltaTime() : Time::deltaTime();
    if (!tween.started) {
        tween.delayLeft -= step;
        if (tween.delayLeft > kEndTolerance)
            return;
        step = std::max(0.0, -tween.delayLeft);
        Begin(tween);
    }
    tween.elapsed += step;
    if (tween.duration <= 0) {
        Finish(tween);
        return;
    }
    const int64_t play = CurrentPlay(tween);
    if (tween.loops > 0 && play >= tween.loops) {
        Finish(tween);
        return;
    }
    const double fraction = (tween.elapsed - static_cast<double>(play) * tween.duration) / tween.duration;
    Apply(tween, During(tween, play, static_cast<float>(std::clamp(fraction, 0.0, 1.0))));
}

void AdvanceAll()
{
    // Callbacks may start or stop tweens: walk a copy, then drop the ended ones.
    const auto due = Running();
    for (const auto& tween : due)
        Advance(*tween);
    std::erase_if(Running(), [](const auto& tween) { return tween->ended; });
}

std::shared_ptr<TweenState> Make(TweenKind kind, GameObject* object, Vec3 amount, float seconds)
{
    static const int hook = Engine::AddHook(FramePhase::Late, &AdvanceAll);
    (void)hook;
    auto tween = std::make_shared<TweenState>();
    tween->kind = kind;
    tween->object = object;
    tween->hasObject = object != nullptr;
    tween->amount = amount;
    tween->duration = std::max(0.0f, seconds);
    tween->madeInFrame = Time::frameCount();
    if (object && object->IsMarkedDestroyed())
        tween->ended = true; // a tween of a destroyed object never runs
    else
        Running().push_back(tween);
    return tween;
}

// A tween that moves, turns or scales an object; none (logged) without one.
std::shared_ptr<TweenState> MakeOn(const char* verb, TweenKind kind, GameObject* object, Vec3 amount, float seconds)
{
    if (!object) {
        Log::Warning(std::string("[Tween] ") + verb + " without an object");
        return nullptr;
    }
    return Make(kind, object, amount, seconds);
}

} // namespace

Tween::Tween(std::shared_ptr<TweenState> state)
    : mState(state)
{
}

Tween Tween::MoveBy(GameObject* object, Vec3 offset, float seconds, Space space)
{
    auto state = MakeOn("MoveBy", TweenKind::MoveBy, object, offset, seconds);
    if (state)
        state->space = space;
    return Tween(state);
}

Tween Tween::MoveTo(GameObject* object, Vec3 position, float seconds, Space space)
{
    auto state = MakeOn("MoveTo", TweenKind::MoveTo, object, position, seconds);
    if (state)
        state->space = space;
    return Tween(state);
}

Tween Tween::RotateZBy(GameObject* object, float degrees, float seconds)
{
    return Tween(MakeOn("RotateZBy", TweenKind::RotateZ, object, { degrees, 0, 0 }, seconds));
}

Tween Tween::ScaleTo(GameObject* object, Vec3 scale, float seconds)
{
    return Tween(MakeOn("ScaleTo", TweenKind::ScaleTo, object, scale, seconds));
}

Tween Tween::ShakePosition(GameObject* object, Vec3 strength, float seconds)
{
    return Tween(MakeOn("ShakePosition", TweenKind::Shake, object, strength, seconds));
}

Tween Tween::Value(GameObject* owner, float from, float to, float seconds, std::function<void(float)> setter)
{
    auto state = Make(TweenKind::Value, owner, { to, 0, 0 }, seconds);
    state->from = { from, 0, 0 };
    state->to = { to, 0, 0 };
    state->setter = std::move(setter);
    return Tween(state);
}

Tween& Tween::SetEase(Ease ease)
{
    if (auto state = mState.lock())
        state->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds)
{
    if (auto state = mState.lock(); state && !state->started)
        state->delayLeft = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetLoops(int count, Loop mode)
{
    if (auto state = mState.lock()) {
        state->loops = count < 0 ? -1 : std::max(1, count);
        state->loopMode = mode;
    }
    return *this;
}

Tween& Tween::SetUnscaledTime(bool unscaled)
{
    if (auto state = mState.lock())
        state->unscaled = unscaled;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback)
{
    if (auto state = mState.lock(); state && !state->ended)
        state->onComplete = std::move(callback);
    return *this;
}

bool Tween::IsActive() const
{
    auto state = mState.lock();
    return state && !state->ended && !(state->hasObject && !state->object);
}

void Tween::Stop(bool jumpToEnd)
{
    auto state = mState.lock();
    if (!state || state->ended)
        return;
    if (jumpToEnd && !(state->hasObject && !state->object))
        Finish(*state);
    else
        state->ended = true;
}

int Tween::StopAll(GameObject* object, bool jumpToEnd)
{
    if (!object)
        return 0;
    const Ref<GameObject> target = object;
    int stopped = 0;
    const auto running = Running();
    for (const auto& state : running) {
        if (state->ended || !state->hasObject || state->object.Id() != target.Id())
            continue;
        ++stopped;
        if (jumpToEnd && state->object)
            Finish(*state);
        else
            state->ended = true;
    }
    return stopped;
}

void Tween::StopEverything()
{
    for (const auto& state : Running())
        state->ended = true;
    Running().clear();
}

size_t Tween::ActiveCount()
{
    return static_cast<size_t>(std::count_if(Running().begin(), Running().end(), [](const auto& state) {
        return !state->ended && !(state->hasObject && !state->object);
    }));
}

} // namespace velmora::platform
