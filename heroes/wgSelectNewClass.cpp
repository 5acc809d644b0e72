/*
 * Fills the card in two steps that run at different times. SetJobInfo stores the class code and
 * draws name, sprites and bonuses at once; the skills are drawn when an answer to
 * "/hero/getSkillList" comes in and are picked by that stored code, so the code has to be set
 * before the answer. A click on a skill opens a modal for it, and the choose button leads through
 * a yes/no question to Promote, which sends the stored code.
 */
#include "heroes/wgSelectNewClass.h"

#include "foundation/Common.h"
#include "foundation/DataManager.h"
#include "foundation/GameSoundManager.h"
#include "foundation/net/APIService.h"
#include "foundation/PopupManager.h"
#include "foundation/ResourcesManager.h"
#include "foundation/ScriptManager.h"
#include "heroes/wgSkill.h"
#include "platform/Binder.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "platform/UiGlue.h"

#include <charconv>

namespace velmora {

using platform::Json;

VELMORA_REGISTER_COMPONENT(wgSelectNewClass)

namespace {

// The class code of the card's text, or 0 for a text that is no decimal number.
int CodeOf(const std::string& text)
{
    int code = 0;
    // from_chars skips no blanks and stops at the first character that does not fit, so the end
    // check makes the whole text count: "12" gives 12, "12a" gives 0, and so does a number too
    // large for int.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), code);
    return ec == std::errc() && end == text.data() + text.size() ? code : 0;
}

} // namespace

void wgSelectNewClass::Bind(platform::Binder& b)
{
    b.Ref("txtJob", txtJob);
    b.Ref("imgJobIcon", imgJobIcon);
    b.Ref("imgJob", imgJob);
    b.RefList("txtStat", txtStat);
    b.RefList("skills", skills);
    b.Ref("btnChoose", btnChoose);
}

void wgSelectNewClass::Awake()
{
    platform::OnClick(btnChoose, this, &wgSelectNewClass::OnClickChoose);
}

void wgSelectNewClass::Start()
{
    mSubscriptions.Listen("/hero/getSkillList", this, &wgSelectNewClass::OnGetSkillList);
}

void wgSelectNewClass::OnDestroy()
{
    // The subscription calls back into this object, so it has to end with it.
    mSubscriptions.Reset();
}

void wgSelectNewClass::SetJobInfo(const std::string& strJobCode)
{
    mJobCode = strJobCode;
    const int code = CodeOf(mJobCode);
    const auto classCode = static_cast<Common::CLASS_CODE>(code);
    platform::SetText(txtJob, Common::GetClassString(code));
    if (platform::Image* icon = imgJobIcon.Get())
        icon->SetSprite(ResourcesManager::GetClassSprite(code));
    if (platform::Image* picture = imgJob.Get())
        picture->SetSprite(ResourcesManager::GetClassPromoteSprite(classCode));
    const Json row = ScriptManager::Instance()->GetPromote(mJobCode);
    // Name and sprites are set by now; without a row the stat texts keep what they showed before.
    if (!row.IsObject()) {
        platform::Log::Warning("[wgSelectNewClass] no promote row for class \"" + mJobCode + "\"");
        return;
    }
    static constexpr const char* kColumns[] = { "Hit Point", "Strength", "Intellect", "Dexterity", "Luck" };
    // Both bounds are needed, since the template decides how many stat texts are bound; texts past
    // the fifth are left alone.
    for (size_t k = 0; k < txtStat.size() && k < std::size(kColumns); ++k)
        platform::SetText(txtStat[k], "+" + std::to_string(row[kColumns[k]].AsLong()));
}

void wgSelectNewClass::OnGetSkillList(const std::string&, const Json&)
{
    // Every answer rebuilds the card's skills from the start, so a second answer neither
    // runs past the widgets nor leaves skills of the first.
    nSkillIdx = 0;
    for (const auto& widget : skills)
        if (wgSkill* skill = widget.Get())
            skill->SetSkillInfo(0, 0, nullptr);
    const Json list = DataManager::Instance()->SkillList;
    if (!list.IsArray())
        return;
    const ScriptManager& tables = *ScriptManager::Instance();
    for (const Json& entry : list.Items()) {
        const int skillCode = entry["code"].AsInt();
        const Json row = tables.GetSkillInfo(skillCode, 1);
        // The class is compared as text, so the card's code must be written exactly as the table
        // writes it.
        if (!row.IsObject() || row["class"].AsString() != mJobCode)
            continue;
        if (nSkillIdx >= static_cast<int>(skills.size()))
            break;
        // An unset widget still uses up its place: nSkillIdx moves on and that skill is not shown.
        if (wgSkill* skill = skills[nSkillIdx].Get())
            skill->SetSkillInfo(skillCode, 0, [this](int code) { OnClickSkill(code); });
        ++nSkillIdx;
    }
}

void wgSelectNewClass::OnClickSkill(int skillCode)
{
    PopupManager::Instance()->AddModalSkillTrain(&transform(), skillCode, true);
}

void wgSelectNewClass::OnClickChoose()
{
    // The question may outlive the card (an accepted promotion closes the card's dialog), so
    // its yes reaches the card through a handle.
    platform::Ref<wgSelectNewClass> card = this;
    PopupManager::Instance()->AddModalYesNo(&transform(), platform::Localization::Get("promote"), "ok", [card] {
        if (wgSelectNewClass* chosen = card.Get())
            chosen->Promote();
    });
}

void wgSelectNewClass::Promote()
{
    // The code is read when the yes arrives, not when the question opens; a text that is no number
    // goes out as 0.
    APIService::Promote(static_cast<Common::CLASS_CODE>(CodeOf(mJobCode)));
}

} // namespace velmora
