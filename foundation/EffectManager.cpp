/*
 * Runs fades and moves as coroutines that take one step per frame. The public calls check the
 * target and start a sequence; the sequence computes its state from the elapsed time, so the frame
 * rate does not change its length. Sequences share no progress: two on one target both write to
 * it, and neither cancels the other.
 */
#include "foundation/EffectManager.h"

#include "platform/CanvasGroup.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace velmora {

VELMORA_REGISTER_COMPONENT(EffectManager)

namespace {

using platform::CanvasGroup;
using platform::GameObject;

// The elapsed fraction of an effect at `now`; a duration of 0 or less is over at once.
float Fraction(double now, double start, float duration)
{
    // Not capped at 1: the loops finish before using a fraction once the end time has passed.
    return duration > 0 ? static_cast<float>((now - start) / duration) : 1.0f;
}

// An object destroyed earlier in the frame is still in memory until the frame ends, but it is
// gone for everything else: an effect on it is refused like one on no object.
bool IsLive(GameObject* target, std::string_view effect)
{
    if (target && !target->IsMarkedDestroyed())
        return true;
    platform::Log::Error("[EffectManager::" + std::string(effect) + "] " + (target ? "the target is destroyed" : "no target"));
    return false;
}

bool TargetGone(const platform::Ref<GameObject>& target, std::string_view effect)
{
    if (target)
        return false;
    platform::Log::Error("[EffectManager::" + std::string(effect) + "] the target was destroyed while the effect ran");
    return true;
}

CanvasGroup* GroupOf(GameObject& target)
{
    if (auto* group = target.GetComponent<CanvasGroup>())
        return group;
    return target.AddComponent<CanvasGroup>();
}

} // namespace

EffectManager* EffectManager::Instance()
{
    // The reference reads null once the manager is gone, which leads to a new one being made here.
    if (EffectManager* current = sInstance.Get())
        return current;
    auto* object = GameObject::Create("FadeEffect");
    EffectManager* created = object->AddComponent<EffectManager>();
    sInstance = created;
    return created;
}

void EffectManager::FadeInPenel(GameObject* goSrc, float fFadeTime)
{
    mEffectTime = fFadeTime;
    if (IsLive(goSrc, "FadeInPenel"))
        StartSequence(Fade(goSrc, fFadeTime, true));
}

void EffectManager::FadeOutPenel(GameObject* goSrc, float fFadeTime)
{
    mEffectTime = fFadeTime;
    if (IsLive(goSrc, "FadeOutPenel"))
        StartSequence(Fade(goSrc, fFadeTime, false));
}

void EffectManager::Parabola(GameObject* goSrc, platform::Vec3 vecDstPosition, float fEffectTime)
{
    mEffectTime = fEffectTime;
    if (IsLive(goSrc, "Parabola"))
        StartSequence(Move(goSrc, vecDstPosition, fEffectTime));
}

// The target comes as a Ref held by the coroutine itself, so it can be tested after each wait,
// where a plain pointer might dangle.
platform::Sequence EffectManager::Fade(platform::Ref<GameObject> target, float duration, bool fadeIn)
{
    std::string_view name = fadeIn ? "FadeInPenel" : "FadeOutPenel";
    if (TargetGone(target, name))
        co_return;
    // Both ways start shown, so a fade out of a hidden panel shows it and then fades it.
    target->SetActive(true);
    // Sets the starting alpha before the loop and adds the group if it is missing.
    GroupOf(*target)->SetAlpha(fadeIn ? 0.0f : 1.0f);
    const double start = platform::Time::time();
    const double end = start + duration;
    for (;;) {
        // Must come before any use of the target in a step, because it may have been destroyed
        // during the wait below.
        if (TargetGone(target, name))
            co_return;
        const double now = platform::Time::time();
        CanvasGroup* group = GroupOf(*target);
        // At exactly the end time the normal step still runs with a fraction of 1; the frame after
        // it finishes.
        if (now > end || duration <= 0) {
            if (fadeIn) {
                group->SetAlpha(1);
            } else {
                // Hidden first, so the restored alpha does not show; the panel is then opaque when
                // something activates it again.
                target->SetActive(false);
                group->SetAlpha(1);
            }
            co_return;
        }
        float t = Fraction(now, start, duration);
        // Half a second into a 2 s fade t is 0.25: alpha 0.25 fading in, 0.75 fading out.
        group->SetAlpha(fadeIn ? t : 1 - t);
        co_await platform::NextFrame();
    }
}

platform::Sequence EffectManager::Move(platform::Ref<GameObject> target, platform::Vec3 destination, float duration)
{
    if (TargetGone(target, "Parabola"))
        co_return;
    // Read once: each step is computed from this origin, so position changes made by others
    // meanwhile are overwritten.
    const platform::Vec3 origin = target->transform().position();
    const double start = platform::Time::time();
    const double end = start + duration;
    for (;;) {
        if (TargetGone(target, "Parabola"))
            co_return;
        const double now = platform::Time::time();
        if (now > end || duration <= 0) {
            // Sets all three coordinates, so a differing z changes here in one step.
            target->transform().SetPosition(destination);
            co_return;
        }
        const float t = Fraction(now, start, duration);
        // Keeps y low at first and steep at the end: halfway through a move of 100 on both axes, x
        // has gone 50 and y about 3.1.
        const float t5 = t * t * t * t * t;
        target->transform().SetPosition({ origin.x + t * (destination.x - origin.x),
            origin.y + t5 * (destination.y - origin.y), origin.z });
        co_await platform::NextFrame();
    }
}

} // namespace velmora
