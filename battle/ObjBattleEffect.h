#pragma once

#include "foundation/Common.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Sequence.h"

#include <string_view>

namespace velmora::platform {
class SkeletonGraphic;
}

namespace velmora {

// The looping figure of a status effect above an affected combatant. One set while its
// object is hidden plays when it is next shown.
//
// Template fields: "skeletonGraphic".
class ObjBattleEffect : public platform::Component {
public:
    // Loads the effect's skeleton and material and plays it, now or when next shown. A missing
    // asset, or one of the wrong kind, shows nothing and plays nothing.
    void SetBattleEffect(Common::BATTLE_EFFECT battleEffect);

    // The effect's asset folder and file under "Animations/battleEffect/": the stun figure
    // for stun and any value outside the list.
    static std::string_view EffectFile(Common::BATTLE_EFFECT battleEffect);

    void Bind(platform::Binder& b) override;
    std::string_view TypeName() const override { return "ObjBattleEffect"; }

    platform::Ref<platform::SkeletonGraphic> skeletonGraphic;
    Common::BATTLE_EFFECT mBattleEffect = Common::BATTLE_EFFECT::stun;
    bool mAni = false;

protected:
    void OnEnable() override;

private:
    platform::Sequence PlayEffect();
};

} // namespace velmora
