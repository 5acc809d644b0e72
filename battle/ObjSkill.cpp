/*
 * Play loads the skill's skeleton, activates the object and starts the delayed animation, in that
 * order, since the animation needs the skeleton in place and the sequence an active object.
 */
#include "battle/ObjSkill.h"

#include "foundation/ResourcesManager.h"
#include "platform/Binder.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/SkeletonGraphic.h"

namespace velmora {

VELMORA_REGISTER_COMPONENT(ObjSkill)

void ObjSkill::Bind(platform::Binder& b)
{
    b.Ref("skeletonGraphic", skeletonGraphic);
}

// The direction is expected to be 1 or -1: it is negated into the x scale, so 1 gives -1 and -1
// gives 1.
void ObjSkill::SetSkill(int skillCode, int direction)
{
    transform().SetLocalPosition({ 0, 0, 0 });
    platform::SkeletonGraphic* graphic = skeletonGraphic.Get();
    if (!graphic)
        return;
    // z stays 1: a zero scale on any axis would leave the figure's transform without an inverse.
    graphic->transform().SetLocalScale({ static_cast<float>(-direction), 1, 1 });
    graphic->SetSkeletonData(ResourcesManager::GetSkillskeletonData(skillCode));
}

void ObjSkill::Play(int skillCode, int direction, float delay)
{
    SetSkill(skillCode, direction);
    gameObject().SetActive(true);
    // Activating this object is not enough when a parent is hidden, hence the check on the whole
    // hierarchy.
    if (gameObject().activeInHierarchy())
        StartSequence(PlayAnimation(delay));
}

platform::Sequence ObjSkill::PlayAnimation(float delay)
{
    co_await platform::Wait(delay);
    if (platform::SkeletonGraphic* graphic = skeletonGraphic.Get())
        (void)graphic->SetAnimation(0, "animation", false);
    co_await platform::NextFrame();
}

} // namespace velmora
