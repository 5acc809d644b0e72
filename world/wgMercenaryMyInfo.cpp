#include "world/wgMercenaryMyInfo.h"

#include "foundation/DataManager.h"
#include "foundation/GameSoundManager.h"
#include "foundation/ItemRecord.h"
#include "heroes/wgEquipRepairSlot.h"
#include "heroes/wgEquipmentInSlot.h"
#include "platform/Binder.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "platform/UiGlue.h"
#include "world/wgMercenarySlot.h"

namespace velmora {

using platform::Json;

VELMORA_REGISTER_COMPONENT(wgMercenaryMyInfo)

void wgMercenaryMyInfo::Bind(platform::Binder& b)
{
    b.Ref("mMercenarySlot", mMercenarySlot);
    b.RefList("mEquipRepairSlot", mEquipRepairSlot);
    b.Ref("txtRepairAllCrystal", txtRepairAllCrystal);
    b.Ref("btnRepairAll", btnRepairAll);
}

void wgMercenaryMyInfo::Awake()
{
    platform::OnClick(btnRepairAll, this, &wgMercenaryMyInfo::OnClickRepairAll);
}

void wgMercenaryMyInfo::OnActivate()
{
    mHeroInfo = DataManager::Instance()->UserInfo["hero"];
    if (wgMercenarySlot* card = mMercenarySlot.Get())
        card->SetHero(mHeroInfo, false);

    // Every slot is emptied first, back to the template's look, so gear taken off since the
    // last showing is not left there.
    for (const auto& slot : mEquipRepairSlot)
        if (wgEquipRepairSlot* repair = slot.Get()) {
            if (wgEquipmentInSlot* cell = repair->mEquipmentInSlot.Get())
                cell->SetItem(Json());
            platform::SetActive(repair->mSlider, false);
        }
    const Json gears = mHeroInfo["equippedGears"];
    if (!gears.IsArray())
        return;
    for (const Json& gear : gears.Items()) {
        // "slot" comes as a number or as its decimal text; both read the same.
        const std::optional<int64_t> index = ItemRecord::WornSlot(gear);
        if (index && *index >= 0 && *index < static_cast<int64_t>(mEquipRepairSlot.size()))
            if (wgEquipRepairSlot* repair = mEquipRepairSlot[static_cast<size_t>(*index)].Get())
                repair->SetItem(gear["item"]);
    }
}

void wgMercenaryMyInfo::OnClickRepairAll()
{
    GameSoundManager::PlayButtonSound();
}

} // namespace velmora
