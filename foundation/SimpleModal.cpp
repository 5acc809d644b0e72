/*
 * Fills the dialog's labels when it wakes and sends both ways of closing, button and Escape,
 * through OnClickClose and from there to the popup manager.
 */
#include "foundation/SimpleModal.h"

#include "foundation/PopupManager.h"
#include "platform/Binder.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Localization.h"
#include "platform/Text.h"
#include "platform/UiGlue.h"

namespace velmora {

void SimpleModal::Bind(platform::Binder& b)
{
    b.Ref("txtTitle", txtTitle);
    b.Ref("txtClose", txtClose);
    b.Ref("btnClose", btnClose);
    b.Value("titleTerm", mTitleTerm);
}

void SimpleModal::Awake()
{
    // OnClickClose is virtual, so a derived dialog's override runs for the button too.
    platform::OnClick(btnClose, this, &SimpleModal::OnClickClose);
    if (auto* title = txtTitle.Get(); title && !mTitleTerm.empty())
        title->SetText(platform::Localization::Get(mTitleTerm));
    platform::SetText(txtClose, platform::Localization::Get("ok"));
}

void SimpleModal::Update()
{
    if (!platform::Input::GetKeyDown(platform::KeyCode::Escape))
        return;
    // The manager decides whether this dialog may use the key press; without that test, stacked
    // dialogs would all close on one press.
    if (PopupManager::Instance()->TakeBackKey(gameObject()))
        OnClickClose();
}

void SimpleModal::OnClickClose()
{
    Close();
}

void SimpleModal::Close()
{
    PopupManager::Instance()->CloseModal(&gameObject());
}

} // namespace velmora
