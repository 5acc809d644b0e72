#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Sequence.h"

namespace velmora::platform {
class SkeletonGraphic;
}

namespace velmora {

// A skill or item animation played over a combatant.
//
// Template fields: "skeletonGraphic".
class ObjSkill : public platform::Component {
public:
    // Back on its anchor, facing the direction (skill art faces left, so +1 mirrors it), with
    // the skill's skeleton loaded afresh.
    void SetSkill(int skillCode, int direction);
    // After the delay, plays the skill's "animation" once.
    platform::Sequence PlayAnimation(float delay);
    // The skill loaded as SetSkill does, the figure shown, and its animation played after
    // the delay. Loading the skeleton empties every track, so the animation must be started
    // again each time; a figure whose anchor is hidden cannot play and shows nothing.
    void Play(int skillCode, int direction, float delay);

    void Bind(platform::Binder& b) override;
    std::string_view TypeName() const override { return "ObjSkill"; }

    platform::Ref<platform::SkeletonGraphic> skeletonGraphic;
};

} // namespace velmora
