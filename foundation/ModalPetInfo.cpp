#include "foundation/ModalPetInfo.h"

#include "platform/ComponentRegistry.h"

#include <utility>

namespace velmora {

VELMORA_REGISTER_COMPONENT(ModalPetInfo)

void ModalPetInfo::SetItem(platform::Json petInfo, bool bOK, Common::ENCHANT_RESULT itemResult, bool bBackOnlyEffect)
{
    mPurchase = false;
    mPetInfoData = std::move(petInfo);
    mOK = bOK;
    mItemResult = itemResult;
    mBackOnlyEffect = bBackOnlyEffect;
}

void ModalPetInfo::SetItem(platform::Json itemInfo, ActionCallback clickCB, ActionCallback skipCB)
{
    mPurchase = true;
    mPetInfoData = std::move(itemInfo);
    mClickCB = std::move(clickCB);
    mSkipCB = std::move(skipCB);
}

void ModalPetInfo::OnClickClose()
{
    // Taken first: closing may be followed by the callback opening the next dialog.
    ActionCallback callback = mClickCB;
    Close();
    if (callback)
        callback();
}

} // namespace velmora
