/*
 * SetMonster loads the figure, after which PlayAnimation replaces what is on track 0 and
 * AddAnimation queues behind it. Both try the lower-case name first and the capitalised one if the
 * skeleton refuses it, and both do nothing visible while no skeleton is loaded.
 */
#include "battle/ObjMonster.h"

#include "foundation/ResourcesManager.h"
#include "platform/Binder.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SkeletonGraphic.h"
#include "platform/UiGlue.h"

#include <string>

namespace velmora {

VELMORA_REGISTER_COMPONENT(ObjMonster)

namespace {
using HA = Common::HERO_ANIMATION;

// Monster skeletons name their animations in lower case; older ones capitalise them.
std::string AnimationName(HA animation, bool capitalised)
{
    // Any value other than attack or walk maps to idle.
    if (animation == HA::HERO_ANIMATION_ATTACK)
        return capitalised ? "Attack" : "attack";
    if (animation == HA::HERO_ANIMATION_WALK)
        return capitalised ? "Walk" : "walk";
    return capitalised ? "Idle" : "idle";
}
} // namespace

void ObjMonster::Bind(platform::Binder& b)
{
    b.Ref("skeletonGraphic", skeletonGraphic);
    b.Ref("objshadow", objshadow);
}

void ObjMonster::SetMonster(int nMonsterCode, bool bMaterial)
{
    mMonsterCode = nMonsterCode;
    // The shadow is set before the figure is looked up, so it is right even when there is no
    // skeletonGraphic.
    platform::SetActive(objshadow, nMonsterCode != kShadowlessMonster);
    platform::SkeletonGraphic* graphic = skeletonGraphic.Get();
    if (!graphic)
        return;
    if (bMaterial)
        graphic->SetMaterial(ResourcesManager::GetMonsterMaterialData(nMonsterCode));
    graphic->SetSkeletonData(ResourcesManager::GetMonsterSkeletonData(nMonsterCode));
}

void ObjMonster::PlayAnimation(Common::HERO_ANIMATION monsterAnimation, bool /*loop*/)
{
    // The request is recorded even if nothing can be played, so this field tells what was last
    // asked for, not what is on screen.
    mMonsterAnimation = monsterAnimation;
    platform::SkeletonGraphic* graphic = skeletonGraphic.Get();
    if (!graphic || !graphic->skeletonData())
        return;
    // Played animations always loop: the queued idle that follows an attack takes over at
    // the end of its first loop.
    if (auto error = graphic->SetAnimation(0, AnimationName(monsterAnimation, false), true)) {
        // A returned error means the lower-case name was refused. The capitalised try is the last
        // one; its own result is dropped.
        const std::string fallback = AnimationName(monsterAnimation, true);
        platform::Log::Error("[ObjMonster.PlayAnimation()] - " + std::to_string(mMonsterCode) + " - " + fallback +
            " : " + *error);
        (void)graphic->SetAnimation(0, fallback, true);
    }
}

void ObjMonster::AddAnimation(Common::HERO_ANIMATION monsterAnimation, bool loop)
{
    mMonsterAnimation = monsterAnimation;
    platform::SkeletonGraphic* graphic = skeletonGraphic.Get();
    if (!graphic || !graphic->skeletonData())
        return;
    // As with SetAnimation, a result that tests true is an error, so the second name is queued
    // only when the first was not and the track never gets both.
    if (graphic->AddAnimation(0, AnimationName(monsterAnimation, false), loop, 0))
        (void)graphic->AddAnimation(0, AnimationName(monsterAnimation, true), loop, 0);
}

} // namespace velmora
