#pragma once

#include "foundation/Common.h"
#include "foundation/Singleton.h"
#include "platform/GameObject.h"
#include "platform/Json.h"
#include "platform/Ref.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::platform {
class GameObject;
class Transform;
}

namespace velmora {

// Opens every dialog of the game, stacks the open dialogs over one shared 70 % black
// backdrop ("imgModalBack"), closes them, and shows and hides the one loading overlay.
//
// Each entry point makes its dialog from the UI template of the same name under the root
// (topmost ancestor) of `parent`, counts it over the backdrop and calls the dialog's set-up
// operation. A null `parent` stands for the popup root. Every entry point returns the new
// dialog's object (null when its template could not be loaded); callers that do not need
// it ignore it, and nobody keeps it past the frame (keep a Ref instead).
//
// The loading overlay and the popup root are class-wide: they work without an instance,
// although AddLoading makes sure the manager exists so its per-frame time-out runs.
class PopupManager : public FindOrCreateSingleton<PopupManager> {
public:
    static constexpr std::string_view kClassName = "PopupManager";
    // Seconds after the last showing at which the overlay is hidden by force (real time).
    static constexpr int LOADING_TIMEOUT = 8;

    // A dialog callback: no arguments, no result.
    using Callback = std::function<void()>;
    // The world map's choice: the chosen field's code.
    using WorldMapCallback = std::function<void(int fieldCode)>;

    // ---- Generic dialogs ----

    // "ModalInfo": `content` with one OK button; OK calls okBtnCB and closes unless bPopupClose is false.
    platform::GameObject* AddModalInfo(platform::Transform* parent, const std::string& content,
        Callback okBtnCB = nullptr, bool bPopupClose = true);
    // "ModalInfoLarge": as AddModalInfo in the large frame.
    platform::GameObject* AddModalInfoLarge(platform::Transform* parent, const std::string& content,
        Callback okBtnCB = nullptr, bool bPopupClose = true);
    // "ModalYesNo" in its question layout; yesCallback is required.
    platform::GameObject* AddModalYesNo(platform::Transform* parent, const std::string& content,
        const std::string& strYesBtn, Callback yesCallback, const std::string& strNoBtn = "",
        Callback noCallback = nullptr);
    // "ModalYesNo" in its warning layout (OK and pay-with-crystals buttons).
    platform::GameObject* AddModalWarning(platform::Transform* parent, const std::string& title,
        const std::string& content, int needCP, const std::string& strOKBtn, const std::string& strCPBtn,
        Callback okBtnCB, Callback repairBtnCB, bool bCloseBtn);
    // The not-enough-crystals question: "notEnoughCrystal" with "SHOP" leading to OnClickGoToShop.
    platform::GameObject* AddModalNoCrystal(platform::Transform* parent);

    // ---- Dialogs of the other subsystems ----

