/*
 * Shows the outcome of an item action as a banner made of a text, a background picture and a
 * turning light. ShowResultBanner and ShowPurchaseBanner both clear these parts through HideBanner
 * and then switch on what the outcome needs, so one call leaves nothing behind for the next. The
 * dialog closes through the close or the skip handler, each with its own callback, which runs
 * after Close.
 */
#include "heroes/ItemBannerDialog.h"

#include "foundation/ResourcesManager.h"
#include "platform/Binder.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Localization.h"
#include "platform/Text.h"
#include "platform/Tween.h"
#include "platform/UiGlue.h"

#include <string>

namespace velmora {

using Result = Common::ENCHANT_RESULT;

void ItemBannerDialog::BindBanner(platform::Binder& b)
{
    b.Ref("imgEffectBack", imgEffectBack);
    b.Ref("imgEffect", imgEffect);
    b.Ref("txtEffect", txtEffect);
    b.Ref("objSkip", objSkip);
}

void ItemBannerDialog::Awake()
{
    platform::OnClick(objSkip, this, &ItemBannerDialog::OnSkipClose);
}

void ItemBannerDialog::OnClickClose()
{
    // Taken first: the callback may open the next dialog once this one is closed.
    const ActionCallback callback = mClickCB;
    Close();
    if (callback)
        callback();
}

void ItemBannerDialog::OnSkipClose()
{
    const ActionCallback callback = mSkipCB;
    Close();
    if (callback)
        callback();
}

Result ItemBannerDialog::BannerResult(Result itemResult, bool bBackOnlyEffect, int grade)
{
    // In back-only mode the given result is ignored and the grade decides: rare gives win, epic to
    // legendary gives bigWin, and other grades give none, which shows no banner.
    if (!bBackOnlyEffect)
        return itemResult;
    if (grade >= static_cast<int>(Common::ITEM_GRADE::epic) && grade <= static_cast<int>(Common::ITEM_GRADE::legendary))
        return Result::bigWin;
    return grade == static_cast<int>(Common::ITEM_GRADE::rare) ? Result::win : Result::none;
}

void ItemBannerDialog::HideBanner()
{
    platform::SetText(txtEffect, "");
    platform::SetActive(txtEffect, false);
    platform::SetActive(imgEffectBack, false);
    platform::SetActive(imgEffect, false);
}

void ItemBannerDialog::TurnLight()
{
    platform::Image* light = imgEffect.Get();
    if (!light)
        return;
    light->gameObject().SetActive(true);
    // A loop count of -1 repeats without end, and Incremental lets each turn go on from the angle
    // where the last one ended.
    platform::Tween::RotateZBy(&light->gameObject(), 360, kLightTurnSeconds).SetLoops(-1, platform::Tween::Loop::Incremental);
}

void ItemBannerDialog::ShowResultBanner(Result itemResult, bool bBackOnlyEffect, int grade)
{
    const Result result = BannerResult(itemResult, bBackOnlyEffect, grade);
    const char* term = nullptr;
    bool cheer = false;
    switch (result) {
    case Result::win: term = "item_success"; cheer = true; break;
    case Result::bigWin: term = "item_greatSuccess"; cheer = true; break;
    case Result::fail: term = "item_fail"; break;
    case Result::bigFail: term = "item_epicFail"; break;
    default: break;
    }
    // Runs before the early return, so a result without a term also clears an earlier banner.
    HideBanner();
    if (!term)
        return;
    platform::SetText(txtEffect, platform::Localization::Get(term) + (cheer ? "!!" : ""));
    if (cheer)
        TurnLight();
    if (platform::Image* back = imgEffectBack.Get()) {
        // Uses the mapped result, not itemResult, so a back-only epic item gets the bigWin
        // background.
        back->SetSprite(ResourcesManager::GetItemResultEffectBack(result));
        back->gameObject().SetActive(true);
    }
    if (platform::Text* text = txtEffect.Get())
        text->SetColor(Common::GetItemResultColor(result));
    // In back-only mode the text is filled and coloured but stays hidden, while the background and
    // the light still show.
    platform::SetActive(txtEffect, !bBackOnlyEffect);
}

void ItemBannerDialog::ShowPurchaseBanner(int grade)
{
    HideBanner();
    // Grades below magic or above legendary get no banner, and the one before is already hidden.
    if (grade < static_cast<int>(Common::ITEM_GRADE::magic) || grade > static_cast<int>(Common::ITEM_GRADE::legendary))
        return;
    const auto itemGrade = static_cast<Common::ITEM_GRADE>(grade);
    platform::SetText(txtEffect, platform::Localization::Get("grade_" + std::to_string(grade)) + "!!");
    if (platform::Text* text = txtEffect.Get()) {
        text->SetColor(Common::GetItemBuyResultColor(itemGrade));
        text->gameObject().SetActive(true);
    }
    TurnLight();
    if (platform::Image* back = imgEffectBack.Get()) {
        back->SetSprite(ResourcesManager::GetItemBuyResultEffectBack(itemGrade));
        back->gameObject().SetActive(true);
    }
}

} // namespace velmora
