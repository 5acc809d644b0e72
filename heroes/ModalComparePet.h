#pragma once

#include "heroes/ItemDialog.h"
#include "platform/Json.h"

#include <string_view>

namespace velmora::platform {
class GameObject;
}

namespace velmora {

class wgPetInfo;

// The pet compare dialog: the equipped pet beside a candidate, with Equip (which closes the
// dialog at once) and close. Opened by PopupManager (AddModalItemInfo, AddModalComparePet)
// from the template "ModalComparePet". It listens to no answer.
class ModalComparePet : public ItemDialog {
public:
    // Keeps the candidate; the left body draws the equipped pet, the right one the candidate.
    void SetItem(platform::Json itemInfo);
    // Equip: "/hero/equip" for the candidate, and the dialog closes.
    void OnClickEquip();
    // The button sound only.
    void OnClickDisenchant();

    void Bind(platform::Binder& b) override;
    std::string_view TypeName() const override { return "ModalComparePet"; }

    platform::Ref<wgPetInfo> mPetInfoDst;
    platform::Ref<wgPetInfo> mPetInfoSrc;
    platform::Json mPetInfoData;

    // The template's buttons.
    platform::Ref<platform::GameObject> objBtnEquip;
    platform::Ref<platform::GameObject> objBtnClose;

protected:
    // Wires the buttons.
    void Awake() override;
};

} // namespace velmora
