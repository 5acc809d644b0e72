/*
 * Drives one dialog component that serves as either a yes/no question or a crystal warning.
 * PopupManager's entry points create it and pick the layout through one of the two set-up calls,
 * which store the callbacks that the button handlers later run. Handlers run their callback first
 * and close afterwards, so a dialog opened by a callback is counted before this one is uncounted
 * and the shared backdrop survives the change.
 */
#include "foundation/ModalYesNo.h"

#include "foundation/Common.h"
#include "foundation/DataManager.h"
#include "foundation/GameSoundManager.h"
#include "foundation/PopupManager.h"
#include "platform/Binder.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "platform/UiGlue.h"

namespace velmora {

using platform::GameObject;
using platform::Transform;

VELMORA_REGISTER_COMPONENT(ModalYesNo)

void ModalYesNo::Bind(platform::Binder& b)
{
    b.Ref("objPanelYesNo", objPanelYesNo);
    b.Ref("objPanelWarning", objPanelWarning);
    b.Ref("txtTitle", txtTitle);
    b.Ref("txtInfo", txtInfo);
    b.Ref("txtNeedCP", txtNeedCP);
    b.Ref("txtYes", txtYes);
    b.Ref("txtNo", txtNo);
    b.Ref("txtOKBtn", txtOKBtn);
    b.Ref("txtCPBtn", txtCPBtn);
    b.Ref("objCloseBtn", objCloseBtn);
    b.Ref("btnYes", btnYes);
    b.Ref("btnNo", btnNo);
    b.Ref("btnOK", btnOK);
    b.Ref("btnCP", btnCP);
}

void ModalYesNo::Awake()
{
    // The dialog outlives its buttons' callbacks: they are its own children.
    platform::OnClick(btnYes, this, &ModalYesNo::OnClickYes);
    platform::OnClick(btnNo, this, &ModalYesNo::OnClickNo);
    platform::OnClick(btnOK, this, &ModalYesNo::OnClickOK);
    platform::OnClick(btnCP, this, &ModalYesNo::OnClickRepair);
    platform::OnClick(objCloseBtn, this, &ModalYesNo::OnClickClose);
}

void ModalYesNo::SetYesNoContent(const std::string& content, const std::string& strYesBtn,
    YesBtnCallback yesCallback, const std::string& strNoBtn, NoBtnCallback noCallback)
{
    // Both panels are switched explicitly, so the layout shown does not depend on the state saved
    // in the template.
    platform::SetActive(objPanelYesNo, true);
    platform::SetActive(objPanelWarning, false);
    platform::SetText(txtInfo, content);
    // Just these two spellings are localised; "Ok", for example, is shown as given.
    if (strYesBtn == "ok" || strYesBtn == "OK")
        platform::SetText(txtYes, platform::Localization::Get("ok"));
    else if (!strYesBtn.empty())
        platform::SetText(txtYes, strYesBtn);
    mYesBtnCB = std::move(yesCallback);
    platform::SetText(txtNo, strNoBtn.empty() ? platform::Localization::Get("cancel") : strNoBtn);
    mNoBtnCB = std::move(noCallback);
}

void ModalYesNo::SetWarningContent(const std::string& title, const std::string& content, int needCP,
    const std::string& strOKBtn, const std::string& strCPBtn, OKBtnCallback okBtnCB,
    RepairBtnCallback repairBtnCB, bool bCloseBtn)
{
    platform::SetActive(objPanelYesNo, false);
    platform::SetActive(objPanelWarning, true);
    platform::SetText(txtTitle, title);
    platform::SetText(txtInfo, content);
    platform::SetText(txtNeedCP, Common::ConvertCommaNumber(static_cast<int64_t>(needCP)));
    platform::SetText(txtOKBtn, strOKBtn);
    platform::SetText(txtCPBtn, strCPBtn);
    mOKBtnCB = std::move(okBtnCB);
    mRepairBtnCB = std::move(repairBtnCB);
    // Kept as a number because OnClickRepair compares it with the balance; the label holds only
    // formatted text.
    mNeedCP = needCP;
    platform::SetActive(objCloseBtn, bCloseBtn);
}

void ModalYesNo::Close()
{
    PopupManager::Instance()->CloseModal(&gameObject());
}

void ModalYesNo::OnClickYes()
{
    // A missing yes callback is logged as a caller's mistake, but the dialog still closes so the
    // player is not stuck.
    if (mYesBtnCB)
        mYesBtnCB();
    else
        platform::Log::Warning("[ModalYesNo] yes pressed on a question without a yes callback");
    Close();
}

void ModalYesNo::OnClickNo()
{
    if (mNoBtnCB)
        mNoBtnCB();
    Close();
}

void ModalYesNo::OnClickOK()
{
    if (mOKBtnCB)
        mOKBtnCB();
    Close();
}

void ModalYesNo::OnClickRepair()
{
    GameSoundManager::PlayButtonSound();
    // The balance is read at the press, not at opening, so crystals gained while the dialog was up
    // count.
    int64_t crystal = DataManager::Instance()->UserInfo["crystal"].AsLong();
    // An exact balance is enough: with a cost of 300, 299 crystals open the shop question and 300
    // run the repair callback. Nothing is deducted here; that is left to the callback.
    if (crystal < mNeedCP) {
        // This transform only leads to the root, where the question is added, so it is not a child
        // of this warning. Returning without Close keeps the warning open for another try.
        PopupManager::Instance()->AddModalNoCrystal(&transform());
        return;
    }
    if (mRepairBtnCB)
        mRepairBtnCB();
    Close();
}

void ModalYesNo::OnClickClose()
{
    Close();
}

GameObject* PopupManager::AddModalYesNo(Transform* parent, const std::string& content, const std::string& strYesBtn,
    Callback yesCallback, const std::string& strNoBtn, Callback noCallback)
{
    // The set-up runs at most once and before OpenDialog returns, so moving the callbacks out of
    // the reference captures is sound. If the template cannot be loaded, it does not run and the
    // callbacks are dropped.
    return OpenDialog<ModalYesNo>(parent, "ModalYesNo", [&](ModalYesNo& question) {
        question.SetYesNoContent(content, strYesBtn, std::move(yesCallback), strNoBtn, std::move(noCallback));
    });
}

GameObject* PopupManager::AddModalWarning(Transform* parent, const std::string& title, const std::string& content,
    int needCP, const std::string& strOKBtn, const std::string& strCPBtn, Callback okBtnCB, Callback repairBtnCB,
    bool bCloseBtn)
{
    return OpenDialog<ModalYesNo>(parent, "ModalYesNo", [&](ModalYesNo& warning) {
        warning.SetWarningContent(title, content, needCP, strOKBtn, strCPBtn, std::move(okBtnCB),
            std::move(repairBtnCB), bCloseBtn);
    });
}

// The empty no label becomes the localised "cancel", which only closes. Over a warning the count
// goes from 1 to 2; pressing SHOP opens the purchase dialog (3), then this question closes (2),
// leaving the warning and the purchase dialog open.
GameObject* PopupManager::AddModalNoCrystal(Transform* parent)
{
    // The manager outlives every dialog it opens, so the callback may hold it.
    return AddModalYesNo(parent, platform::Localization::Get("notEnoughCrystal"), platform::Localization::Get("SHOP"),
        [this] { OnClickGoToShop(); }, "", nullptr);
}

} // namespace velmora
