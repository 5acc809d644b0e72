#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

#include <functional>
#include <string>
#include <string_view>

namespace velmora::platform {
class Button;
class GameObject;
class Text;
}

namespace velmora {

// The game's question dialog (UI template "ModalYesNo"), in one of two layouts: a question
// with yes and no, or a warning with an OK button, a pay-with-crystals button and an
// optional close button. Opened by PopupManager (AddModalYesNo, AddModalWarning,
// AddModalNoCrystal); every button closes it through PopupManager::CloseModal, except a pay
// button pressed with too few crystals. It does not react to the back key: a question must
// be answered.
class ModalYesNo : public platform::Component {
public:
    using YesBtnCallback = std::function<void()>;
    using NoBtnCallback = std::function<void()>;
    using OKBtnCallback = std::function<void()>;
    using RepairBtnCallback = std::function<void()>;

    // The question layout. A yes label of "ok" or "OK" shows the localised "ok", an empty one
    // keeps the template's label; an empty no label shows the localised "cancel".
    void SetYesNoContent(const std::string& content, const std::string& strYesBtn, YesBtnCallback yesCallback,
        const std::string& strNoBtn, NoBtnCallback noCallback);
    // The warning layout: the caller's texts as given, needCP with thousands separators, the
    // close button only when bCloseBtn is true.
    void SetWarningContent(const std::string& title, const std::string& content, int needCP,
        const std::string& strOKBtn, const std::string& strCPBtn, OKBtnCallback okBtnCB,
        RepairBtnCallback repairBtnCB, bool bCloseBtn);

    // Button handlers, bound to the template's buttons when the dialog wakes.
    // Yes: the yes callback, then close.
    void OnClickYes();
    // No: the no callback if any, then close.
    void OnClickNo();
    // Warning OK: the OK callback if any, then close.
    void OnClickOK();
    // Pay: with fewer crystals than needed, the not-enough-crystals question over this
    // dialog (which stays); otherwise the repair callback if any, then close.
    void OnClickRepair();
    // Warning close: closes, calling nothing.
    void OnClickClose();

    int NeedCP() const { return mNeedCP; }

    void Bind(platform::Binder& b) override;
    std::string_view TypeName() const override { return "ModalYesNo"; }

    platform::Ref<platform::GameObject> objPanelYesNo;
    platform::Ref<platform::GameObject> objPanelWarning;
    platform::Ref<platform::Text> txtTitle;
    platform::Ref<platform::Text> txtInfo;
    platform::Ref<platform::Text> txtNeedCP;
    platform::Ref<platform::Text> txtYes;
    platform::Ref<platform::Text> txtNo;
    platform::Ref<platform::Text> txtOKBtn;
    platform::Ref<platform::Text> txtCPBtn;
    platform::Ref<platform::GameObject> objCloseBtn;
    platform::Ref<platform::Button> btnYes;
    platform::Ref<platform::Button> btnNo;
    platform::Ref<platform::Button> btnOK;
    platform::Ref<platform::Button> btnCP;

protected:
    void Awake() override;

private:
    void Close();

    YesBtnCallback mYesBtnCB;
    NoBtnCallback mNoBtnCB;
    OKBtnCallback mOKBtnCB;
    RepairBtnCallback mRepairBtnCB;
    int mNeedCP = 0;
};

} // namespace velmora
