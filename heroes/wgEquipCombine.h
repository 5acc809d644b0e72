#pragma once

#include "heroes/MaterialSlots.h"
#include "heroes/PreviewRequests.h"

#include <string>
#include <string_view>
#include <vector>

namespace velmora::platform {
class Button;
class GameObject;
class Text;
}

namespace velmora {

// The combine tab of the inventory page: up to five materials from the tab's grid; from two
// on, the server tells the chance of each grade of the item they would make
// ("/item/combine/info"), and on confirmation it uses them up and makes it ("/item/combine"),
// which opens in the item dialog. The automatic choice proposes the five lowest grades.
//
// The select panel shows while fewer than two materials are chosen or the last chances name
// no possible grade; the combine panel, with the chances and the combine button, otherwise.
// The chances follow the selection shown (PreviewRequests).
class wgEquipCombine : public MaterialSlots {
public:
    wgEquipCombine();

    // Subscribes the two answers (an item grid also the enchant status), asks for the enchant
    // status and empties every slot.
    void OnActivate() override;
    // The grid's pick: a material, with its refusals.
    void SetItem(const platform::Json& itemInfo) override;
    // The button sound, then the five lowest grades of the unequipped gear (pets on a pet
    // grid) that is neither a stone nor under enchanting are picked as if tapped, in that
    // order: one already chosen is taken out again, and once the slots are full the rest are
    // ignored.
    void OnClickAutomaticSelection();
    // The button sound; the materials are sent, after the "checkMaterial" question when one is
    // above grade 3.
    void OnClickCombine();
    // "/item/combine/info" for the materials.
    void CombineCalc();
    // "/item/combine" for the materials, once while one is pending.
    void SendCombine();
    // "/item/combine/info": the five chances; the combine panel while any is above 0.
    void SetCalc(const std::string& cmd, const platform::Json& json);
    // "/item/combine": every slot emptied whatever the result; a new item opens in the item
    // dialog's purchase form.
    void itemCombine(const std::string& cmd, const platform::Json& json);

    // The `count` lowest grades among the candidates of the automatic choice in an inventory,
    // lowest first (fewer when there are fewer).
    std::vector<platform::Json> AutomaticCandidates(const platform::Json& inventory, size_t count) const;

    void Bind(platform::Binder& b) override;
    std::string_view TypeName() const override { return "wgEquipCombine"; }

    platform::Ref<platform::GameObject> objPanelSelect;
    platform::Ref<platform::GameObject> objPanelCombine;
    std::vector<platform::Ref<platform::Text>> txtGradePercent;
    platform::Ref<platform::Button> btnAutomaticSelection;
    platform::Ref<platform::Button> btnCombine;

protected:
    // Wires the buttons.
    void Awake() override;
    // Sends held chances whose requests ahead of them were dropped.
    void Update() override;

    void OnMaterialAdded() override;
    void OnMaterialRemoved(bool bAll) override;

private:
    // A candidate of the automatic choice with its grade read.
    struct Candidate {
        int grade;
        platform::Json record;
    };
    // One cached comparison of two candidates by "grade", made once for the program.
    class GradeOrder {
    public:
        bool operator()(const Candidate& a, const Candidate& b) const;
        static const GradeOrder& Instance();
    };

    void ShowPanels(bool combinePossible);
    bool IsPetGrid() const;

    PreviewRequests mPreview { "/item/combine/info" };
    PreviewRequests mCombines { "/item/combine" };
};

} // namespace velmora
