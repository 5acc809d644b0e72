/*
 * Closes dialogs through the popup manager and fills the class badge that several of them show.
 * The close button and the back key both end in OnClickClose, which a derived dialog may override
 * to add its callbacks. Close is the single way out and does nothing for an object already marked
 * as destroyed.
 */
#include "heroes/ItemDialog.h"

#include "foundation/ItemRecord.h"
#include "foundation/PopupManager.h"
#include "foundation/ResourcesManager.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Localization.h"
#include "platform/Text.h"
#include "platform/UiGlue.h"

namespace velmora {

void ItemDialog::OnClickClose()
{
    Close();
}

void ItemDialog::Update()
{
    if (!platform::Input::GetKeyDown(platform::KeyCode::Escape))
        return;
    // The key is down for every dialog in this frame, so the manager decides which one may take
    // it. The virtual call lets the back key run a derived dialog's close callbacks too.
    if (PopupManager::Instance()->TakeBackKey(gameObject()))
        OnClickClose();
}

void ItemDialog::Close()
{
    // Once only: an answer arriving in the frame of a close would uncount a second dialog.
    if (gameObject().IsMarkedDestroyed())
        return;
    PopupManager::Instance()->CloseModal(&gameObject());
}

void ItemDialog::ShowClassBadge(const platform::Ref<platform::Image>& imgJob, const platform::Ref<platform::Text>& txtJob, int group)
{
    static constexpr const char* kJobTerms[] = { "job_all", "job_fighter", "job_mage", "job_rogue" };
    const int digit = ItemRecord::ClassDigit(group);
    if (digit < 0 || digit > 3)
        return;
    // The icon is looked up by a full class number: digit 2 asks for 200 and pairs with
    // "job_mage".
    if (platform::Image* badge = imgJob.Get())
        badge->SetSprite(ResourcesManager::GetClassSprite(digit * 100));
    platform::SetText(txtJob, platform::Localization::Get(kJobTerms[digit]));
    platform::SetActive(imgJob, digit != 0);
}

} // namespace velmora
