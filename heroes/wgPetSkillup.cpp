/*
 * Runs the pet skill-up tab as a screen of three states whose selection lives in the two cells,
 * not in members of its own. A pick in the grid enters SetItem, which fills the target first and
 * then the material, and a new material leads to AskPreview. The preview answer fills the texts
 * and moves the tab to SKILL_UP. The button sends the real request, whose answer resets the tab
 * and opens the result dialog. Both kinds of answer first pass a PreviewRequests object, which
 * tells whether they belong to this tab.
 */
#include "heroes/wgPetSkillup.h"

#include "foundation/Common.h"
#include "foundation/DataManager.h"
#include "foundation/GameSoundManager.h"
#include "foundation/JsonFlag.h"
#include "foundation/PopupManager.h"
#include "foundation/ResourcesManager.h"
#include "foundation/net/APIService.h"
#include "foundation/net/QRXNetwork.h"
#include "heroes/wgEquipmentInInventory.h"
#include "heroes/wgHeroEquipInventory.h"
#include "platform/Binder.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "platform/UiGlue.h"

#include <cmath>

namespace velmora {

VELMORA_REGISTER_COMPONENT(wgPetSkillup)

using platform::Json;

namespace {

// The header repeats these two paths in the initializers of mPreview and mSkillups. Both places
// must agree, or the tab would listen on one path and track its requests on another.
constexpr std::string_view kCalcPath = "/item/skillup_calc";
constexpr std::string_view kSkillupPath = "/item/skillup";
// This limits both the options read from the target's record and the numbered "ability_1",
// "ability_2" fields of the preview.
constexpr size_t kAbilityLines = 2;

std::string IdOf(const Json& record) { return record["_id"].AsString(); }

// "+" and the value as "#,0.#", and "%" for a percentage ability.
std::string AbilityAmount(const Json& value, bool percent)
{
    return "+" + Common::ConvertCommaNumber(value.AsDouble()) + (percent ? "%" : "");
}

bool IsPercent(const Json& type) { return type.AsInt() == static_cast<int>(Common::ABILITY_TYPE::multi); }

std::string AbilityName(const Json& code) { return platform::Localization::Get("ability_" + code.AsString()); }

std::string SkillLevel(const Json& level) { return "SLv." + level.AsString(); }

void EmptyCell(const platform::Ref<wgEquipmentInInventory>& ref, bool shown)
{
    if (wgEquipmentInInventory* cell = ref.Get()) {
        // Target and Material read the cell's record, so this is what clears a selection; hiding
        // the cell alone would leave the pet selected.
        cell->SetItem(Json(), false);
        cell->gameObject().SetActive(shown);
    }
}

void ShowInCell(const platform::Ref<wgEquipmentInInventory>& ref, const Json& record)
{
    if (wgEquipmentInInventory* cell = ref.Get()) {
        cell->SetItem(record, false);
        cell->gameObject().SetActive(true);
    }
}

// The button's picture: "button 01" while it can be used, "button 06" while not.
void ShowUsable(const platform::Ref<platform::Button>& button, bool usable)
{
    // Only the picture changes and the button still takes clicks, which is why OnClickSkillUp
    // checks the selection itself.
    if (platform::Button* shown = button.Get())
        if (auto* image = shown->gameObject().GetComponent<platform::Image>())
            image->SetSprite(ResourcesManager::GetUISprite(usable ? "button 01" : "button 06"));
}

} // namespace

void wgPetSkillup::Bind(platform::Binder& b)
{
    b.Ref("petTarget", petTarget);
    b.Ref("petMaterial", petMaterial);
    b.Ref("objSelect", objSelect);
    b.Ref("objSelectPet", objSelectPet);
    b.Ref("objSkillInfo", objSkillInfo);
    b.Ref("txtSkillLvBefore", txtSkillLvBefore);
    b.Ref("txtSkillLvAfter", txtSkillLvAfter);
    b.RefList("txtAbility", txtAbility);
    b.RefList("objAbility", objAbility);
    b.Ref("objPenalPercent", objPenalPercent);
    b.Ref("txtGreat", txtGreat);
    b.Ref("txtSuccess", txtSuccess);
    b.Ref("txtFail", txtFail);
    b.Ref("btnSkillup", btnSkillup);
}

void wgPetSkillup::Awake()
{
    // The cells are the tab's own children, so they never call a tab that is gone.
    if (wgEquipmentInInventory* cell = petTarget.Get())
        cell->SetClickCallback([this](const Json&) { OnClickTargetItem(); });
    if (wgEquipmentInInventory* cell = petMaterial.Get())
        cell->SetClickCallback([this](const Json&) { OnClickMaterialItem(); });
    platform::OnClick(btnSkillup, this, &wgPetSkillup::OnClickSkillUp);
    // Brings the widgets in line with the initial state, whatever visibility the layout gave them.
    SetState(mSkillupState);
}

void wgPetSkillup::OnActivate()
{
    mSubscriptions.Listen(kCalcPath, this, &wgPetSkillup::OnSkillUpCalc);
    mSubscriptions.Listen(kSkillupPath, this, &wgPetSkillup::OnSkillUp);
}

const Json& wgPetSkillup::Target() const
{
    // The method returns a reference, so the empty record given for a missing cell has to outlive
    // the call.
    static const Json none;
    const wgEquipmentInInventory* cell = petTarget.Get();
    return cell ? cell->GetItemInfo() : none;
}

const Json& wgPetSkillup::Material() const
{
    static const Json none;
    const wgEquipmentInInventory* cell = petMaterial.Get();
    return cell ? cell->GetItemInfo() : none;
}

std::string wgPetSkillup::SelectionTag() const { return IdOf(Target()) + "/" + IdOf(Material()); }

void wgPetSkillup::SetItem(const Json& itemInfo)
{
    wgHeroEquipInventory* grid = mInventory.Get();
    const Json& target = Target();
    // The first pick becomes the target without further checks, so a worn pet is accepted here
    // although it is refused as a material. No preview is asked for yet, since that takes a pair.
    if (!target) {
        ShowInCell(petTarget, itemInfo);
        if (grid)
            grid->SetCheck(itemInfo, true);
        SetState(SKILL_UP_STATE::SELECT_SKILL_UP);
        return;
    }
    const Json& material = Material();
    // Picking a chosen pet again must be tested before the refusals below; otherwise a worn target
    // could not be dropped from the grid and would bring up the "item_noMaterial" message.
    if (IdOf(itemInfo) == IdOf(target)) {
        OnClickTargetItem();
        return;
    }
    if (material && IdOf(itemInfo) == IdOf(material)) {
        OnClickMaterialItem();
        return;
    }
    PopupManager* popups = PopupManager::Instance();
    // This test comes before the code test, so a worn pet of another code gets the message about
    // being worn.
    if (itemInfo["equipState"].AsInt() == static_cast<int>(Common::EQUIP_STATE::equipped)) {
        popups->AddModalInfo(&transform(), platform::Localization::Get("item_noMaterial"));
        return;
    }
    if (itemInfo["code"].AsString() != target["code"].AsString()) {
        popups->AddModalInfo(&transform(), platform::Localization::Get("pet_skillupSelect"));
        return;
    }
    // material refers to the record held by the cell, so the old check is cleared before
    // ShowInCell replaces that record.
    if (grid && material)
        grid->SetCheck(material, false);
    ShowInCell(petMaterial, itemInfo);
    if (grid)
        grid->SetCheck(itemInfo, true);
    // Comes after the material cell is filled, because the tag and both ids are read from the
    // cells.
    AskPreview();
}

void wgPetSkillup::AskPreview()
{
    // The ids are copied into the closure, because a held request goes out later from Update, when
    // the cells may already hold other pets.
    mPreview.Ask(SelectionTag(), [itemId = IdOf(Target()), materialId = IdOf(Material())] {
        APIService::SkillupCalc(itemId, materialId);
    });
}

void wgPetSkillup::OnClickTargetItem()
{
    wgHeroEquipInventory* grid = mInventory.Get();
    // The checks are cleared while the cells still hold their records, since the grid needs those
    // to find the entries. The material goes along with the target because it was accepted only
    // for having that target's code.
    if (grid && Target())
        grid->SetCheck(Target(), false);
    if (grid && Material())
        grid->SetCheck(Material(), false);
    EmptyCell(petTarget, false);
    EmptyCell(petMaterial, false);
    SetState(SKILL_UP_STATE::SELECT_PET);
}

void wgPetSkillup::OnClickMaterialItem()
{
    wgHeroEquipInventory* grid = mInventory.Get();
    if (grid && Material())
        grid->SetCheck(Material(), false);
    EmptyCell(petMaterial, false);
    // The target stays, and this state writes its present level and abilities and chances of 0%
    // over any preview.
    SetState(SKILL_UP_STATE::SELECT_SKILL_UP);
}

void wgPetSkillup::OnClickSkillUp()
{
    GameSoundManager::PlayButtonSound();
    // A second click while a skill-up is still out sends nothing.
    if (!Target() || !Material() || QRXNetwork::Instance()->IsWaiting(kSkillupPath))
        return;
    // The tag is empty because the answer is not compared with the selection; OnSkillUp takes it
    // with the same empty tag.
    mSkillups.Ask({}, [itemId = IdOf(Target()), materialId = IdOf(Material())] { APIService::Skillup(itemId, materialId); });
}

void wgPetSkillup::ShowAbilityLine(size_t i, bool shown, const std::string& text)
{
    // The line objects and their texts are separate lists, so each is checked against its own
    // length. A hidden line keeps its old text.
    if (i < objAbility.size())
        platform::SetActive(objAbility[i], shown);
    if (shown && i < txtAbility.size())
        platform::SetText(txtAbility[i], text);
}

void wgPetSkillup::SetState(SKILL_UP_STATE state)
{
    mSkillupState = state;
    const bool selectPet = state == SKILL_UP_STATE::SELECT_PET;
    platform::SetActive(objSelect, selectPet);
    platform::SetActive(objSelectPet, state == SKILL_UP_STATE::SELECT_SKILL_UP);
    platform::SetActive(objSkillInfo, !selectPet);
    platform::SetActive(txtSkillLvAfter, state == SKILL_UP_STATE::SKILL_UP);
    platform::SetActive(objPenalPercent, !selectPet);
    ShowUsable(btnSkillup, state == SKILL_UP_STATE::SKILL_UP);
    // For SKILL_UP the texts were already written by OnSkillUpCalc, and going on would overwrite
    // them with the target's own values and 0%.
    if (state != SKILL_UP_STATE::SELECT_SKILL_UP)
        return;

    platform::SetText(txtGreat, platform::Localization::Get("great") + " 0%");
    platform::SetText(txtSuccess, platform::Localization::Get("success") + " 0%");
    platform::SetText(txtFail, platform::Localization::Get("fail") + " 0%");
    const Json& target = Target();
    if (target)
        platform::SetText(txtSkillLvBefore, SkillLevel(target["skillLevel"]));
    const Json options = target["addedOptions"];
    for (size_t i = 0; i < kAbilityLines; ++i) {
        // A target without an option array, or with fewer than two options, gives an empty entry
        // here, and that hides the line.
        const Json entry = options.IsArray() && i < options.Size() ? options[i] : Json();
        ShowAbilityLine(i, static_cast<bool>(entry),
            entry ? AbilityName(entry["code"]) + " : " + AbilityAmount(entry["value"], IsPercent(entry["type"])) : "");
    }
}

int64_t wgPetSkillup::ChancePercent(double fraction)
{
    // In double: 0.29 gives 28.999999999999996 and so 28, where single precision would round up to 29.
    const double percent = std::trunc(fraction * 100.0);
    // A NaN or infinite fraction gives 0, because converting either to an integer is undefined.
    return std::isfinite(percent) ? static_cast<int64_t>(percent) : 0;
}

void wgPetSkillup::OnSkillUpCalc(const std::string&, const Json& json)
{
    // Take comes first in the condition so that the tracker also sees answers that report a
    // failure. An answer for a selection that is no longer shown stops here and leaves the screen
    // unchanged.
    if (mPreview.Take(SelectionTag()) != PreviewRequests::Answer::current || !AnswerSucceeded(json))
        return;
    // "petInfo1" is the pet before the skill-up and "petInfo2" the pet after it. Their fields are
    // named "skill_level" and "ability_1", unlike the "skillLevel" and "addedOptions" of the
    // records in the cells.
    const Json before = json["petInfo1"];
    const Json after = json["petInfo2"];
    platform::SetText(txtSkillLvBefore, SkillLevel(before["skill_level"]));
    platform::SetText(txtSkillLvAfter, SkillLevel(after["skill_level"]));
    platform::SetActive(txtSkillLvAfter, true);
    for (size_t i = 0; i < kAbilityLines; ++i) {
        const std::string n = std::to_string(i + 1);
        // The name and the percent sign come from the state before, and only the second amount
        // from the state after. A multi ability going from 3 to 4 shows "+3%", a red arrow and
        // "+4%". Ability 0 hides the line.
        const Json ability = before["ability_" + n];
        const bool shown = ability.AsLong() != 0;
        const bool percent = IsPercent(before["type_" + n]);
        ShowAbilityLine(i, shown,
            shown ? AbilityName(ability) + " : " + AbilityAmount(before["value_" + n], percent) + "<color=red> -> </color>"
                    + AbilityAmount(after["value_" + n], percent)
                  : "");
    }
    const Json chances = json["petSkillUpInfo"];
    // One key serves both as the localization term and as the field of the chances, so a "great"
    // of 0.125 is written as that term followed by "12%".
    const auto chance = [&](const char* key) {
        return platform::Localization::Get(key) + std::to_string(ChancePercent(chances[key].AsDouble())) + "%";
    };
    platform::SetText(txtGreat, chance("great"));
    platform::SetText(txtSuccess, chance("success"));
    platform::SetText(txtFail, chance("fail"));
    SetState(SKILL_UP_STATE::SKILL_UP);
}

void wgPetSkillup::OnSkillUp(const std::string&, const Json& json)
{
    // Only an answer that is not this tab's own is turned away. Unlike a preview, it need not be
    // current, since it reports something the server has already done.
    if (mSkillups.Take({}) == PreviewRequests::Answer::notMine || !AnswerSucceeded(json))
        return;
    if (wgHeroEquipInventory* grid = mInventory.Get())
        grid->SetInventory(DataManager::Instance()->PetInventoryInfo);
    // Both cells stay visible but empty here, whereas dropping a pet by hand hides its cell.
    EmptyCell(petTarget, true);
    EmptyCell(petMaterial, true);
    SetState(SKILL_UP_STATE::SELECT_PET);
    const Json item = json["item"];
    // The grid and the cells are already reset at this point, so an answer without its pet costs
    // only the result dialog.
    if (!item.IsObject()) {
        platform::Log::Warning("[wgPetSkillup] a skill-up answer without its pet; no dialog");
        return;
    }
    const auto result = static_cast<Common::ENCHANT_RESULT>(json["levelupResult"].AsInt());
    PopupManager::Instance()->AddModalItemInfo(&transform(), item, true, result, false);
}

} // namespace velmora
