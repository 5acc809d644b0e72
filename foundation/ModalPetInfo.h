#pragma once

#include "foundation/Common.h"
#include "foundation/SimpleModal.h"
#include "platform/Json.h"

#include <functional>
#include <string_view>

namespace velmora {

// The "ModalPetInfo" dialog as a title and a close button, keeping what it is opened with.
// FIXME: a stand-in until the dialog's own screen is built.
class ModalPetInfo : public SimpleModal {
public:
    // A callback with no arguments and no result.
    using ActionCallback = std::function<void()>;

    // The pet form: keeps the pet, whether only OK is offered, the result banner and its choice.
    void SetItem(platform::Json petInfo, bool bOK, Common::ENCHANT_RESULT itemResult, bool bBackOnlyEffect);
    // The purchase form: keeps the pet and the click and skip callbacks (either may be absent).
    void SetItem(platform::Json itemInfo, ActionCallback clickCB, ActionCallback skipCB);
    // Closes, then runs the click callback if there is one.
    void OnClickClose() override;

    std::string_view TypeName() const override { return "ModalPetInfo"; }

    platform::Json mPetInfoData;
    bool mOK = false;
    Common::ENCHANT_RESULT mItemResult = Common::ENCHANT_RESULT::none;
    bool mBackOnlyEffect = false;
    ActionCallback mClickCB;
    ActionCallback mSkipCB;
    bool mPurchase = false;
};

} // namespace velmora
