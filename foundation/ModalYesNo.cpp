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

namespace velmora {

VELMORA_REGISTER_COMPONENT(ModalYesNo)

namespace {

void SetLabel(const platform::Ref<platform::Text>& label, std::string text)
{
    if (platform::Text* target = label.Get())
        target->SetText(std::move(text));
}

void SetShown(const platform::Ref<platform::GameObject>& object, bool shown)
{
    if (platform::GameObject* target = object.Get())
        target->SetActive(shown);
}

} // namespace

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
    if (auto* button = btnYes.Get())
        button->onClick = [this] { OnClickYes(); };
    if (auto* button = btnNo.Get())
        button->onClick = [this] { OnClickNo(); };
    if (auto* button = btnOK.Get())
        button->onClick = [this] { OnClickOK(); };
    if (auto* button = btnCP.Get())
        button->onClick = [this] { OnClickRepair(); };
    if (auto* close = objCloseBtn.Get())
        if (auto* button = close->GetComponent<platform::Button>())
            button->onClick = [this] { OnClickClose(); };
}

void ModalYesNo::SetYesNoContent(const std::string& content, const std::string& strYesBtn,
    YesBtnCallback yesCallback, const std::string& strNoBtn, NoBtnCallback noCallback)
{
    SetShown(objPanelYesNo, true);
    SetShown(objPanelWarning, false);
    SetLabel(txtInfo, content);
    if (strYesBtn == "ok" || strYesBtn == "OK")
        SetLabel(txtYes, platform::Localization::Get("ok"));
    else if (!strYesBtn.empty())
        SetLabel(txtYes, strYesBtn);
    mYesBtnCB = std::move(yesCallback);
    SetLabel(txtNo, strNoBtn.empty() ? platform::Localization::Get("cancel") : strNoBtn);
    mNoBtnCB = std::move(noCallback);
}

void ModalYesNo::SetWarningContent(const std::string& title, const std::string& content, int needCP,
    const std::string& strOKBtn, const std::string& strCPBtn, OKBtnCallback okBtnCB,
    RepairBtnCallback repairBtnCB, bool bCloseBtn)
{
    SetShown(objPanelYesNo, false);
    SetShown(objPanelWarning, true);
    SetLabel(txtTitle, title);
    SetLabel(txtInfo, content);
    SetLabel(txtNeedCP, Common::ConvertCommaNumber(static_cast<int64_t>(needCP)));
    SetLabel(txtOKBtn, strOKBtn);
    SetLabel(txtCPBtn, strCPBtn);
    mOKBtnCB = std::move(okBtnCB);
    mRepairBtnCB = std::move(repairBtnCB);
    mNeedCP = needCP;
    SetShown(objCloseBtn, bCloseBtn);
}

void ModalYesNo::Close()
{
    PopupManager::Instance()->CloseModal(&gameObject());
}

void ModalYesNo::OnClickYes()
{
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
    int64_t crystal = DataManager::Instance()->UserInfo["crystal"].AsLong();
    if (crystal < mNeedCP) {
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

} // namespace velmora
