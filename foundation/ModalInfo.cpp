/*
 * Runs the one-button message dialog, in both its small and large frames, from opening to closing.
 * The two PopupManager entry points differ only in template name; a button click and the back key
 * both end in OnClickOK.
 */
#include "foundation/ModalInfo.h"

#include "foundation/PopupManager.h"
#include "platform/Binder.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Text.h"
#include "platform/UiGlue.h"

namespace velmora {

using platform::GameObject;
using platform::Transform;

VELMORA_REGISTER_COMPONENT(ModalInfo)

void ModalInfo::Bind(platform::Binder& b)
{
    b.Ref("txtInfo", txtInfo);
    b.Ref("btnOK", btnOK);
}

void ModalInfo::Awake()
{
    platform::OnClick(btnOK, this, &ModalInfo::OnClickOK);
}

void ModalInfo::SetContent(const std::string& content, OKBtnCallback cb, bool bPopupClose)
{
    platform::SetText(txtInfo, content);
    mPopupClose = bPopupClose;
    mOKBtnCB = std::move(cb);
}

void ModalInfo::OnClickOK()
{
    // Without a callback the dialog closes even if it was opened with bPopupClose false.
    if (mOKBtnCB) {
        mOKBtnCB();
        if (!mPopupClose)
            return;
    }
    PopupManager::Instance()->CloseModal(&gameObject());
}

void ModalInfo::Update()
{
    if (!mOKBtnCB || !platform::Input::GetKeyDown(platform::KeyCode::Escape))
        return;
    // Asked last, because a true answer uses up the key press for this frame.
    if (PopupManager::Instance()->TakeBackKey(gameObject()))
        OnClickOK();
}

GameObject* PopupManager::AddModalInfo(Transform* parent, const std::string& content, Callback okBtnCB, bool bPopupClose)
{
    // Capturing by reference is fine here: OpenDialog runs the set-up before it returns.
    return OpenDialog<ModalInfo>(parent, "ModalInfo",
        [&](ModalInfo& info) { info.SetContent(content, std::move(okBtnCB), bPopupClose); });
}

GameObject* PopupManager::AddModalInfoLarge(Transform* parent, const std::string& content, Callback okBtnCB,
    bool bPopupClose)
{
    return OpenDialog<ModalInfo>(parent, "ModalInfoLarge",
        [&](ModalInfo& info) { info.SetContent(content, std::move(okBtnCB), bPopupClose); });
}

} // namespace velmora
