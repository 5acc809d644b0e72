#pragma once

#include "foundation/Common.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace velmora::platform {
class SkeletonGraphic;
}

namespace velmora {

// The pet that walks beside a hero figure: its own skeleton, shown only while the hero has
// a pet, and told by the hero figure what to play.
//
// Template fields: "skeletonGraphic".
class ObjPet : public platform::Component {
public:
    // Code 0 hides the pet; any other code loads the pet's skeleton and material and shows it.
    void SetPet(int nPetCode);
    // "walk" while walking, "idle" otherwise, always looping.
    void PlayAnimation(Common::HERO_ANIMATION petAnimation, bool loop);

    void Bind(platform::Binder& b) override;
    std::string_view TypeName() const override { return "ObjPet"; }

    platform::Ref<platform::SkeletonGraphic> skeletonGraphic;
    int mPetCode = 0;
    Common::HERO_ANIMATION mPetAnimation = Common::HERO_ANIMATION::HERO_ANIMATION_IDLE;
};

} // namespace velmora
