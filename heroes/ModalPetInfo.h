#pragma once

#include "foundation/Common.h"
#include "heroes/ItemBannerDialog.h"
#include "platform/Json.h"

#include <string_view>

namespace velmora {

class wgPetInfo;

// The pet dialog: one pet in full (its detail body) with OK, Equip or Unequip and the result
// banner of the item dialog. Opened by PopupManager (AddModalItemInfo, AddModalPetInfo,
// AddModalBuyPetInfo) from the template "ModalPetInfo". Equip and Unequip close it at once,
// before their answer: the pages redraw themselves on those answers.
class ModalPetInfo : public ItemBannerDialog {
public:
    // The information mode: OK with bOk, else Unequip for the equipped pet, else Equip (no
    // class test, no Disenchant); the banner as in the item dialog.
    void SetItem(platform::Json itemInfo, bool bOk, Common::ENCHANT_RESULT itemResult, bool bBackOnlyEffect);
    // The purchase mode: both callbacks, the skip button always, then the information mode
    // with OK, no result and the back-only flag (a bought pet's banner has no text).
    void SetItem(platform::Json itemInfo, ActionCallback clickCB, ActionCallback skipCB);

    // Equip: "/hero/equip" for the pet, and the dialog closes.
    void OnClickEquip();
    // Unequip: "/hero/unequipPet" with an empty body, and the dialog closes.
    void OnClickUnequip();
    // The button sound only.
    void OnClickDisenchant();

    void Bind(platform::Binder& b) override;
    std::string_view TypeName() const override { return "ModalPetInfo"; }

    platform::Ref<wgPetInfo> mIPetInfo;
    platform::Ref<platform::GameObject> objBtnEquip;
    platform::Ref<platform::GameObject> objBtnUnequip;
    platform::Ref<platform::GameObject> objBtnOK;
    platform::Json mPetInfoData;

    // The close button of the frame (OK's twin).
    platform::Ref<platform::GameObject> objBtnClose;

protected:
    // Wires the buttons.
    void Awake() override;
};

} // namespace velmora
