/*
 * An effect change hides the figure, swaps in the new material and skeleton, and leaves it to a
 * short sequence to start the loop and show the figure again. The sequence is started only while
 * the object is active in the hierarchy; otherwise mAni holds the request until OnEnable.
 */
#include "battle/ObjBattleEffect.h"

#include "foundation/ResourcesManager.h"
#include "platform/Binder.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Material.h"
#include "platform/SkeletonData.h"
#include "platform/SkeletonGraphic.h"

#include <string>

namespace velmora {

VELMORA_REGISTER_COMPONENT(ObjBattleEffect)

void ObjBattleEffect::Bind(platform::Binder& b)
{
    b.Ref("skeletonGraphic", skeletonGraphic);
}

std::string_view ObjBattleEffect::EffectFile(Common::BATTLE_EFFECT battleEffect)
{
    using BE = Common::BATTLE_EFFECT;
    switch (battleEffect) {
    case BE::poison: return "poison/cc_addiction";
    case BE::confuse: return "confusion/cc_confusion";
    case BE::silence: return "silence/cc_silence";
    case BE::taunt: return "taunt/cc_taunt";
    case BE::buff: return "buff/buff";
    case BE::debuff: return "nurf/nurf";
    default: return "stun/cc_stern";
    }
}

void ObjBattleEffect::SetBattleEffect(Common::BATTLE_EFFECT battleEffect)
{
    platform::SkeletonGraphic* graphic = skeletonGraphic.Get();
    // Hidden before loading, so the old effect does not linger and a failed load leaves nothing on
    // screen.
    if (graphic)
        graphic->gameObject().SetActive(false);
    mBattleEffect = battleEffect;
    // Cleared ahead of the early returns, so a request that fails to load cannot leave an older
    // one waiting for OnEnable.
    mAni = false;
    if (!graphic)
        return;
    // Poison, for example, loads "Animations/battleEffect/poison/cc_addiction_Material" and the
    // same path ending in "_SkeletonData".
    const std::string folder = "Animations/battleEffect/" + std::string(EffectFile(battleEffect));
    graphic->SetMaterial(ResourcesManager::LoadResourceAs<platform::Material>(folder + "_Material"));
    graphic->SetSkeletonData(ResourcesManager::LoadResourceAs<platform::SkeletonData>(folder + "_SkeletonData"));
    if (!graphic->skeletonData())
        return;
    if (gameObject().activeInHierarchy())
        StartSequence(PlayEffect());
    else
        mAni = true;
}

void ObjBattleEffect::OnEnable()
{
    if (mAni)
        StartSequence(PlayEffect());
}

platform::Sequence ObjBattleEffect::PlayEffect()
{
    // The request counts as served once the sequence begins; a later enable does not start
    // another.
    mAni = false;
    co_await platform::Wait(0.2f);
    if (platform::SkeletonGraphic* graphic = skeletonGraphic.Get()) {
        (void)graphic->SetAnimation(0, "animation", true);
        graphic->gameObject().SetActive(true);
    }
    co_await platform::NextFrame();
}

} // namespace velmora
