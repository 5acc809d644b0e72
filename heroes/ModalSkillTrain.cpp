/*
 * Shows one skill at its current level beside the next one and sends at most one train request for
 * it. SetSkillCode stores the skill and the mode, and both must be set before Start subscribes to
 * the answer and has Refresh draw everything. Refresh works in layers: status first, then
 * requirements, then the information-only mode, each able to take back what an earlier one showed.
 * Both train buttons end in Send, and the answer closes the dialog.
 */
#include "heroes/ModalSkillTrain.h"

#include "foundation/DataManager.h"
#include "foundation/GameSoundManager.h"
#include "foundation/JsonNumber.h"
#include "foundation/PopupManager.h"
#include "foundation/ScriptManager.h"
#include "foundation/net/APIService.h"
#include "platform/Binder.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Localization.h"
#include "platform/Text.h"
#include "platform/UiGlue.h"

#include <algorithm>

namespace velmora {

using platform::GameObject;
using platform::Json;
using platform::Transform;

VELMORA_REGISTER_COMPONENT(ModalSkillTrain)

namespace {

constexpr std::string_view kRed = "<color=red>";
constexpr std::string_view kEnd = "</color>";

// A value that cannot be read as an integer counts as 0, which the callers take as untrained or
// nothing required.
int64_t Integer(const Json& value) { return ReadAnswerInteger(value).value_or(0); }

int PriceOf(const Json& row)
{
    // The clamp comes before the cast because a time above INT32_MAX would not fit an int; a
    // negative time is priced as 0 seconds.
    return Common::GetCrystalCostByTime(static_cast<int>(std::clamp<int64_t>(Integer(row["require_time"]), 0, INT32_MAX)));
}

} // namespace

void ModalSkillTrain::Bind(platform::Binder& b)
{
    BindSkillFields(b);
    b.Ref("txtSkillLevelBefore", txtSkillLevelBefore);
    b.Ref("txtSkillLevelAfter", txtSkillLevelAfter);
    b.Ref("txtActiveRateBefore", txtActiveRateBefore);
    b.Ref("txtActiveRateAfter", txtActiveRateAfter);
    b.Ref("txtRequirement", txtRequirement);
    b.Ref("txtTime", txtTime);
    b.Ref("txtCash", txtCash);
    b.Ref("goTrainButton", goTrainButton);
    b.Ref("goCompleteButton", goCompleteButton);
    b.Ref("goOkButton", goOkButton);
    b.Ref("txtUntrained", txtUntrained);
}

void ModalSkillTrain::Awake()
{
    SkillDialog::Awake();
    platform::OnClick(goTrainButton, this, &ModalSkillTrain::OnTrain);
    platform::OnClick(goCompleteButton, this, &ModalSkillTrain::OnCompleteNow);
    platform::OnClick(goOkButton, this, &ModalSkillTrain::OnClose);
}

void ModalSkillTrain::Start()
{
    mSubscriptions.Listen("/hero/skill/train", this, &ModalSkillTrain::OnSkillTrain);
    Refresh();
}

void ModalSkillTrain::SetSkillCode(int skillCode, bool bOnlyInfo)
{
    TakeSkill(skillCode);
    mOnlyInfo = bOnlyInfo;
}

void ModalSkillTrain::ShowButtons(bool shown)
{
    platform::SetActive(goTrainButton, shown);
    platform::SetActive(goCompleteButton, shown);
}

void ModalSkillTrain::ShowMessage(std::string_view term)
{
    platform::SetActive(txtUntrained, true);
    platform::SetText(txtUntrained, platform::Localization::Get(term));
}

std::string ModalSkillTrain::RequirementText(int skillClass, int64_t requireLevel, int heroClass, int heroLevel, bool& met)
{
    // Dropping the last two digits gives the first class of a line: hero class 212 becomes 200 and
    // meets a skill of class 200, while hero class 200 does not meet a skill of class 212.
    const bool classMet = heroClass == skillClass || heroClass / 100 * 100 == skillClass;
    std::string text = platform::Localization::Get("skill_requirements");
    if (!classMet)
        text += kRed;
    text += " " + Common::GetClassString(skillClass);
    if (!classMet)
        text += kEnd;
    met = classMet;
    const int64_t needed = requireLevel;
    if (needed != 0) {
        // Equal levels pass: hero level 15 meets a needed 15, while level 14 puts "Lv.15" in red
        // and clears met.
        const bool below = heroLevel < needed;
        text += " / ";
        if (below)
            text += kRed;
        text += "Lv." + std::to_string(needed);
        if (below)
            text += kEnd;
        met = met && !below;
    }
    return text;
}

void ModalSkillTrain::Refresh()
{
    const ScriptManager& tables = *ScriptManager::Instance();
    const int level = static_cast<int>(Integer(mSkillData["level"]));
    const Json now = tables.GetSkillInfo(mSkillCode, level == 0 ? 1 : level);
    // At level 0 both rows are the row of level 1, so there is nothing to compare; at level 3 they
    // are rows 3 and 4.
    const Json next = level == 0 ? now : tables.GetSkillInfo(mSkillCode, level + 1);
    ShowSkill(level);
    platform::SetText(txtSkillLevelBefore, "Lv." + std::to_string(level));
    ShowKindAndEffects(now, txtActiveRateBefore);

    const auto status = ReadAnswerInteger(mSkillData["status"]);
    // With an unreadable status, or one outside 0 to 3, none of the three branches below runs and
    // only the requirement and mode steps still apply.
    const bool known = status && *status >= 0 && *status <= 3;
    if (known && *status == static_cast<int64_t>(Common::SKILL_STATUS::locked)) {
        ShowButtons(false);
        ShowMessage("not_train_yet");
        platform::SetText(txtSkillLevelAfter, "LV." + std::to_string(level + 1));
        platform::SetText(txtActiveRateAfter, next["prob"].AsString() + "%");
    } else if (known && next && Integer(next["require_time"]) != 0) {
        if (level != 0) {
            platform::SetText(txtSkillLevelAfter, "LV." + std::to_string(level + 1));
            platform::SetText(txtActiveRateAfter, next["prob"].AsString() + "%");
            const int effects = EffectCount(now);
            for (int n = 1; n <= effects; ++n) {
                const std::string at = std::to_string(n);
                platform::Text* value = mSkillAbility[static_cast<size_t>(n - 1)].txtValue.Get();
                if (!value)
                    continue;
                // Appends to the text already on the field, so it has to come after
                // ShowKindAndEffects. Columns count from 1 and mSkillAbility from 0: effect 1
                // reads "type_1" and writes to entry 0.
                value->SetText(value->text() + std::string(kRed) + " -> " + std::string(kEnd)
                    + Common::GetAbilityValue(static_cast<Common::ABILITY_TYPE>(next["type_" + at].AsInt()),
                        next["value_" + at].AsDouble(), next["duration_" + at].AsInt()));
            }
        }
        ShowButtons(true);
        platform::SetActive(txtUntrained, false);
        platform::SetText(txtTime, Common::ConvertSecToTimeString(Integer(next["require_time"])));
        platform::SetText(txtCash, Common::ConvertCommaNumber(static_cast<int64_t>(PriceOf(next))));
    } else if (known) {
        // The top level, or a table without the next row: nothing left to train.
        platform::SetText(txtSkillLevelAfter, "LV." + std::to_string(level));
        platform::SetText(txtActiveRateAfter, now["prob"].AsString() + "%");
        ShowButtons(false);
        ShowMessage("skill_maxLv");
    }

    const Json hero = DataManager::Instance()->UserInfo["hero"];
    bool met = true;
    // The class comes from the current row because at the top level there may be no next one; the
    // needed level then reads as 0 and only the class counts.
    platform::SetText(txtRequirement,
        RequirementText(static_cast<int>(Integer(now["class"])), Integer(next["require_level"]),
            static_cast<int>(Integer(hero["classCode"])), static_cast<int>(Integer(hero["level"])), met));
    if (!met) {
        ShowButtons(false);
        ShowMessage("not_train_yet");
    }

    // Comes last so that the information-only mode overrides the buttons and messages of the steps
    // above.
    if (mOnlyInfo) {
        ShowButtons(false);
        platform::SetActive(txtUntrained, false);
        platform::SetActive(goOkButton, true);
    }
}

void ModalSkillTrain::Send(Common::TRAIN_TYPE type)
{
    if (mSent)
        return;
    // Set before the call and not cleared again, so a double tap or a tap on the other button
    // sends nothing more.
    mSent = true;
    APIService::SkillTrain(mSkillCode, type);
}

void ModalSkillTrain::OnTrain()
{
    GameSoundManager::PlayButtonSound();
    Send(Common::TRAIN_TYPE::normal);
}

void ModalSkillTrain::OnCompleteNow()
{
    GameSoundManager::PlayButtonSound();
    // The price the dialog shows: the next level's training time (the server charges).
    const int level = static_cast<int>(Integer(mSkillData["level"]));
    const Json next = ScriptManager::Instance()->GetSkillInfo(mSkillCode, level + 1);
    // Having exactly the price is enough. On too few crystals mSent stays false, so the player can
    // still use either button afterwards.
    if (Integer(DataManager::Instance()->UserInfo["crystal"]) < PriceOf(next)) {
        PopupManager::Instance()->AddModalNoCrystal(&transform());
        return;
    }
    Send(Common::TRAIN_TYPE::premium);
}

void ModalSkillTrain::OnSkillTrain(const std::string&, const Json&)
{
    mSubscriptions.Reset();
    Close();
}

GameObject* PopupManager::AddModalSkillTrain(Transform* parent, int skillCode, bool bOnlyInfo)
{
    // The lambda holds references to the parameters, so it may only run during this call.
    return OpenDialog<ModalSkillTrain>(parent, "ModalSkillTrain",
        [&](ModalSkillTrain& modal) { modal.SetSkillCode(skillCode, bOnlyInfo); });
}

} // namespace velmora
