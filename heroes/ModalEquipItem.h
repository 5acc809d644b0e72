#pragma once

#include "foundation/Common.h"
#include "foundation/Subscriptions.h"
#include "heroes/GearActions.h"
#include "heroes/ItemBannerDialog.h"
#include "platform/Json.h"

#include <string>
#include <string_view>

namespace velmora {

class wgItemInfo;

// The item dialog: one piece of gear in full (its detail body), a class badge, the one button
// that fits the item (OK, Equip or Unequip) with Disenchant for the player's own free item,
// and the result banner of an upgrade or a purchase. Opened by PopupManager (AddModalItemInfo,
// AddModalEquipItem, AddModalBuyItemInfo) from the template "ModalEquipItem".
//
// Equip leaves the dialog open until the equip answer; Unequip closes it at once; Disenchant
// asks first and closes on a successful answer.
class ModalEquipItem : public ItemBannerDialog {
public:
    // The information mode: bOk offers OK alone; the banner shows itemResult, or the grade's
    // result with bBackOnlyEffect (then without its text).
    void SetItem(platform::Json itemInfo, bool bOk, Common::ENCHANT_RESULT itemResult, bool bBackOnlyEffect);
    // The purchase mode: OK alone, the skip button only with a skip callback, the grade banner.
    void SetItem(platform::Json itemInfo, ActionCallback clickCB, ActionCallback skipCB);

    // Equip: "/hero/equip" for the item, once while its answer is pending; the dialog stays.
    void OnClickEquip();
    // Unequip: "/hero/unequip" with the item's slot, and the dialog closes.
    void OnClickUnequip();
    // Disenchant: the question first; yes sends "/item/disenchant".
    void OnClickDisenchant();
    // "/hero/equip": with a true "result" the two-hand rule, then the dialog closes as by OK.
    void OnEquip(const std::string& cmd, const platform::Json& json);
    // "/item/disenchant": with a true "result" the dialog closes as by OK.
    void OnDisenchant(const std::string& cmd, const platform::Json& json);

    // Which of OK, Equip and Unequip the item offers, and whether Disenchant shows too.
    struct Buttons {
        bool ok = false;
        bool equip = false;
        bool unequip = false;
        bool disenchant = false;
    };
    // OK with bOk; else Unequip for an equipped item; else OK for a group the hero's class
    // cannot use; else Equip. Disenchant for the user's own item that is not equipped, free
    // ("state" 0) and not a stone.
    static Buttons ButtonsFor(const platform::Json& itemInfo, bool bOk, const platform::Json& user);

    void Bind(platform::Binder& b) override;
    std::string_view TypeName() const override { return "ModalEquipItem"; }

    platform::Ref<platform::Image> imgJob;
    platform::Ref<platform::Text> txtJob;
    platform::Ref<wgItemInfo> mItemInfo;
    platform::Ref<platform::GameObject> objBtnDisenchant;
    platform::Ref<platform::GameObject> objBtnEquip;
    platform::Ref<platform::GameObject> objBtnUnequip;
    platform::Ref<platform::GameObject> objBtnOK;
    platform::Json mItemInfoData;
    bool mOk = false;

    // The close button of the frame (OK's twin).
    platform::Ref<platform::GameObject> objBtnClose;

protected:
    // Wires the buttons.
    void Awake() override;
    // Subscribes to the equip and disenchant answers.
    void Start() override;
    // Drops the subscriptions.
    void OnDestroy() override;

private:
    // The common set-up: the badge, the body (moved up without a legendary line), the buttons.
    void SetInfo();

    GearActions mGear;
    Subscriptions mSubscriptions;
};

} // namespace velmora
