#pragma once

#include "foundation/Subscriptions.h"
#include "heroes/ItemDialog.h"
#include "platform/Json.h"
#include "platform/Ref.h"

#include <array>
#include <string>

namespace velmora::platform {
class Button;
class GameObject;
class Text;
}

namespace velmora {

class wgSkill;

// What the skill equip and training dialogs share: the skill's name and widget, whether it
// acts or works by itself, its target, cool-down and effect rows from a skill row, the close
// button and the back key. Each dialog keeps the player's record of its skill.
class SkillDialog : public ItemDialog {
public:
    // One effect row: its ability's title and its value.
    struct SKILL_ABILITY {
        platform::Ref<platform::Text> txtTitle;
        platform::Ref<platform::Text> txtValue;
    };
    static constexpr size_t kEffectRows = 3;

    // The effects of a skill row that are shown: "ability_1" to "ability_3", up to the first 0.
    static int EffectCount(const platform::Json& row);

    platform::Ref<platform::Text> txtSkillName;
    platform::Ref<wgSkill> panelSkill;
    platform::Ref<platform::GameObject> objActive;
    platform::Ref<platform::GameObject> objPassive;
    platform::Ref<platform::Text> txtTarget;
    platform::Ref<platform::Text> txtCoolTime;
    std::array<SKILL_ABILITY, kEffectRows> mSkillAbility;
    int mSkillCode = 0;
    platform::Json mSkillData;
    platform::Ref<platform::Button> btnClose;

protected:
    // Keeps the code and the player's record of it.
    void TakeSkill(int skillCode);
    // The name term "skill_" + code and the widget at the level (1 for an untrained skill).
    void ShowSkill(int level);
    // A passive row shows the passive look; an active one the active look, the target term
    // (another target leaves the text), `rate` the "prob" with "%" and the cool-down in turns;
    // any other kind changes none of these. Then the effect rows up to the first ability 0;
    // the rows after it keep their text.
    void ShowKindAndEffects(const platform::Json& row, const platform::Ref<platform::Text>& rate);

    void BindSkillFields(platform::Binder& b);
    // Wires the close button.
    void Awake() override;
    void OnDestroy() override;

    Subscriptions mSubscriptions;
};

} // namespace velmora
