#include "foundation/ModalInfo.h"

#include "foundation/PopupManager.h"
#include "platform/Binder.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Text.h"

namespace velmora {

VELMORA_REGISTER_COMPONENT(ModalInfo)

void ModalInfo::Bind(platform::Binder& b)
{
    b.Ref("txtInfo", txtInfo);
    b.Ref("btnOK", btnOK);
}

void ModalInfo::Awake()
{
    if (auto* button = btnOK.Get())
        button->onClick = [this] { OnClickOK(); };
}

void ModalInfo::SetContent(const std::string& content, OKBtnCallback cb, bool bPopupClose)
{
    if (auto* text = txtInfo.Get())
        text->SetText(content);
    mPopupClose = bPopupClose;
    mOKBtnCB = std::move(cb);
}

void ModalInfo::OnClickOK()
{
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
    if (PopupManager::Instance()->TakeBackKey(gameObject()))
        OnClickOK();
}

} // namespace velmora
