/*
 * Fills a pet's detail body from one record in a single pass. SetItem stores the record and writes
 * into labels that already exist in the layout, so the bound lists limit how many stat and skill
 * lines can appear. SkillText formats the skill lines.
 */
#include "heroes/wgPetInfo.h"

#include "foundation/Common.h"
#include "foundation/ResourcesManager.h"
#include "heroes/wgEquipmentInInventory.h"
#include "platform/Binder.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Localization.h"
#include "platform/Text.h"
#include "platform/UiGlue.h"

namespace velmora {

VELMORA_REGISTER_COMPONENT(wgPetInfo)

using platform::Json;

void wgPetInfo::Bind(platform::Binder& b)
{
    b.Ref("mItem", mItem);
    b.Ref("txtPetLv", txtPetLv);
    b.Ref("txtPetName", txtPetName);
    b.Ref("imgPetBack", imgPetBack);
    b.RefList("txtPetStat", txtPetStat);
    b.Ref("txtSkillLv", txtSkillLv);
    b.RefList("txtSkill", txtSkill);
    b.RefList("objSkills", objSkills);
}

std::string wgPetInfo::SkillText(const Json& entry)
{
    // A multi ability worth 1234.5 ends in ": +1,234.5%". The type alone decides the percent sign
    // here; the ability code plays no part in it.
    std::string text = platform::Localization::Get("ability_" + std::to_string(entry["code"].AsInt())) + ": +"
        + Common::ConvertCommaNumber(entry["value"].AsDouble());
    if (entry["type"].AsInt() == static_cast<int>(Common::ABILITY_TYPE::multi))
        text += "%";
    return text;
}

void wgPetInfo::SetItem(Json itemInfo)
{
    mPetInfo = std::move(itemInfo);
    const Json& pet = mPetInfo;
    if (wgEquipmentInInventory* cell = mItem.Get())
        cell->SetItem(pet, false);
    const auto grade = static_cast<Common::ITEM_GRADE>(pet["grade"].AsInt());
    platform::SetText(txtPetLv, "Lv." + std::to_string(pet["level"].AsLong()) + "/" + std::to_string(kPetMaxLevel));
    if (platform::Image* back = imgPetBack.Get())
        back->SetSprite(ResourcesManager::GetItemOptionSprite(grade));
    if (platform::Text* name = txtPetName.Get()) {
        // The whole text is replaced, unlike the gear name in wgItemInfo, so drawing again does
        // not pile up names.
        name->SetText(" " + platform::Localization::Get("item_" + pet["code"].AsString()));
        name->SetColor(Common::GetGradeColor(grade));
    }

    struct StatLine {
        const char* term;
        const char* member;
    };
    // Row i goes to label i of txtPetStat, so this order must match the order of the bound labels.
    // Hit points must also stay first, because the loop picks the number format by index 0.
    static constexpr StatLine kStats[] = {
        { "hitpoints", "statHP" }, { "STR", "statSTR" }, { "INT", "statINT" }, { "DEX", "statDEX" }, { "LUK", "statLUK" },
    };
    for (size_t i = 0; i < std::size(kStats) && i < txtPetStat.size(); ++i) {
        const int64_t value = pet[kStats[i].member].AsLong();
        // Hit points run into the thousands; the other bonuses stay small.
        const std::string shown = i == 0 ? Common::ConvertCommaNumber(value) : std::to_string(value);
        platform::SetText(txtPetStat[i], platform::Localization::Get(kStats[i].term) + ": +" + shown);
    }
    platform::SetText(txtSkillLv, "SLV." + std::to_string(pet["skillLevel"].AsLong()));

    // The loop is bounded by objSkills, and txtSkill is checked on its own below, because the two
    // lists are bound separately and may differ in length.
    const std::vector<Json> skills = pet["addedOptions"].Items();
    for (size_t i = 0; i < skills.size() && i < objSkills.size(); ++i) {
        // An entry with code 0 is an empty slot: its line is hidden and its text is left alone.
        const bool shown = skills[i]["code"].AsInt() != 0;
        platform::SetActive(objSkills[i], shown);
        if (shown && i < txtSkill.size())
            platform::SetText(txtSkill[i], SkillText(skills[i]));
    }
}

} // namespace velmora
