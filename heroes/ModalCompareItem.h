#pragma once

#include "foundation/Subscriptions.h"
#include "heroes/GearActions.h"
#include "heroes/ItemDialog.h"
#include "platform/Json.h"

#include <string>
#include <string_view>

namespace velmora::platform {
class GameObject;
}

namespace velmora {

class wgItemInfo;

// The compare dialog: a candidate beside the item the hero wears in the candidate's slot, with
// Equip, Disenchant and close (all always shown). Opened by PopupManager (AddModalItemInfo,
// AddModalCompareItem) from the template "ModalCompareItem". Equip leaves the dialog open until
// the equip answer; Disenchant asks first and closes on a successful answer.
class ModalCompareItem : public ItemDialog {
public:
    // Keeps the candidate; the left body draws the worn item of its slot, the right body the
    // candidate, each moved up when it has no legendary line.
    void SetItem(platform::Json itemInfo);
    // Equip: "/hero/equip" for the candidate, once while its answer is pending.
    void OnClickEquip();
    // Disenchant: the question first; yes sends "/item/disenchant". A candidate whose "state"
    // is not 0 is refused with a log line.
    void OnClickDisenchant();
    // "/hero/equip": with a true "result" the two-hand rule for the candidate's group, then
    // the dialog closes.
    void OnEquip(const std::string& cmd, const platform::Json& json);
    // "/item/disenchant": with a true "result" the dialog closes.
    void OnDisenchant(const std::string& cmd, const platform::Json& json);

    void Bind(platform::Binder& b) override;
    std::string_view TypeName() const override { return "ModalCompareItem"; }

    platform::Ref<platform::Image> imgJob;
    platform::Ref<platform::Text> txtJob;
    platform::Ref<wgItemInfo> mItemInfoDst;
    platform::Ref<wgItemInfo> mItemInfoSrc;
    platform::Json mItemInfoData;

    // The template's buttons.
    platform::Ref<platform::GameObject> objBtnEquip;
    platform::Ref<platform::GameObject> objBtnDisenchant;
    platform::Ref<platform::GameObject> objBtnClose;

protected:
    // Wires the buttons.
    void Awake() override;
    // Subscribes to the equip and disenchant answers.
    void Start() override;
    // Drops the subscriptions.
    void OnDestroy() override;

private:
    GearActions mGear;
    Subscriptions mSubscriptions;
};

} // namespace velmora
