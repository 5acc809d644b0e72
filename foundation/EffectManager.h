#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Sequence.h"

#include <string_view>

namespace velmora::platform {
class GameObject;
}

namespace velmora {

// Fades panels in and out and moves objects along a curved path, each over a given time in
// scaled game time (a 3x battle plays a 1 s fade in a third of a second). Every call starts
// its own effect, takes its first step at once and the others once a frame, and returns at
// once; any number of effects run side by side. A target that is null or destroyed (even
// earlier in the same frame) is refused with an error in the log, and an effect whose target
// is destroyed while it runs ends at its next step with one.
//
// Lives on an object "FadeEffect" made by the first use in the scene active then; it is not
// searched for and not kept across loads, so its running effects end with that scene and the
// next use makes a new one.
class EffectManager : public platform::Component {
public:
    // The current manager, making a "FadeEffect" object when there is none.
    static EffectManager* Instance();

    // Activates goSrc, gives it a CanvasGroup if it has none and takes its alpha from 0 to 1.
    void FadeInPenel(platform::GameObject* goSrc, float fFadeTime);
    // Activates goSrc and takes its alpha from 1 to 0, then hides it and sets its alpha back to 1.
    void FadeOutPenel(platform::GameObject* goSrc, float fFadeTime);
    // Moves goSrc to a world position: x evenly, y by the fifth power of the elapsed
    // fraction, z kept; it lands exactly on the destination at the end.
    void Parabola(platform::GameObject* goSrc, platform::Vec3 vecDstPosition, float fEffectTime);

    // Duration of the most recently started effect (1 before any).
    float EffectTime() const { return mEffectTime; }

    std::string_view TypeName() const override { return "EffectManager"; }

private:
    platform::Sequence Fade(platform::Ref<platform::GameObject> target, float duration, bool fadeIn);
    platform::Sequence Move(platform::Ref<platform::GameObject> target, platform::Vec3 destination, float duration);

    float mEffectTime = 1;
    static inline platform::Ref<EffectManager> sInstance;
};

} // namespace velmora
