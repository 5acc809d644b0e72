/*
 * Draws one hero record on the doll and turns clicks into dialogs. SetHeroInfo stores the record
 * and the mode, and Refresh draws from that stored state, so calling it alone repeats the last
 * hero. ExperienceOf does the arithmetic apart from the drawing, and its known flag decides
 * whether the bar's fraction may be computed. A cell's index in equipmentSlots is its gear slot
 * number, both when Awake wires the clicks and when RefreshSlots hands out the items.
 */
#include "heroes/wgHeroEquips.h"

#include "foundation/ItemRecord.h"
#include "foundation/PopupManager.h"
#include "foundation/ResourcesManager.h"
#include "foundation/ScriptManager.h"
#include "heroes/ModalGradeBooster.h"
#include "heroes/ObjHero.h"
#include "heroes/wgEquipmentInSlot.h"
#include "platform/Binder.h"
#include "platform/ComponentRegistry.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "platform/UiGlue.h"

#include <optional>

namespace velmora {

VELMORA_REGISTER_COMPONENT(wgHeroEquips)

using platform::Json;

void wgHeroEquips::Bind(platform::Binder& b)
{
    b.Ref("objHero", objHero);
    b.Ref("txtHeroName", txtHeroName);
    b.Ref("txtGradeBooster", txtGradeBooster);
    b.Ref("txtHP", txtHP);
    b.Ref("barHP", barHP);
    b.Ref("imgClass", imgClass);
    b.RefList("equipmentSlots", equipmentSlots);
    b.Ref("equipmentPetSlots", equipmentPetSlots);
    b.Ref("txtXP", txtXP);
    b.Ref("txtLevel", txtLevel);
    b.Ref("barXP", barXP);
    b.Ref("btnGradeBooster", btnGradeBooster);
}

void wgHeroEquips::Awake()
{
    // The cells are the doll's children, so they never call a doll that is gone.
    const auto onClick = [this](Common::GEAR_SLOT slot, const Json& itemInfo) { OnClickEquippedItem(slot, itemInfo); };
    // The list position is cast straight to the gear slot, so the template must list the cells in
    // slot order; a null entry is skipped without shifting those after it.
    for (size_t i = 0; i < equipmentSlots.size(); ++i)
        if (wgEquipmentInSlot* cell = equipmentSlots[i].Get())
            cell->SetClickCallback(static_cast<Common::GEAR_SLOT>(i), onClick);
    if (wgEquipmentInSlot* pet = equipmentPetSlots.Get())
        pet->SetClickCallback(Common::GEAR_SLOT::GEAR_PART_PET, onClick);
    platform::OnClick(btnGradeBooster, this, &wgHeroEquips::OnClickGradeBooster);
}

void wgHeroEquips::SetHeroInfo(Json heroInfo, bool changeEquip)
{
    mHeroInfo = std::move(heroInfo);
    mChangeEquip = changeEquip;
    Refresh();
}

// Thresholds are running totals: with 1000 for this level, 1500 for the next and an "exp" of 1200,
// shown is 200 and span 500.
wgHeroEquips::Experience wgHeroEquips::ExperienceOf(const Json& heroInfo)
{
    const int level = heroInfo["level"].AsInt();
    const ScriptManager& tables = *ScriptManager::Instance();
    Experience out;
    out.known = tables.GetClass(Common::CLASS_CODE::fighter, level) && tables.GetClass(Common::CLASS_CODE::fighter, level + 1);
    const int64_t low = tables.GetExpForLevel(level);
    const int64_t high = tables.GetExpForLevel(level + 1);
    out.shown = heroInfo["exp"].AsLong() - low;
    out.span = high - low;
    // Refresh divides by the span, so zero must not pass as known.
    if (out.known && out.span <= 0)
        out.known = false;
    return out;
}

void wgHeroEquips::Refresh()
{
    if (ObjHero* figure = objHero.Get())
        figure->SetHero(mHeroInfo, true);
    const Json bonus = mHeroInfo["gradeBonus"];
    if (bonus.IsArray() && bonus.Size() > 0)
        platform::SetText(txtGradeBooster, ModalGradeBooster::PercentText(bonus[0].AsDouble()));
    if (!txtHeroName.Get())
        return;

    // A player-written name is shown exactly as typed, markup and all.
    if (platform::Text* name = txtHeroName.Get()) {
        name->SetRichText(false);
        name->SetText(mHeroInfo["name"].AsString());
    }
    platform::SetText(txtHP, Common::ConvertCommaNumber(mHeroInfo["abilities"]["1"].AsLong()));
    if (platform::Slider* bar = barHP.Get())
        bar->SetValue(1, false);

    const int level = mHeroInfo["level"].AsInt();
    const Experience xp = ExperienceOf(mHeroInfo);
    // The level alone does not give "MAX": until shown equals span, even the top level prints both
    // numbers, such as "200/500".
    if (xp.shown == xp.span && level == Common::mHeroMaxLv)
        platform::SetText(txtXP, "MAX");
    else
        platform::SetText(txtXP, std::to_string(xp.shown) + "/" + std::to_string(xp.span));
    platform::SetText(txtLevel, std::to_string(level));
    if (!xp.known)
        platform::Log::Warning("[wgHeroEquips] no experience span for level " + std::to_string(level) + ": the bar stays empty");
    // Dividing in double and narrowing last keeps large totals precise; 200 of 500 gives 0.4.
    if (platform::Slider* bar = barXP.Get())
        bar->SetValue(xp.known ? static_cast<float>(static_cast<double>(xp.shown) / static_cast<double>(xp.span)) : 0.0f, false);
    if (platform::Image* icon = imgClass.Get())
        icon->SetSprite(ResourcesManager::GetClassSprite(mHeroInfo["classCode"].AsInt()));
    RefreshSlots();
}

void wgHeroEquips::RefreshSlots()
{
    // Items are gathered by slot before any cell is touched, so each cell is set once and a slot
    // without an entry loses what the previous hero wore there.
    std::vector<Json> shown(equipmentSlots.size());
    for (const Json& entry : mHeroInfo["equippedGears"].Items()) {
        const std::optional<int64_t> index = ItemRecord::WornSlot(entry);
        // The last bound matters when the template lists fewer than kGearSlots cells: with eight,
        // an entry for slot 9 is dropped instead of writing past the vector.
        if (index && *index >= 0 && *index < kGearSlots && *index < static_cast<int64_t>(shown.size()))
            shown[static_cast<size_t>(*index)] = entry["item"];
    }
    for (size_t i = 0; i < equipmentSlots.size(); ++i)
        if (wgEquipmentInSlot* cell = equipmentSlots[i].Get())
            cell->SetItem(shown[i]);
    if (wgEquipmentInSlot* pet = equipmentPetSlots.Get())
        pet->SetItem(mHeroInfo["equippedPets"][0]["item"]);
}

void wgHeroEquips::OnClickGradeBooster()
{
    PopupManager::Instance()->AddModalGradeBooster(&transform(), mHeroInfo);
}

// The slot goes unused because the record alone picks the dialog's content; the mode is read at
// click time.
void wgHeroEquips::OnClickEquippedItem(Common::GEAR_SLOT, const Json& itemInfo)
{
    if (!itemInfo)
        return;
    PopupManager::Instance()->AddModalItemInfo(&transform(), itemInfo, !mChangeEquip, Common::ENCHANT_RESULT::none, false);
}

} // namespace velmora
