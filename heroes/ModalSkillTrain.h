#pragma once

#include "foundation/Common.h"
#include "heroes/SkillDialog.h"

#include <string>
#include <string_view>

namespace velmora {

// The skill training dialog: one skill of the player at its level beside the next, the
// class and level the next level needs, and its training time and crystal price with the
// normal and the at-once buttons; for information only (a training running, or opened from
// a promotion card) just an OK button. It sends one train request per opening, closes on
// the answer to it whatever it says, and on the back key.
class ModalSkillTrain : public SkillDialog {
public:
    // Keeps the code, the player's record of it and the mode (opened by
    // PopupManager::AddModalSkillTrain).
    void SetSkillCode(int skillCode, bool bOnlyInfo);
    // Draws the record against its next level's row: levels, chance, effects (with the next
    // values after " -> "), time and price, the requirements (unmet parts in red, which hide
    // the buttons), or the max-level and untrained messages.
    void Refresh();
    // The train button: the button sound and "/hero/skill/train" normal.
    void OnTrain();
    // The at-once button: with crystals for the shown price, "/hero/skill/train" premium;
    // otherwise the no-crystal dialog.
    void OnCompleteNow();
    // The OK button, the back key and the close button.
    void OnClose() { OnClickClose(); }
    // "/hero/skill/train": closes the dialog.
    void OnSkillTrain(const std::string& cmd, const platform::Json& json);

    // The requirement line for a hero of the class and level: the "skill_requirements" term,
    // the skill's class name (met by that class or by a class of that line) and "Lv." with
    // the needed level (no level part for 0), each unmet part in red; `met` tells whether
    // both are met.
    static std::string RequirementText(int skillClass, int64_t requireLevel, int heroClass, int heroLevel, bool& met);

    void Bind(platform::Binder& b) override;
    std::string_view TypeName() const override { return "ModalSkillTrain"; }

    platform::Ref<platform::Text> txtSkillLevelBefore;
    platform::Ref<platform::Text> txtSkillLevelAfter;
    platform::Ref<platform::Text> txtActiveRateBefore;
    platform::Ref<platform::Text> txtActiveRateAfter;
    platform::Ref<platform::Text> txtRequirement;
    platform::Ref<platform::Text> txtTime;
    platform::Ref<platform::Text> txtCash;
    platform::Ref<platform::GameObject> goTrainButton;
    platform::Ref<platform::GameObject> goCompleteButton;
    platform::Ref<platform::GameObject> goOkButton;
    platform::Ref<platform::Text> txtUntrained;
    bool mOnlyInfo = false;

protected:
    void Awake() override;
    void Start() override;

private:
    void ShowButtons(bool shown);
    void ShowMessage(std::string_view term);
    // Sends the request unless this opening already sent one.
    void Send(Common::TRAIN_TYPE type);

    bool mSent = false;
};

} // namespace velmora
