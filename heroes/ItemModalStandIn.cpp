#include "heroes/ItemModalStandIn.h"

#include <utility>

namespace velmora {

void ItemModalStandIn::SetItem(platform::Json itemInfo, bool bOK, Common::ENCHANT_RESULT itemResult, bool bBackOnlyEffect)
{
    mPurchase = false;
    mItemInfo = std::move(itemInfo);
    mOK = bOK;
    mItemResult = itemResult;
    mBackOnlyEffect = bBackOnlyEffect;
}

void ItemModalStandIn::SetItem(platform::Json itemInfo, ActionCallback clickCB, ActionCallback skipCB)
{
    mPurchase = true;
    mItemInfo = std::move(itemInfo);
    mClickCB = std::move(clickCB);
    mSkipCB = std::move(skipCB);
}

void ItemModalStandIn::OnClickClose()
{
    // Taken first: closing may be followed by the callback opening the next dialog.
    ActionCallback callback = mClickCB;
    Close();
    if (callback)
        callback();
}

} // namespace velmora
