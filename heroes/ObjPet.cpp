/*
 * Loads and shows a pet by its code and switches it between walking and idling; ObjHero calls
 * SetPet while dressing a hero and PlayAnimation whenever the hero starts an animation.
 */
#include "heroes/ObjPet.h"

#include "foundation/ResourcesManager.h"
#include "platform/Binder.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/SkeletonGraphic.h"

namespace velmora {

VELMORA_REGISTER_COMPONENT(ObjPet)

void ObjPet::Bind(platform::Binder& b)
{
    b.Ref("skeletonGraphic", skeletonGraphic);
}

void ObjPet::SetPet(int nPetCode)
{
    mPetCode = nPetCode;
    if (nPetCode == 0) {
        gameObject().SetActive(false);
        return;
    }
    if (platform::SkeletonGraphic* graphic = skeletonGraphic.Get()) {
        graphic->SetMaterial(ResourcesManager::GetPetMaterialData(nPetCode));
        graphic->SetSkeletonData(ResourcesManager::GetPetSkeletonData(nPetCode));
    }
    // Activated last, so the pet appears with its new skeleton already set.
    gameObject().SetActive(true);
}

void ObjPet::PlayAnimation(Common::HERO_ANIMATION petAnimation, bool /*loop*/)
{
    mPetAnimation = petAnimation;
    platform::SkeletonGraphic* graphic = skeletonGraphic.Get();
    // Without a skeleton nothing can play, but the request has already been noted in
    // mPetAnimation.
    if (!graphic || !graphic->skeletonData())
        return;
    // A pet never stops: it walks or idles in a loop whatever the hero plays.
    const bool walking = petAnimation == Common::HERO_ANIMATION::HERO_ANIMATION_WALK;
    (void)graphic->SetAnimation(0, walking ? "walk" : "idle", true);
}

} // namespace velmora