    // "ModalMessage": one mail message.
    platform::GameObject* AddModalMessage(platform::Transform* parent, platform::Json messageItem);
    // "ModalBuyCrystal": the crystal purchase dialog.
    platform::GameObject* AddModalBuyCrystal(platform::Transform* parent);
    // "ModalUserInfo": the account dialog.
    platform::GameObject* AddModalUserInfo(platform::Transform* parent);
    // "ModalEvent": the event banners.
    platform::GameObject* AddModalEvent(platform::Transform* parent, platform::Json events);
    // "ModalEosStake": stake or unstake.
    platform::GameObject* AddModalEosStake(platform::Transform* parent, Common::STAKE_STATE state);
    // "ModalFieldClearReward": the clear rewards of a "/battle/finish/stage" answer.
    platform::GameObject* AddModalFieldClearReward(platform::Transform* parent, platform::Json clearData);
    // "ModalClearBonus": the first-clear crystals; clickCB runs when it is dismissed.
    platform::GameObject* AddModalClearBonus(platform::Transform* parent, int nRewardCrystal, Callback clickCB);
    // "ModalSkillEquip".
    platform::GameObject* AddModalSkillEquip(platform::Transform* parent, int skillCode);
    // "ModalSkillTrain"; bOnlyInfo hides the training buttons.
    platform::GameObject* AddModalSkillTrain(platform::Transform* parent, int skillCode, bool bOnlyInfo);
    // The item's info, compare or pet dialog, chosen by its "code" (info only, no result banner).
    platform::GameObject* AddModalItemInfo(platform::Transform* parent, platform::Json itemInfo, bool bBackOnlyEffect);
    // The item's dialog: "info_rune" for stackables, a compare dialog when the hero could
    // swap it for the equipped one, else the item or pet dialog.
    platform::GameObject* AddModalItemInfo(platform::Transform* parent, platform::Json itemInfo, bool bOnlyInfo,
        Common::ENCHANT_RESULT itemResult, bool bBackOnlyEffect);
    // "ModalEquipItem" in its item form.
    platform::GameObject* AddModalEquipItem(platform::Transform* parent, platform::Json itemInfo, bool bOK,
        Common::ENCHANT_RESULT itemResult, bool bBackOnlyEffect);
    // "ModalPetInfo" in its pet form.
    platform::GameObject* AddModalPetInfo(platform::Transform* parent, platform::Json petInfo, bool bOK,
        Common::ENCHANT_RESULT itemResult, bool bBackOnlyEffect);
    // "ModalCompareItem".
    platform::GameObject* AddModalCompareItem(platform::Transform* parent, platform::Json itemInfo);
    // "ModalComparePet".
    platform::GameObject* AddModalComparePet(platform::Transform* parent, platform::Json itemInfo);
    // "ModalEquipItem" in its purchase form; either callback may be absent.
    platform::GameObject* AddModalBuyItemInfo(platform::Transform* parent, platform::Json itemInfo,
        Callback clickCB, Callback skipCB);
    // "ModalPetInfo" in its purchase form; either callback may be absent.
    platform::GameObject* AddModalBuyPetInfo(platform::Transform* parent, platform::Json itemInfo,
        Callback clickCB, Callback skipCB);
    // "ModalEnchantItem".
    platform::GameObject* AddModalEnchantItemInfo(platform::Transform* parent, platform::Json itemInfo);
    // "ModalGradeBooster" for a hero record.
    platform::GameObject* AddModalGradeBooster(platform::Transform* parent, platform::Json json);
    // "ModalLevelup".
    platform::GameObject* AddModalLevelup(platform::Transform* parent);
    // "ModalSelectNewClass".
    platform::GameObject* AddModalSelectNewClass(platform::Transform* parent);
    // "ModalMercenaryInfo" for a hero record.
    platform::GameObject* AddModalMercenaryInfo(platform::Transform* parent, platform::Json MercenaryInfo);
    // "ModalMercenaryReward" for a "/battle/getMercenaryRewards" answer.
    platform::GameObject* AddModalMercenaryReward(platform::Transform* parent, platform::Json json);
    // "ModalMercenaryRewardItem" for a "/battle/claimMercenaryRewards" answer.
    platform::GameObject* AddModalMercenaryRewardItem(platform::Transform* parent, platform::Json json);
    // "ModalRanking".
    platform::GameObject* AddModalRanking(platform::Transform* parent);
    // "ModalDungeonReward" for a "/battle/getDungeonRewards" answer.
    platform::GameObject* AddModalDungeonReward(platform::Transform* parent, platform::Json json);
    // "ModalFieldInfo".
    platform::GameObject* AddModalFieldInfo(platform::Transform* parent, int fieldCode, int difficulty,
        platform::Json parties);
    // "ModalWorldMap"; worldMapCB receives the chosen field's code.
    platform::GameObject* AddModalWorldMap(platform::Transform* parent, platform::Json fieldInfo,
        platform::Json json, WorldMapCallback worldMapCB);
    // "ModalOpenChest" opening a chest.
    platform::GameObject* AddModalOpenChest(platform::Transform* parent, Common::CHEST_GRADE chestGrade);
    // "ModalOpenChest" opening an egg.
    platform::GameObject* AddModalOpenChest(platform::Transform* parent, Common::CRYSTAL_CODE eggCode);
    // "ModalBuyItems" for the items of a purchase.
    platform::GameObject* AddModalBuyItem(platform::Transform* parent, platform::Json items);
    // "ModalSalesList".
    platform::GameObject* AddModalSalesList(platform::Transform* parent);

