/*
 * Plays a one-shot skeletal animation for a chest or an egg and then closes its own dialog. The
 * two AddModalOpenChest overloads differ only in whether SetChest or SetEgg is called. Either one
 * first has Show load and dress the figure, then starts a sequence that plays the matching
 * animation and waits before closing.
 */
#include "market/ModalOpenChest.h"

#include "foundation/PopupManager.h"
#include "foundation/ResourcesManager.h"
#include "platform/Binder.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Material.h"
#include "platform/SkeletonData.h"
#include "platform/SkeletonGraphic.h"

#include <string>

namespace velmora {

using platform::GameObject;
using platform::Transform;

VELMORA_REGISTER_COMPONENT(ModalOpenChest)

namespace {

constexpr std::string_view kBox = "boxopen";
constexpr std::string_view kEgg = "eggopen";

} // namespace

void ModalOpenChest::Bind(platform::Binder& b)
{
    b.Ref("skeletonGraphic", skeletonGraphic);
}

// The grade's number is appended after a fixed zero, so a grade of value 2 gives "boxopen_02".
// Only values 0 to 9 keep the two-digit form.
std::string ModalOpenChest::ChestSkin(Common::CHEST_GRADE chestGrade)
{
    return "boxopen_0" + std::to_string(static_cast<int>(chestGrade));
}

std::string_view ModalOpenChest::EggSkin(Common::CRYSTAL_CODE eggCode)
{
    switch (eggCode) {
    case Common::CRYSTAL_CODE::rare_egg: return "eggopen_02";
    case Common::CRYSTAL_CODE::epic_egg:
    case Common::CRYSTAL_CODE::epic_egg_10: return "eggopen_03";
    default: return "eggopen_01";
    }
}

void ModalOpenChest::SetChest(Common::CHEST_GRADE chestGrade)
{
    Show({ kBox, ChestSkin(chestGrade), { 2.5f, 2.5f, 1 } });
    StartSequence(PlayBoxAnimation());
}

void ModalOpenChest::SetEgg(Common::CRYSTAL_CODE eggCode)
{
    // The figure must be loaded before the sequence starts: PlayAndClose sets an animation only
    // when skeleton data is present.
    Show({ kEgg, std::string(EggSkin(eggCode)), { 1, 1, 1 } });
    StartSequence(PlayEggAnimation());
}

void ModalOpenChest::Show(const Opening& opening)
{
    platform::SkeletonGraphic* graphic = skeletonGraphic.Get();
    if (!graphic)
        return;
    // For the box this gives "Animations/boxopen/boxopen", to which "_SkeletonData" and
    // "_Material" are added.
    const std::string folder = "Animations/" + std::string(opening.name) + "/" + std::string(opening.name);
    graphic->SetSkeletonData(ResourcesManager::LoadResourceAs<platform::SkeletonData>(folder + "_SkeletonData"));
    graphic->SetMaterial(ResourcesManager::LoadResourceAs<platform::Material>(folder + "_Material"));
    if (!graphic->skeletonData())
        platform::Log::Warning("[ModalOpenChest] the figure " + folder + " did not load");
    else if (auto error = graphic->SetSkin(opening.skin))
        platform::Log::Warning("[ModalOpenChest] " + *error);
    graphic->transform().SetLocalScale(opening.scale);
}

platform::Sequence ModalOpenChest::PlayBoxAnimation() { return PlayAndClose(kBox); }

platform::Sequence ModalOpenChest::PlayEggAnimation() { return PlayAndClose(kEgg); }

// The view is kept across the wait, so it must refer to text that outlives the sequence; kBox and
// kEgg do.
platform::Sequence ModalOpenChest::PlayAndClose(std::string_view animation)
{
    if (platform::SkeletonGraphic* graphic = skeletonGraphic.Get(); graphic && graphic->skeletonData())
        if (auto error = graphic->SetAnimation(0, animation, false))
            platform::Log::Warning("[ModalOpenChest] " + *error);
    // Outside the check above, so a missing figure or a failed animation still leads to the
    // closing.
    co_await platform::Wait(kCloseSeconds);
    PopupManager::Instance()->CloseModal(&gameObject());
}

GameObject* PopupManager::AddModalOpenChest(Transform* parent, Common::CHEST_GRADE chestGrade)
{
    return OpenDialog<ModalOpenChest>(parent, "ModalOpenChest",
        [&](ModalOpenChest& modal) { modal.SetChest(chestGrade); });
}

GameObject* PopupManager::AddModalOpenChest(Transform* parent, Common::CRYSTAL_CODE eggCode)
{
    return OpenDialog<ModalOpenChest>(parent, "ModalOpenChest", [&](ModalOpenChest& modal) { modal.SetEgg(eggCode); });
}

} // namespace velmora
