#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

#include <functional>
#include <string_view>

namespace velmora::platform {
class Button;
class GameObject;
class Image;
class Text;
}

namespace velmora {

// One skill: its icon in the frame of its kind with its level, or the empty-slot look, or a
// lock cover over an equipped-skill slot the hero's level has not opened yet. The skill lists,
// the equipped slots, the skill dialogs and the promotion cards draw skills with it.
class wgSkill : public platform::Component {
public:
    enum class SKILL_SLOT_STATE { equiped = 0, unequiped = 1, locked = 2 };
    // Takes the skill code; returns nothing.
    using ClickCallback = std::function<void(int skillCode)>;

    // Stores the three, then Refresh.
    void SetSkillInfo(int skillCode, int skillLevel, ClickCallback clickCB);
    // Code 0: the icon group hidden and the state unequiped, the lock and empty looks kept.
    // Otherwise the frame of the skill row's kind, the icon and the level, the icon group
    // shown and the state equiped.
    void Refresh();
    // Hides the lock cover, shows the empty-slot look; the state becomes unequiped.
    void unlock();
    // The widget's button: the button sound, then the callback with the code when one is set.
    void OnClick();

    void Bind(platform::Binder& b) override;
    std::string_view TypeName() const override { return "wgSkill"; }

    platform::Ref<platform::Image> imgSkill;
    platform::Ref<platform::Text> txtLevel;
    platform::Ref<platform::Text> txtLockedLevel;
    platform::Ref<platform::Image> imgBG;
    platform::Ref<platform::GameObject> goActive;
    platform::Ref<platform::GameObject> goInActive;
    platform::Ref<platform::GameObject> goLocked;
    SKILL_SLOT_STATE mSkillSlotState = SKILL_SLOT_STATE::unequiped;
    int mSkillCode = 0;
    int mSkillLevel = 0;
    ClickCallback mClickCB;
    // The widget's own button.
    platform::Ref<platform::Button> btnSkill;

protected:
    // Wires the widget's button.
    void Awake() override;
};

} // namespace velmora