    // ---- Opening (what every entry point above is made of) ----

    // Counts one more dialog over the backdrop, then makes a copy of `templateName` as the
    // last child of the root of `parent`; null when the template is missing (the backdrop
    // is counted by then, so the caller's close still balances).
    platform::GameObject* OpenModal(platform::Transform* parent, std::string_view templateName);
    // OpenModal, then `setUp(T&)` on the new dialog's component T; a dialog whose template
    // lacks T is logged and returned without its set-up.
    template<class T, class SetUp>
    platform::GameObject* OpenDialog(platform::Transform* parent, std::string_view templateName, SetUp&& setUp);

    // ---- Closing and stacking ----

    // Plays the button sound, destroys `go` and uncounts it; the backdrop goes with the last
    // dialog, otherwise it moves under the dialog now on top. Does not check what `go` is.
    void CloseModal(platform::GameObject* go);
    // Forgets the dialogs of an earlier scene (they went with it): the count becomes 0.
    void ClearModalCount();
    // The yes callback of the not-enough-crystals question: the crystal purchase dialog
    // under the popup root.
    void OnClickGoToShop();

    // Dialogs opened and not yet closed through this manager.
    int ModalCount() const { return nModalCount; }
    // The shared backdrop, or null when there is none.
    platform::GameObject* BackImage() const { return objBackImg.Get(); }

    // Whether `dialog` should act on the back key in this frame: the key went down in this
    // frame, `dialog` is the topmost open dialog, and no dialog has taken the key yet in
    // this frame. A true answer takes the key, so one press acts once, on one dialog.
    bool TakeBackKey(const platform::GameObject& dialog);

    // ---- Popup root and loading overlay (class-wide) ----

    // Makes `root` the popup root: it hosts the overlay and the dialogs opened without a parent.
    static void SetRootTransform(platform::Transform* root);
    // The popup root, or null when none is set or it is gone.
    static platform::Transform* RootTransform();
    // Shows the overlay under the popup root; held off entirely while the force flag is set.
    static void AddLoading(bool isForce = false);
    // Hides the overlay; an ordinary close of a forced overlay only clears the force flag.
    static void CloseLoading(bool isForce = false);
    // The overlay, or null when it was never made or went with its scene.
    static platform::GameObject* LoadingOverlay();
    // Whether the overlay exists and is active.
    static bool IsLoadingShown();
    // The force flag.
    static bool IsLoadingForce() { return isLoadingForce; }

protected:
    // The overlay's time-out check.
    void Update() override;

private:
    // The log line of OpenDialog for a template without its dialog component.
    static void LogMissingDialogComponent(std::string_view templateName);
    // The opening step: makes the backdrop when absent, counts the dialog and places the
    // backdrop at position nModalCount among its siblings.
    void CheckBackImg(platform::Transform& parent);

    platform::Ref<platform::GameObject> objBackImg;
    int nModalCount = 0;
    // Open dialogs in the order they were opened; the topmost is the last live one.
    std::vector<platform::Ref<platform::GameObject>> mOpenModals;
    int64_t mBackKeyFrame = -1; // the frame in which a dialog took the back key

    static inline platform::Ref<platform::GameObject> modalLoading;
    static inline bool isLoadingForce = false;
    static inline platform::Ref<platform::GameObject> mRootTransform;
    static inline double mLastLoadingTime = 0; // real seconds since start
};

// A dialog without its set-up component is logged, so a broken template shows as a line
// rather than as a dialog that silently ignores its data.
template<class T, class SetUp>
platform::GameObject* PopupManager::OpenDialog(platform::Transform* parent, std::string_view templateName, SetUp&& setUp)
{
    platform::GameObject* dialog = OpenModal(parent, templateName);
    if (!dialog)
        return nullptr;
    if (T* component = dialog->GetComponent<T>())
        setUp(*component);
    else
        LogMissingDialogComponent(templateName);
    return dialog;
}

} // namespace velmora
