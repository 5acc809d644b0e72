/*
 * Fills the parts common to the skill dialogs from a skill's code, the player's record of it and
 * its data row. BindSkillFields connects the template's widgets, TakeSkill stores the code and the
 * record, and the Show methods then write to those widgets. ShowSkill relies on the code that
 * TakeSkill stored, so TakeSkill has to come first.
 */
#include "heroes/SkillDialog.h"

#include "foundation/Common.h"
#include "foundation/DataManager.h"
#include "heroes/wgSkill.h"
#include "platform/Binder.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Localization.h"
#include "platform/Text.h"
#include "platform/UiGlue.h"

#include <optional>

namespace velmora {

using platform::Json;

namespace {

std::optional<std::string_view> TargetTerm(int target)
{
    // The number comes straight from the row, so it may match no enumerator; such a value passes
    // through the switch and yields no term.
    switch (static_cast<Common::SKILL_TARGET>(target)) {
    case Common::SKILL_TARGET::self: return "skill_self";
    case Common::SKILL_TARGET::myteam_one: return "skill_oneOfTeam";
    case Common::SKILL_TARGET::myteam_all: return "skill_allOfTeam";
    case Common::SKILL_TARGET::otherteam_one: return "skill_oneOfEnemy";
    case Common::SKILL_TARGET::otherteam_all: return "skill_allOfEnemy";
    }
    return std::nullopt;
}

} // namespace

void SkillDialog::BindSkillFields(platform::Binder& b)
{
    b.Ref("txtSkillName", txtSkillName);
    b.Ref("panelSkill", panelSkill);
    b.Ref("objActive", objActive);
    b.Ref("objPassive", objPassive);
    b.Ref("txtTarget", txtTarget);
    b.Ref("txtCoolTime", txtCoolTime);
    for (size_t i = 0; i < kEffectRows; ++i) {
        // The template names the rows from 0, "mSkillAbility0.txtTitle" to
        // "mSkillAbility2.txtValue", while the skill row numbers its effects from 1.
        const std::string at = "mSkillAbility" + std::to_string(i);
        b.Ref(at + ".txtTitle", mSkillAbility[i].txtTitle);
        b.Ref(at + ".txtValue", mSkillAbility[i].txtValue);
    }
    b.Ref("btnClose", btnClose);
}

void SkillDialog::Awake()
{
    platform::OnClick(btnClose, this, &SkillDialog::OnClickClose);
}

void SkillDialog::OnDestroy()
{
    mSubscriptions.Reset();
}

void SkillDialog::TakeSkill(int skillCode)
{
    mSkillCode = skillCode;
    mSkillData = DataManager::Instance()->GetSkillData(skillCode);
}

void SkillDialog::ShowSkill(int level)
{
    platform::SetText(txtSkillName, platform::Localization::Get("skill_" + std::to_string(mSkillCode)));
    if (wgSkill* widget = panelSkill.Get())
        widget->SetSkillInfo(mSkillCode, level == 0 ? 1 : level, nullptr);
}

int SkillDialog::EffectCount(const Json& row)
{
    int count = 0;
    // The bound is tested first, so "ability_4" is never read. With abilities 7, 0 and 9 the count
    // is 1: the gap hides the third effect.
    while (count < static_cast<int>(kEffectRows) && row["ability_" + std::to_string(count + 1)].AsInt() != 0)
        ++count;
    return count;
}

void SkillDialog::ShowKindAndEffects(const Json& row, const platform::Ref<platform::Text>& rate)
{
    const int type = row["skill_type"].AsInt();
    if (type == static_cast<int>(Common::SKILL_TYPE::passive)) {
        platform::SetActive(objActive, false);
        platform::SetActive(objPassive, true);
    } else if (type == static_cast<int>(Common::SKILL_TYPE::active)) {
        platform::SetActive(objActive, true);
        platform::SetActive(objPassive, false);
        // The field must be present as well as known, so that whatever number a missing "target"
        // reads as cannot choose a term.
        if (const auto term = TargetTerm(row["target"].AsInt()); term && row.Has("target"))
            platform::SetText(txtTarget, platform::Localization::Get(*term));
        platform::SetText(rate, row["prob"].AsString() + "%");
        platform::SetText(txtCoolTime, row["cooltime"].AsString() + " " + platform::Localization::Get("skill_turn"));
    }
    const int effects = EffectCount(row);
    for (int n = 1; n <= effects; ++n) {
        const std::string at = std::to_string(n);
        // Keys count from 1 and the array from 0: for n = 2, "ability_2", "type_2", "value_2" and
        // "duration_2" fill mSkillAbility[1]. EffectCount caps n at kEffectRows, which keeps the
        // index in range.
        const SKILL_ABILITY& line = mSkillAbility[static_cast<size_t>(n - 1)];
        platform::SetText(line.txtTitle, platform::Localization::Get("ability_" + row["ability_" + at].AsString()));
        platform::SetText(line.txtValue,
            Common::GetAbilityValue(static_cast<Common::ABILITY_TYPE>(row["type_" + at].AsInt()), row["value_" + at].AsDouble(),
                row["duration_" + at].AsInt()));
    }
}

} // namespace velmora
