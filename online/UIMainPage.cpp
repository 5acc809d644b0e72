/*
 * Puts the localised title on a lobby page when it wakes, and drops the listeners registered under
 * the page both when the page is left and when it is destroyed.
 */
#include "online/UIMainPage.h"

#include "foundation/EventManager.h"
#include "platform/Binder.h"
#include "platform/Localization.h"
#include "platform/Text.h"

namespace velmora {

void UIMainPage::Bind(platform::Binder& b)
{
    b.Ref("txtTitle", txtTitle);
    b.Value("titleTerm", mTitleTerm);
}

void UIMainPage::Awake()
{
    if (auto* title = txtTitle.Get(); title && !mTitleTerm.empty())
        title->SetText(platform::Localization::Get(mTitleTerm));
}

void UIMainPage::OnDeactivate()
{
    UIMainBase::OnDeactivate();
    EventManager::StopListening(this);
}

void UIMainPage::OnDestroy() { EventManager::StopListening(this); }

} // namespace velmora
