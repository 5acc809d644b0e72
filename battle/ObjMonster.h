#pragma once

#include "foundation/Common.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace velmora::platform {
class GameObject;
class SkeletonGraphic;
}

namespace velmora {

// A monster's animated figure with its shadow, on the battle stage and in the walk view.
//
// Template fields: "skeletonGraphic", "objshadow".
class ObjMonster : public platform::Component {
public:
    // Loads the monster's skeleton (and its material when asked) afresh and shows its shadow,
    // except for the one monster drawn without.
    void SetMonster(int nMonsterCode, bool bMaterial);
    // Plays "attack", "walk" or "idle" at once, looping; a skeleton with only capitalised
    // names gets those, with one log line.
    void PlayAnimation(Common::HERO_ANIMATION monsterAnimation, bool loop);
    // Queues the animation after the current one, falling back to the capitalised name.
    void AddAnimation(Common::HERO_ANIMATION monsterAnimation, bool loop);

    // The monster whose figure stands without a shadow.
    static constexpr int kShadowlessMonster = 10100072;

    void Bind(platform::Binder& b) override;
    std::string_view TypeName() const override { return "ObjMonster"; }

    platform::Ref<platform::SkeletonGraphic> skeletonGraphic;
    platform::Ref<platform::GameObject> objshadow;
    int mMonsterCode = 0;
    Common::HERO_ANIMATION mMonsterAnimation = Common::HERO_ANIMATION::HERO_ANIMATION_IDLE;
};

} // namespace velmora
