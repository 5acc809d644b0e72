#pragma once

#include "platform/Component.h"
#include "platform/Json.h"
#include "platform/Ref.h"

#include <string_view>

namespace velmora::platform {
class Button;
class GameObject;
class Image;
class Slider;
class Text;
}

namespace velmora {

class wgEquipmentInInventory;
class wgItemOptionNode;

// The body of every gear detail view: one item record with its icon, its main value scaled
// by level and enchant (ItemMainValue), its level against the cap, its part, its legendary
// option, its enchant level, its name and its added options, each active or locked behind
// the level that unlocks it (one per 10 levels). It also carries a lock toggle that lives
// only on screen and repair elements that no data drives.
//
// A body is made with its dialog and drawn once: a second drawing would append a second name
// and a second set of option lines.
class wgItemInfo : public platform::Component {
public:
    // The room the legendary line takes above the body's lower lines.
    static constexpr float kLegendLineHeight = 20;

    // Draws the record (see the steps in the source).
    void SetItem(platform::Json itemInfo);
    // As the dialogs show a body: moved up by the legendary line's room when the record has
    // no legendary option ("legendsOption" 0), then drawn.
    void ShowInDialog(platform::Json itemInfo);
    // The lock toggle: the button sound and the other face; nothing is sent or stored.
    void OnClickItemLock();
    // The repair button: the button sound only.
    void OnClickRepair();

    void Bind(platform::Binder& b) override;
    std::string_view TypeName() const override { return "wgItemInfo"; }

    platform::Ref<wgEquipmentInInventory> mItem;
    platform::Ref<platform::Text> txtAbility;
    platform::Ref<platform::Text> txtAbilityType;
    platform::Ref<platform::Image> imgAbilityTypeBack;
    platform::Ref<platform::GameObject> objSheildOn;
    platform::Ref<platform::GameObject> objSheildOff;
    platform::Ref<platform::Text> txtItemLv;
    platform::Ref<platform::Text> txtParts;
    platform::Ref<platform::GameObject> objLegendBack;
    platform::Ref<platform::Text> txtLegendsOption;
    platform::Ref<platform::Text> txtItemEnchant;
    platform::Ref<platform::Text> txtItemName;
    platform::Ref<platform::Image> imgNameBack;
    platform::Ref<platform::GameObject> traPenelOption;
    platform::Ref<wgItemOptionNode> mOptionNode;
    platform::Ref<platform::Slider> mItemRepairSlider;
    platform::Ref<platform::Text> txtRepair;
    platform::Ref<platform::Text> txtTime;
    platform::Ref<platform::Text> txtRepairCrystal;
    platform::Json mItemInfo;
    bool mLock = false;

    // The buttons of the lock toggle and of the repair.
    platform::Ref<platform::Button> btnLock;
    platform::Ref<platform::Button> btnRepair;

protected:
    // Wires the two buttons.
    void Awake() override;

private:
    void ShowLegendaryOption();
    void AddOptionLines();
};

} // namespace velmora
