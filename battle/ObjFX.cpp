/*
 * Each call hides the figure, loads the skeleton for the code, sets its facing and starts a
 * sequence that shows it after 0.2 with one run of the animation. Code 0 stops short of that and
 * switches the whole object off.
 */
#include "battle/ObjFX.h"

#include "foundation/ResourcesManager.h"
#include "platform/Binder.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/SkeletonData.h"
#include "platform/SkeletonGraphic.h"

#include <cmath>

namespace velmora {

VELMORA_REGISTER_COMPONENT(ObjFX)

void ObjFX::Bind(platform::Binder& b)
{
    b.Ref("skeletonGraphic", skeletonGraphic);
}

std::string_view ObjFX::SkeletonPath(Common::FX_CODE fxCode)
{
    switch (fxCode) {
    case Common::FX_CODE::critical: return "Animations/skill/criticall_hit/criticall_hit_SkeletonData";
    case Common::FX_CODE::block: return "Animations/skill/block_hit/block_hit_SkeletonData";
    default: return "Animations/skill/nomal_hit/nomal_hit_SkeletonData";
    }
}

void ObjFX::SetFXCode(Common::FX_CODE fxCode, bool bFlip)
{
    platform::SkeletonGraphic* graphic = skeletonGraphic.Get();
    if (graphic)
        graphic->gameObject().SetActive(false);
    mFXCode = fxCode;
    if (static_cast<int>(fxCode) == 0) {
        gameObject().SetActive(false);
        return;
    }
    if (!graphic)
        return;
    graphic->SetSkeletonData(ResourcesManager::LoadResourceAs<platform::SkeletonData>(SkeletonPath(fxCode)));
    platform::Vec3 scale = graphic->transform().localScale();
    // Taking the absolute value first makes the facing depend on bFlip alone: an x of -1.5 becomes
    // 1.5 without the flip and stays -1.5 with it, however often the spark is reused.
    scale.x = bFlip ? -std::fabs(scale.x) : std::fabs(scale.x);
    graphic->transform().SetLocalScale(scale);
    if (!graphic->skeletonData())
        return;
    // An earlier code 0 may have switched the object off, so it is activated before its sequence
    // starts.
    gameObject().SetActive(true);
    StartSequence(PlaySpark());
}

platform::Sequence ObjFX::PlaySpark()
{
    co_await platform::Wait(0.2f);
    if (platform::SkeletonGraphic* graphic = skeletonGraphic.Get()) {
        (void)graphic->SetAnimation(0, "animation", false);
        graphic->gameObject().SetActive(true);
    }
    co_await platform::NextFrame();
}

} // namespace velmora
