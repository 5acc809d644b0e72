/*
 * Drives the hero page's three tabs from the shared data store: clicks send requests, and the
 * answers make the page redraw. OnActivate subscribes and OnDeactivate unsubscribes, so the page
 * reacts to answers while it is shown. A skill-list answer is drawn into whichever tab is open
 * when it arrives. The running training is kept in mTaskSkill and redrawn by Update on each frame
 * while the page is active. Completing or cancelling it goes through an event named after the
 * task, with one such request pending at a time.
 */
#include "heroes/UIHero.h"

#include "foundation/DataManager.h"
#include "foundation/GameSoundManager.h"
#include "foundation/JsonFlag.h"
#include "foundation/JsonNumber.h"
#include "foundation/PopupManager.h"
#include "foundation/PrefabLoader.h"
#include "foundation/TutorialManager.h"
#include "foundation/net/APIService.h"
#include "heroes/ObjHero.h"
#include "heroes/wgHeroEquips.h"
#include "heroes/wgHeroStat.h"
#include "heroes/wgSkill.h"
#include "platform/Binder.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Localization.h"
#include "platform/PlayerPrefs.h"
#include "platform/Slider.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/UiGlue.h"

#include <algorithm>

namespace velmora {

VELMORA_REGISTER_COMPONENT(UIHero)

using platform::GameObject;
using platform::Json;

namespace {

// These are positions in btnTabs and in the three tab lists, so the template's order has to match
// them.
constexpr int kAbilityTab = 0;
constexpr int kSkillTab = 1;
constexpr int kTrainingTab = 2;

// The answers after which the page redraws the hero from the store.
constexpr std::string_view kChangePaths[] = {
    "/hero/equip", "/hero/unequip", "/hero/unequipPet", "/item/levelup", "/hero/ability",
};

// The hero level from which each locked slot widget opens: slot 3 at 10, 4 at 25, 5 at 40.
constexpr std::pair<size_t, int> kSlotUnlocks[] = { { 3, 10 }, { 4, 25 }, { 5, 40 } };

// A value that cannot be read as an integer counts as 0, which the callers treat as no level, no
// code or no crystals.
int64_t Integer(const Json& value) { return ReadAnswerInteger(value).value_or(0); }

// Looked up anew at each use rather than kept by the page, so a redraw picks up what the store
// holds at that moment.
Json StoredHero() { return DataManager::Instance()->UserInfo["hero"]; }

} // namespace

void UIHero::Bind(platform::Binder& b)
{
    b.Ref("abilityInfo.heroEquips", abilityInfo.heroEquips);
    b.RefList("abilityInfo.heroStats", abilityInfo.heroStats);
    b.RefList("skillInfo.equippedSkills", skillInfo.equippedSkills);
    b.Ref("skillInfo.objHero", skillInfo.objHero);
    b.Ref("skillInfo.traSkillInventory", skillInfo.traSkillInventory);
    b.Ref("skillTrainingInfo.goNoneTraining", skillTrainingInfo.goNoneTraining);
    b.Ref("skillTrainingInfo.goTraining", skillTrainingInfo.goTraining);
    b.Ref("skillTrainingInfo.skill", skillTrainingInfo.skill);
    b.Ref("skillTrainingInfo.skillName", skillTrainingInfo.skillName);
    b.Ref("skillTrainingInfo.skillLevel", skillTrainingInfo.skillLevel);
    b.Ref("skillTrainingInfo.barTime", skillTrainingInfo.barTime);
    b.Ref("skillTrainingInfo.txtTime", skillTrainingInfo.txtTime);
    b.Ref("skillTrainingInfo.txtCash", skillTrainingInfo.txtCash);
    b.Ref("skillTrainingInfo.traSkillInventory", skillTrainingInfo.traSkillInventory);
    b.RefList("goTabOn", goTabOn);
    b.RefList("goTabOff", goTabOff);
    b.RefList("goPanels", goPanels);
    b.RefList("btnTabs", btnTabs);
    b.Ref("btnComplete", btnComplete);
    b.Ref("btnCancel", btnCancel);
}

void UIHero::Awake()
{
    platform::OnClickEach(btnTabs, [this](int tab) { OnClickTab(tab); });
    platform::OnClick(btnComplete, this, &UIHero::OnClickSkillTrainingComplete);
    platform::OnClick(btnCancel, this, &UIHero::OnClickSkillTrainingCancel);
}

void UIHero::OnDestroy()
{
    mSubscriptions.Reset();
}

void UIHero::OnActivate()
{
    // Again after every run, without a deactivation between.
    mSubscriptions.Reset();
    // The Reset above also dropped the task's subscription, so no handler would clear this any
    // more; left set, it would block both the complete and the cancel button.
    mPendingTaskEvent.clear();
    mActivation = true;
    for (std::string_view path : kChangePaths)
        mSubscriptions.Listen(path, this, &UIHero::OnChangeEquip);
    mSubscriptions.Listen("/hero/getSkillList", this, &UIHero::OnGetSkillList);
    mSubscriptions.Listen("/hero/skill/getTraining", this, &UIHero::OnGetSkillTraining);
    mSubscriptions.Listen("/hero/skill/train", this, &UIHero::OnSkillTrain);
    mSubscriptions.Listen("/hero/skill/equip", this, &UIHero::OnSkillequip);
    mSubscriptions.Listen("/hero/skill/unequip", this, &UIHero::OnSkillequip);
    // Works from the level already stored, without waiting for an answer. Refresh below likewise
    // draws the stored hero at once, and the ability answer redraws it later.
    CheckLockSkillSlot();
    APIService::GetHeroAbility();
    Refresh();
}

void UIHero::OnDeactivate()
{
    // Stops Update from redrawing the task, and with it the expiry request that a redraw can send.
    // The task itself is kept for the next activation.
    mActivation = false;
    mSubscriptions.Reset();
    mPendingTaskEvent.clear();
}

void UIHero::OnClickTab(int tabIndex)
{
    if (tabIndex == mTabIndex)
        return;
    GameSoundManager::PlayButtonSound();
    platform::TabStrip(goTabOn, goTabOff, goPanels).Show(tabIndex);
    // Set before the requests below, because OnGetSkillList and RebuildSkillList choose their
    // container and click action by this index.
    mTabIndex = tabIndex;
    switch (tabIndex) {
    // The answer to this comes back on one of kChangePaths and so ends in Refresh.
    case kAbilityTab: APIService::GetHeroAbility(); break;
    case kSkillTab: RefreshSkill(); break;
    case kTrainingTab: RefreshSkillTraining(); break;
    default: break;
    }
}

void UIHero::Refresh()
{
    const Json hero = StoredHero();
    if (wgHeroEquips* doll = abilityInfo.heroEquips.Get())
        doll->SetHeroInfo(hero, false);
    for (const auto& row : abilityInfo.heroStats)
        if (wgHeroStat* stat = row.Get())
            stat->SetHeroInfo(hero);
    if (ObjHero* figure = skillInfo.objHero.Get())
        figure->SetHero(hero, true);
}

void UIHero::OnChangeEquip(const std::string&, const Json&)
{
    Refresh();
}

// ---- Skills ----

void UIHero::CheckLockSkillSlot()
{
    // At level 30 the widgets 3 and 4 open and 5 stays as it is. Nothing is locked again here, and
    // an unreadable level counts as 0 and opens none.
    const int64_t level = Integer(StoredHero()["level"]);
    for (const auto& [slot, from] : kSlotUnlocks)
        if (slot < skillInfo.equippedSkills.size() && level >= from)
            if (wgSkill* widget = skillInfo.equippedSkills[slot].Get())
                widget->unlock();
}

void UIHero::RefreshEquipSkill()
{
    const Json equipped = StoredHero()["equippedSkills"];
    // Anything but an array counts as no equipped skills, so the loop then empties each slot
    // instead of leaving old skills on show.
    const size_t count = equipped.IsArray() ? equipped.Size() : 0;
    for (size_t i = 0; i < skillInfo.equippedSkills.size(); ++i) {
        wgSkill* widget = skillInfo.equippedSkills[i].Get();
        if (!widget)
            continue;
        if (i < count) {
            const Json entry = equipped[i];
            widget->SetSkillInfo(static_cast<int>(Integer(entry["skillCode"])), static_cast<int>(Integer(entry["level"])),
                [this](int code) { OnClickSkillEquip(code); });
        } else {
            // Slots past the end of the stored list get code 0 and no click action, which also
            // removes what a skill now unequipped left there.
            widget->SetSkillInfo(0, 0, nullptr);
        }
    }
}

void UIHero::RefreshSkill()
{
    APIService::GetSkillList();
}

void UIHero::OnGetSkillList(const std::string&, const Json& json)
{
    // The store's equipped skills are updated before the slots are drawn, since RefreshEquipSkill
    // reads them from there. On the other tabs this answer leaves the slots alone.
    if (mTabIndex == kSkillTab) {
        DataManager::Instance()->UpdateEquippedSkill(json["skills"]);
        RefreshEquipSkill();
    }
    RebuildSkillList();
}

void UIHero::RebuildSkillList()
{
    const bool skillTab = mTabIndex == kSkillTab;
    // Any tab other than the skill tab uses the training container, so an answer that arrives
    // after a switch to the abilities fills the training list.
    GameObject* container = (skillTab ? skillInfo.traSkillInventory : skillTrainingInfo.traSkillInventory).Get();
    if (!container)
        return;
    for (const auto& child : container->transform().children())
        platform::Destroy(child.get());
    // Fetched after the old widgets were destroyed: without the prefab the list ends up empty
    // rather than out of date.
    const auto prefab = PrefabLoader::GetPrefab("wgSkill");
    if (!prefab)
        return;
    for (const Json& entry : DataManager::Instance()->SkillList.Items()) {
        GameObject* made = prefab->Instantiate(&container->transform());
        wgSkill* widget = made ? made->GetComponent<wgSkill>() : nullptr;
        if (!widget)
            continue;
        const int level = static_cast<int>(Integer(entry["level"]));
        if (skillTab && level < 1)
            continue;
        const int code = static_cast<int>(Integer(entry["code"]));
        // The two lists differ in their click action: the skill tab opens the equip dialog, the
        // training tab the training dialog.
        if (skillTab)
            widget->SetSkillInfo(code, level, [this](int skillCode) { OnClickSkillEquip(skillCode); });
        else
            widget->SetSkillInfo(code, level, [this](int skillCode) { OnClickSkillTrain(skillCode); });
    }
}

void UIHero::OnSkillequip(const std::string&, const Json&)
{
    // The answer's own content is not used; a fresh skill list brings the new slots and levels
    // together.
    RefreshSkill();
}

void UIHero::OnClickSkillEquip(int skillCode)
{
    GameSoundManager::PlayButtonSound();
    PopupManager::Instance()->AddModalSkillEquip(&transform(), skillCode);
}

// ---- Training ----

void UIHero::RefreshSkillTraining()
{
    APIService::GetSkillTraining();
    RefreshSkill();
}

void UIHero::RefreshTask(const Json& task)
{
    // Kept so that Update can pass the same task in again and the countdown moves without further
    // answers.
    mTaskSkill = task;
    if (!mTaskSkill) {
        platform::SetActive(skillTrainingInfo.goNoneTraining, true);
        platform::SetActive(skillTrainingInfo.goTraining, false);
        return;
    }
    const int code = static_cast<int>(Integer(task["params"]["skillCode"]));
    const Json owned = DataManager::Instance()->GetSkillData(code);
    // The level being trained for, not the one owned: a skill owned at level 4 shows 5, and one
    // not yet owned shows 1.
    const int level = owned ? static_cast<int>(Integer(owned["level"])) + 1 : 1;

    // An unreadable end counts as 0 s left.
    int64_t remaining = DataManager::Instance()->GetRemainSec(task["expectedEnded"].AsString());
    // Strictly below 0, so a task with exactly 0 s left is still drawn as running and asks
    // nothing. A negative mExpiredAskedAt means that this expiry has not been asked about yet.
    if (remaining < 0) {
        // Once per expiry, not per frame: again only after the training-state answer, or
        // after a while when none came.
        const double now = platform::Time::realtimeSinceStartup();
        if (mExpiredAskedAt < 0 || now - mExpiredAskedAt >= kExpiredRetrySeconds) {
            mExpiredAskedAt = now;
            RefreshSkillTraining();
        }
        remaining = 0;
    }

    if (wgSkill* widget = skillTrainingInfo.skill.Get())
        widget->SetSkillInfo(code, level, nullptr);
    platform::SetText(skillTrainingInfo.skillName, platform::Localization::Get("skill_" + std::to_string(code)));
    platform::SetText(skillTrainingInfo.skillLevel, "Lv." + std::to_string(level));
    // The share of time already spent: 150 s left of 600 s sets the bar to 0.75. A total of 0 or
    // less shows a full bar and avoids dividing by zero.
    const int64_t total = Integer(task["time"]);
    if (platform::Slider* bar = skillTrainingInfo.barTime.Get())
        bar->SetValue(total > 0 ? static_cast<float>(1.0 - static_cast<double>(remaining) / static_cast<double>(total)) : 1.0f, false);
    platform::SetText(skillTrainingInfo.txtTime, Common::ConvertSecToTimeString(remaining));
    // Clamped before the cast, since a 64-bit number of seconds above INT32_MAX would not fit the
    // int that the price function is given.
    const int seconds = static_cast<int>(std::min<int64_t>(remaining, INT32_MAX));
    platform::SetText(skillTrainingInfo.txtCash, Common::ConvertCommaNumber(static_cast<int64_t>(Common::GetCrystalCostByTime(seconds))));
    platform::SetActive(skillTrainingInfo.goNoneTraining, false);
    platform::SetActive(skillTrainingInfo.goTraining, true);
}

void UIHero::Update()
{
    if (mActivation && mTaskSkill)
        RefreshTask(mTaskSkill);
}

void UIHero::OnGetSkillTraining(const std::string&, const Json& json)
{
    // Allows the expiry question again: if the task in this answer is over too, RefreshTask asks
    // once more straight away.
    mExpiredAskedAt = -1;
    RefreshTask(json["task"]);
}

void UIHero::OnSkillTrain(const std::string&, const Json& json)
{
    // A refused request leaves the panel and the remembered task as they were.
    if (!AnswerSucceeded(json))
        return;
    const Json task = json["task"];
    mExpiredAskedAt = -1;
    // With a task the panel starts its countdown. Without one nothing is running, so the panel
    // goes idle and the skill list is asked for again.
    if (task) {
        RefreshTask(task);
        return;
    }
    RefreshTask(Json());
    RefreshSkill();
}

std::string UIHero::TaskEvent(std::string_view suffix) const
{
    const std::string id = mTaskSkill["_id"].AsString();
    // An empty result means no task or an id that fails the check; ListenToTask then returns false
    // and its callers send no request.
    if (!mTaskSkill || !APIService::IsValidTaskId(id))
        return {};
    return "/task/" + id + std::string(suffix);
}

bool UIHero::ListenToTask(std::string_view suffix, Common::TASK_STATE state, TaskHandler handler)
{
    const std::string event = TaskEvent(suffix);
    if (event.empty())
        return false;
    // Completing and cancelling share this one field, so while either waits for its answer the
    // other is refused as well.
    mPendingTaskEvent = event;
    // The store first, so that it has applied the task's result when the page hears it.
    DataManager::Instance()->AddTaskListening(event, state);
    mSubscriptions.Listen(event, this, handler);
    return true;
}

void UIHero::OnClickSkillTrainingComplete()
{
    GameSoundManager::PlayButtonSound();
    // A second click before the answer ends here, so the same task is not paid for or completed
    // twice from this page.
    if (!mTaskSkill || !mPendingTaskEvent.empty())
        return;
    // An overdue task has a negative remainder; it is raised to 0 so that the price is worked out
    // for no time left.
    const int64_t remaining = std::max<int64_t>(0, DataManager::Instance()->GetRemainSec(mTaskSkill["expectedEnded"].AsString()));
    const int price = Common::GetCrystalCostByTime(static_cast<int>(std::min<int64_t>(remaining, INT32_MAX)));
    // The default -1 stands for no stored step. A stored step other than the end means a tutorial
    // is under way, and then a lack of crystals does not stop the completion: with 3 crystals and
    // a price of 5 the request still goes out.
    const int tutorial = platform::PlayerPrefs::GetInt(TutorialManager::kPrefKey, -1);
    const bool tutorialDue = tutorial != -1 && tutorial != static_cast<int>(TutorialManager::TUTORIAL::TUTORIAL_END);
    if (Integer(DataManager::Instance()->UserInfo["crystal"]) < price && !tutorialDue) {
        PopupManager::Instance()->AddModalNoCrystal(&transform());
        return;
    }
    // The listener is in place before the request is sent, so the answer cannot arrive unheard.
    if (ListenToTask("/complete", Common::TASK_STATE::comlete, &UIHero::OnSkillComplete))
        APIService::CompleteTask(mTaskSkill["_id"].AsString());
}

void UIHero::OnSkillComplete(const std::string& cmd, const Json&)
{
    // The event belongs to this one task, so its subscription is dropped after the first answer;
    // the next task listens under its own id.
    mSubscriptions.Stop(cmd);
    mPendingTaskEvent.clear();
    // Clears the task before the new list is asked for, so the panel is idle at once and Update
    // has nothing left to count down.
    RefreshTask(Json());
    RefreshSkill();
}

void UIHero::OnClickSkillTrainingCancel()
{
    GameSoundManager::PlayButtonSound();
    // The dialog's callback holds a reference to the page instead of a bare pointer: if the page
    // is gone when the player confirms, Get gives null and nothing happens.
    PopupManager::Instance()->AddModalYesNo(&transform(), platform::Localization::Get("cancelSkillTraining"),
        platform::Localization::Get("ok"), [page = platform::Ref<UIHero>(this)] {
            if (UIHero* shown = page.Get())
                shown->SkillTrainingCancel();
        });
}

void UIHero::SkillTrainingCancel()
{
    // Tested on confirmation, not when the dialog opens, because the task may have ended or a
    // completion may have been sent while the question was on screen.
    if (!mTaskSkill || !mPendingTaskEvent.empty())
        return;
    if (ListenToTask("/cancel", Common::TASK_STATE::cancel, &UIHero::OnSkillCancel))
        APIService::CancelTask(mTaskSkill["_id"].AsString());
}

void UIHero::OnSkillCancel(const std::string& cmd, const Json&)
{
    mSubscriptions.Stop(cmd);
    mPendingTaskEvent.clear();
    // Returns the panel to idle without asking for the skill list, unlike a completion, which does
    // ask for it.
    RefreshTask(Json());
}

void UIHero::OnClickSkillTrain(int skillCode)
{
    GameSoundManager::PlayButtonSound();
    // The flag tells the dialog whether a training is already running, as far as the page knows at
    // the time of the click.
    PopupManager::Instance()->AddModalSkillTrain(&transform(), skillCode, static_cast<bool>(mTaskSkill));
}

} // namespace velmora
