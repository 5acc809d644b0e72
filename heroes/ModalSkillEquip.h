#pragma once

#include "heroes/SkillDialog.h"

#include <string>
#include <string_view>

namespace velmora {

// The skill equip dialog: one skill of the player at its level, with its kind, target,
// activation chance, cool-down and effects, and the equip or unequip button its status
// allows (neither, with the untrained mark, for a locked or untrained skill). It closes on
// the answer to its request, whatever it says, and on the back key.
class ModalSkillEquip : public SkillDialog {
public:
    // Keeps the code and the player's record of it (opened by PopupManager::AddModalSkillEquip).
    void SetSkillCode(int skillCode);
    // Draws the record: name, widget, "Lv." and the level (empty for level 0), kind, effects,
    // buttons by "status" (an unknown status changes none of them).
    void Refresh();
    // The equip button: within the equip limit (fewer than 3 equipped up to level 9, fewer
    // than 6 from level 10) the button sound and "/hero/skill/equip"; else "max_equip_skills".
    void OnEquipSkill();
    // The unequip button: the button sound and "/hero/skill/unequip".
    void OnUnEquipSkill();
    // The back key and the close button.
    void OnClose() { OnClickClose(); }
    // "/hero/skill/equip" and "/hero/skill/unequip": closes the dialog.
    void OnSkillEquip(const std::string& cmd, const platform::Json& json);

    void Bind(platform::Binder& b) override;
    std::string_view TypeName() const override { return "ModalSkillEquip"; }

    platform::Ref<platform::Text> txtSkillLevel;
    platform::Ref<platform::Text> txtActiveRate;
    platform::Ref<platform::GameObject> goEquipButton;
    platform::Ref<platform::GameObject> goUnEquipButton;
    platform::Ref<platform::GameObject> goUntrained;

protected:
    void Awake() override;
    void Start() override;
};

} // namespace velmora
