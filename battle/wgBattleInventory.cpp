/*
 * Flies a copy of a source icon into a loot slot and keeps track of the slots in use. GetItemBox
 * picks the slot and makes the copy, then GetItemBoxEffect runs the fade, the flight and the
 * counting over several frames. Slots open in order, and mInvenBoxCnt plus mSlotsInFlight gives
 * how many are open, so several arrivals can overlap.
 */
#include "battle/wgBattleInventory.h"

#include "foundation/Common.h"
#include "foundation/EffectManager.h"
#include "foundation/wgChest.h"
#include "platform/Binder.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Template.h"
#include "platform/Tween.h"

namespace velmora {

VELMORA_REGISTER_COMPONENT(wgBattleInventory)

using platform::GameObject;
using platform::Vec3;

void wgBattleInventory::Bind(platform::Binder& b)
{
    b.Ref("objItemBoxParent", objItemBoxParent);
    b.RefList("objInven", objInven);
}

wgChest* wgBattleInventory::SlotIcon(int nIdx) const
{
    if (nIdx < 0 || static_cast<size_t>(nIdx) >= objInven.size() || !objInven[static_cast<size_t>(nIdx)])
        return nullptr;
    const platform::Transform& slot = objInven[static_cast<size_t>(nIdx)]->transform();
    // The copy for a repeated code is a child of the same slot while it flies, so child order
    // decides which icon belongs to the slot. Children already marked destroyed are passed over,
    // as they can still be listed.
    for (const auto& child : slot.children())
        if (!child->IsMarkedDestroyed())
            return child->GetComponent<wgChest>();
    return nullptr;
}

void wgBattleInventory::GetItemBox(int chestCode)
{
    GameObject* source = objItemBoxParent.Get();
    if (chestCode <= 0 || !source)
        return;

    // Slots opened by a flight still in the air already hold their code, so a second chest of
    // that code counts on the same slot.
    const int opened = mInvenBoxCnt + mSlotsInFlight;
    // With two slots landed and one in flight, slots 0 to 2 are searched for the code; if none
    // holds it, slot 3 is the target.
    int target = -1;
    for (int i = 0; i < opened && target < 0; ++i)
        if (wgChest* icon = SlotIcon(i); icon && static_cast<int>(icon->mChestCode) == chestCode)
            target = i;
    bNewBox = target < 0;
    if (bNewBox) {
        if (static_cast<size_t>(opened) >= objInven.size() || !objInven[static_cast<size_t>(opened)]) {
            platform::Log::Warning("wgBattleInventory: every slot is taken; chest " + std::to_string(chestCode)
                + " is not shown");
            return;
        }
        target = opened;
        ++mSlotsInFlight;
    }

    GameObject* slot = objInven[static_cast<size_t>(target)].Get();
    GameObject* box = platform::Instantiate(*source, &slot->transform(), false);
    if (!box)
        return;
    // The copy is the slot's child from the start, so it is moved back to the source's position to
    // begin the flight there and needs no new parent on landing.
    box->transform().SetPosition(source->transform().position());
    box->SetActive(true);
    if (wgChest* icon = box->GetComponent<wgChest>())
        icon->SetChestSprite(static_cast<Common::CHEST_CODE>(chestCode), 1);
    objItemBox = box;
    // The flag is passed along because bNewBox is overwritten by the next GetItemBox call, which
    // can come while this flight is still running.
    StartSequence(GetItemBoxEffect(target, box, bNewBox));
}

platform::Sequence wgBattleInventory::GetItemBoxEffect(int nIdx, platform::Ref<GameObject> box, bool newBox)
{
    EffectManager* effects = EffectManager::Instance();
    effects->FadeInPenel(box.Get(), kFadeTime);
    co_await platform::Wait(effects->EffectTime());

    // Looked up after the wait, since the objects may be gone by then. In that case the flight is
    // skipped, but the counting below still runs.
    GameObject* slot = objInven[static_cast<size_t>(nIdx)].Get();
    GameObject* source = objItemBoxParent.Get();
    if (box && slot) {
        effects->Parabola(box.Get(), slot->transform().position(), kFlightTime);
        const Vec3 size = source ? source->transform().localScale() : Vec3 { 1, 1, 1 };
        platform::Tween::ScaleTo(box.Get(), { size.x * kLandedScale, size.y * kLandedScale, size.z }, kFlightTime);
    }
    co_await platform::Wait(effects->EffectTime());
    co_await platform::NextFrame();

    // A new code keeps its copy as the slot's icon, and the slot passes from one counter to the
    // other with the sum unchanged. For a repeat the copy is only the carrier: it is destroyed,
    // and the icon already in the slot counts up.
    if (newBox) {
        --mSlotsInFlight;
        ++mInvenBoxCnt;
    } else {
        co_await platform::NextFrame();
        if (box)
            platform::Destroy(box.Get());
        if (wgChest* icon = SlotIcon(nIdx))
            icon->AddCount();
    }
    co_await platform::NextFrame();
}

} // namespace velmora
