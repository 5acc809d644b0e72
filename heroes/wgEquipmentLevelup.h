#pragma once

#include "heroes/MaterialSlots.h"
#include "heroes/PreviewRequests.h"
#include "platform/Math.h"
#include "platform/Sequence.h"

#include <string>
#include <string_view>

namespace velmora::platform {
class Button;
class GameObject;
class Image;
class Slider;
class Text;
}

namespace velmora {

// The level-up tab of the inventory page (gear) and of the pet page (pets): the player picks
// a target from the tab's grid and up to five materials; the server previews the experience
// they give ("/item/levelup_calc"), which the tab projects onto the experience bar, and
// performs the level-up ("/item/levelup"), whose levelled item opens in its dialog.
//
// E(L), the experience at which an item of the target's grade reaches level L, comes from the
// pet or item level table, 0 past its last row. A target needs "level", "grade" and "exp"
// (chests and eggs have none and are refused like stones) and a next level; worn gear and
// pets may be levelled. The preview follows the selection shown (PreviewRequests), and the
// tab acts only on level-up answers to its own requests: both pages' tabs hear them all.
class wgEquipmentLevelup : public MaterialSlots {
public:
    wgEquipmentLevelup();

    // Subscribes the two answers (an item grid also the enchant status), asks for the enchant
    // status and clears the selection.
    void OnActivate() override;
    // Picks the target, or with one a material; taps on the target clear it.
    void SetItem(const platform::Json& itemInfo) override;
    // The target cell: the button sound and ClearTargetItem(false).
    void OnClickTargetItem();
    // The level-up button: the button sound; with a target and a material, SendLevelUp, after
    // the "checkMaterial" question when a material is above grade 3.
    void OnClickLevelup();
    // Empties every slot (stones given back unless isLevelup: the server used them up) and the
    // target; the prompt shows again.
    void ClearTargetItem(bool isLevelup);
    // "/item/levelup_calc" for the target and the materials.
    void LevelupCalc();
    // "/item/levelup" with the same body, once while one is pending.
    void SendLevelUp();
    // "/item/levelup_calc": "+" and the experience, the projected level and the preview bar.
    void SetCalc(const std::string& cmd, const platform::Json& json);
    // "/item/levelup": the selection cleared whatever the result, then Levelup(json).
    void itemLevelup(const std::string& cmd, const platform::Json& json);

    // E(L) for the target (or, before there is one, for the record).
    int LevelExp(const platform::Json& itemInfo, int level) const;

    void Bind(platform::Binder& b) override;
    std::string_view TypeName() const override { return "wgEquipmentLevelup"; }

    platform::Ref<wgEquipmentInInventory> mTargetItem;
    platform::Ref<platform::Text> txtLevelupPlus;
    platform::Ref<platform::Button> btnLevelup;
    platform::Ref<platform::GameObject> objTextChoose;
    platform::Ref<platform::GameObject> objGraph;
    platform::Ref<platform::Slider> sliderGraph;
    platform::Ref<platform::Image> imgFill;
    platform::Ref<platform::Image> imgAfter;
    platform::Ref<platform::Text> txtBeforeLv;
    platform::Ref<platform::Text> txtAfterLv;
    int mLevelExp = 0;
    int mLevelExp_1 = 0;
    platform::Vec3 vecImgAfterPos;

protected:
    // Keeps the preview bar's place and wires the buttons.
    void Awake() override;
    // Sends a held preview whose requests ahead of it were dropped.
    void Update() override;

    void OnMaterialAdded() override;
    void OnMaterialRemoved(bool bAll) override;

private:
    // The result dialog of a level-up answer, then one frame.
    platform::Sequence Levelup(platform::Json json);
    bool IsPetGrid() const;
    // The target's and the materials' ids, to tell selections apart.
    std::string Selection() const;
    void SetButtonPicture(std::string_view sprite);
    // The projection of T = exp + A onto the bar, for a preview that gains no level or one
    // that does.
    void ProjectWithinLevel(int addExp);
    void ProjectLevelsGained(int total);

    PreviewRequests mPreview { "/item/levelup_calc" };
    PreviewRequests mLevelups { "/item/levelup" };
};

} // namespace velmora
