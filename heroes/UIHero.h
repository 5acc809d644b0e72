#pragma once

#include "foundation/Common.h"
#include "foundation/UIMainBase.h"
#include "platform/Json.h"
#include "platform/Ref.h"

#include <string>
#include <string_view>
#include <vector>

namespace velmora::platform {
class Button;
class GameObject;
class Slider;
class Text;
}

namespace velmora {

class ObjHero;
class wgHeroEquips;
class wgHeroStat;
class wgSkill;

// The lobby's hero page over three tabs: 0 the hero's paper doll and stat rows, 1 the six
// equipped-skill slots and the list of trained skills to equip, 2 the running skill training
// above the list of every skill to train. The page only draws: each change comes as an answer
// that the store takes first, and the page redraws from the store.
//
// The lobby calls OnActivate on every return from a run without an OnDeactivate before, so
// activation drops the page's subscriptions first. Leaving the page keeps the open tab, its
// panel and the running training; the training's countdown runs only while the page shows.
class UIHero : public UIMainBase {
public:
    struct ABILITY_INFO {
        platform::Ref<wgHeroEquips> heroEquips;
        // Which stat each row shows is the template's.
        std::vector<platform::Ref<wgHeroStat>> heroStats;
    };
    struct SKILL_INFO {
        // Slots 0 to 5; 3 to 5 start under their locks.
        std::vector<platform::Ref<wgSkill>> equippedSkills;
        platform::Ref<ObjHero> objHero;
        platform::Ref<platform::GameObject> traSkillInventory;
    };
    struct SKILL_TRAINING_INFO {
        platform::Ref<platform::GameObject> goNoneTraining;
        platform::Ref<platform::GameObject> goTraining;
        platform::Ref<wgSkill> skill;
        platform::Ref<platform::Text> skillName;
        platform::Ref<platform::Text> skillLevel;
        platform::Ref<platform::Slider> barTime;
        platform::Ref<platform::Text> txtTime;
        platform::Ref<platform::Text> txtCash;
        platform::Ref<platform::GameObject> traSkillInventory;
    };

    // Seconds of real time after which an expired training asks for the training state again
    // when no answer came.
    static constexpr double kExpiredRetrySeconds = 5.0;

    // The page's subscriptions dropped, the flag set, the answers of the page subscribed, the
    // skill slots the hero's level opens unlocked, "/hero/ability" asked and the page redrawn.
    // The open tab stays as it was.
    void OnActivate() override;
    // Clears the flag and drops every subscription of the page, a rush's or cancel's too.
    void OnDeactivate() override;

    // A tab button: nothing for the open tab; else the button sound, the tab's look and panel,
    // and its request: the abilities (0), the skill list (1), the training state and the
    // skill list (2).
    void OnClickTab(int tabIndex);
    // The paper doll, the stat rows and the skills tab's figure from the stored hero.
    void Refresh();
    // The gear, level-up and ability answers, whatever their "result": Refresh.
    void OnChangeEquip(const std::string& cmd, const platform::Json& json);

    // ---- Skills ----

    // Unlocks slot 3 from level 10, 4 from 25 and 5 from 40; nothing locks a slot again.
    void CheckLockSkillSlot();
    // Slot i shows the hero's i-th equipped skill (drawn on a locked slot too), or is emptied.
    void RefreshEquipSkill();
    // Asks for the skill list.
    void RefreshSkill();
    // "/hero/getSkillList", whatever its "result": on the skills tab the equipped levels
    // follow the list and the slots redraw; the open tab's list is rebuilt from the stored
    // skill list (on the skills tab without its untrained skills' codes).
    void OnGetSkillList(const std::string& cmd, const platform::Json& json);
    // "/hero/skill/equip" and "/hero/skill/unequip", whatever their "result": the skill list.
    void OnSkillequip(const std::string& cmd, const platform::Json& json);
    // A skill of the skills tab: the button sound and its equip dialog.
    void OnClickSkillEquip(int skillCode);

    // ---- Training ----

    // Asks for the training state, then the skill list.
    void RefreshSkillTraining();
    // Holds the task (none: the no-training look) and draws it: the skill at its next level,
    // the bar, the time left and the rush price. Past its end it counts 0 s left and asks for
    // the training state once, again only after a training-state answer or 5 s of real time.
    void RefreshTask(const platform::Json& task);
    // "/hero/skill/getTraining", whatever its "result": the answer's task, or none.
    void OnGetSkillTraining(const std::string& cmd, const platform::Json& json);
    // "/hero/skill/train": nothing when refused; the answer's task, or with none (premium,
    // done at once) no training and the skill list.
    void OnSkillTrain(const std::string& cmd, const platform::Json& json);
    // The rush's and the cancel's answer, whatever its "result": their subscription dropped,
    // no training held; after a rush also the skill list.
    void OnSkillComplete(const std::string& cmd, const platform::Json& json);
    void OnSkillCancel(const std::string& cmd, const platform::Json& json);
    // A skill of the training tab: the button sound and its training dialog, for information
    // only while a training runs.
    void OnClickSkillTrain(int skillCode);
    // The rush button: with crystals for the time left (or while a tutorial is due) the store
    // and the page listen to the task's completion and it is sent; otherwise the no-crystal
    // dialog. One request per task until its answer.
    void OnClickSkillTrainingComplete();
    // The cancel button: the button sound and the cancel question.
    void OnClickSkillTrainingCancel();
    // The question's yes: the store and the page listen to the task's cancellation and it is
    // sent, once per task until its answer.
    void SkillTrainingCancel();

    void Bind(platform::Binder& b) override;
    std::string_view TypeName() const override { return "UIHero"; }

    ABILITY_INFO abilityInfo;
    SKILL_INFO skillInfo;
    SKILL_TRAINING_INFO skillTrainingInfo;
    std::vector<platform::Ref<platform::GameObject>> goTabOn;
    std::vector<platform::Ref<platform::GameObject>> goTabOff;
    std::vector<platform::Ref<platform::GameObject>> goPanels;
    int mTabIndex = 0;
    platform::Json mTaskSkill;
    // The tab buttons by tab, and the training panel's rush and cancel buttons.
    std::vector<platform::Ref<platform::Button>> btnTabs;
    platform::Ref<platform::Button> btnComplete;
    platform::Ref<platform::Button> btnCancel;

protected:
    void Awake() override;
    // While a training is held and the page shows: RefreshTask of it.
    void Update() override;
    void OnDestroy() override;

private:
    // The open tab's list, rebuilt from the stored skill list.
    void RebuildSkillList();
    // The task event of the held task ("/task/" + id + suffix); empty without a task or with
    // an id the request would refuse.
    std::string TaskEvent(std::string_view suffix) const;

    using TaskHandler = void (UIHero::*)(const std::string&, const platform::Json&);
    // The store's task handler of the state and the page's handler listen to the held task's
    // event; false (nothing subscribed) for an id the request would refuse.
    bool ListenToTask(std::string_view suffix, Common::TASK_STATE state, TaskHandler handler);

    // The event of the rush or cancel on its way; empty when none is.
    std::string mPendingTaskEvent;
    // Real time of the last training-state request an expired task made; negative when the
    // held task has made none since the last training-state answer.
    double mExpiredAskedAt = -1;
};

} // namespace velmora
