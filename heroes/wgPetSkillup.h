#pragma once

#include "foundation/Subscriptions.h"
#include "heroes/PreviewRequests.h"
#include "heroes/UpgradeTab.h"
#include "platform/Json.h"
#include "platform/Ref.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::platform {
class Button;
class GameObject;
class Text;
}

namespace velmora {

class wgEquipmentInInventory;
class wgHeroEquipInventory;

// The skill-up tab of the pet page: the player picks a target pet and one material pet of
// the same code in the tab's pet grid; the server previews the skill-up ("/item/skillup_calc")
// and performs it ("/item/skillup"), using the material up, and the tab shows the target in
// the pet dialog with the outcome banner.
//
// Both cells hold the grid's own records. The selection survives leaving the tab. A preview
// is asked for one selection at a time: a material picked while a preview of another is out
// is asked for when that answer comes, and that answer is dropped, so what the tab shows is
// always the preview of what it shows. The tab acts only on answers to its own requests.
class wgPetSkillup : public UpgradeTab {
public:
    enum class SKILL_UP_STATE : int32_t { SELECT_PET = 0, SELECT_SKILL_UP = 1, SKILL_UP = 2 };

    // Subscribes the preview and the skill-up answers; the selection stays as it was.
    void OnActivate() override;
    // Drops every subscription of the tab.
    void OnDeactivate() override { mSubscriptions.Reset(); }
    // The grid's item-chosen callback: a target, the target or material again (dropped), a
    // worn pet ("item_noMaterial") or one of another code ("pet_skillupSelect") refused, or a
    // new material, whose preview is asked for.
    void SetItem(const platform::Json& itemInfo) override;
    // The target cell: the target's and the material's checks cleared, both cells emptied and
    // hidden, SELECT_PET. The cell plays the button sound.
    void OnClickTargetItem();
    // The material cell: its check cleared, the cell emptied and hidden, SELECT_SKILL_UP. The
    // cell plays the button sound.
    void OnClickMaterialItem();
    // The button: its sound; with a target and a material "/item/skillup" at once, unless one
    // is out already.
    void OnClickSkillUp();
    // Stores the state and shows its screen; SELECT_SKILL_UP also fills the information from
    // the target's own record.
    void SetState(SKILL_UP_STATE state);
    // "/item/skillup_calc": the levels, the two ability lines and the chances, then SKILL_UP.
    void OnSkillUpCalc(const std::string& cmd, const platform::Json& json);
    // "/item/skillup": the grid takes the store's pets, the cells are emptied (still shown),
    // SELECT_PET, and the pet dialog shows the answer's "item" with its "levelupResult".
    void OnSkillUp(const std::string& cmd, const platform::Json& json);

    // A chance as the tab writes it: the fraction times 100 in double, cut toward zero.
    static int64_t ChancePercent(double fraction);

    void Bind(platform::Binder& b) override;
    std::string_view TypeName() const override { return "wgPetSkillup"; }

    platform::Ref<wgEquipmentInInventory> petTarget;
    platform::Ref<wgEquipmentInInventory> petMaterial;
    platform::Ref<platform::GameObject> objSelect;
    platform::Ref<platform::GameObject> objSelectPet;
    platform::Ref<platform::GameObject> objSkillInfo;
    platform::Ref<platform::Text> txtSkillLvBefore;
    platform::Ref<platform::Text> txtSkillLvAfter;
    std::vector<platform::Ref<platform::Text>> txtAbility;
    std::vector<platform::Ref<platform::GameObject>> objAbility;
    platform::Ref<platform::GameObject> objPenalPercent;
    platform::Ref<platform::Text> txtGreat;
    platform::Ref<platform::Text> txtSuccess;
    platform::Ref<platform::Text> txtFail;
    platform::Ref<platform::Button> btnSkillup;
    SKILL_UP_STATE mSkillupState = SKILL_UP_STATE::SELECT_PET;

protected:
    // Wires the two cells and the button, and shows the first state.
    void Awake() override;
    // A preview held behind a dropped request goes out.
    void Update() override { mPreview.Poll(); }

private:
    const platform::Json& Target() const;
    const platform::Json& Material() const;
    // "target id/material id": what a preview is asked for.
    std::string SelectionTag() const;
    // Asks for the preview of the selection shown (held while one of another is out).
    void AskPreview();
    // Shows or hides ability line i with its text.
    void ShowAbilityLine(size_t i, bool shown, const std::string& text);

    Subscriptions mSubscriptions;
    PreviewRequests mPreview { "/item/skillup_calc" };
    PreviewRequests mSkillups { "/item/skillup" };
};

} // namespace velmora
