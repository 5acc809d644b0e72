#pragma once

#include "foundation/Common.h"
#include "foundation/SimpleModal.h"
#include "platform/Json.h"

#include <functional>
#include <string_view>

namespace velmora {

// The "ModalEquipItem" dialog as a title and a close button, keeping what it is opened with.
// FIXME: a stand-in until the dialog's own screen is built.
class ModalEquipItem : public SimpleModal {
public:
    // A callback with no arguments and no result.
    using ActionCallback = std::function<void()>;

    // The item form: keeps the item, whether only OK is offered, the result banner and its choice.
    void SetItem(platform::Json itemInfo, bool bOK, Common::ENCHANT_RESULT itemResult, bool bBackOnlyEffect);
    // The purchase form: keeps the item and the click and skip callbacks (either may be absent).
    void SetItem(platform::Json itemInfo, ActionCallback clickCB, ActionCallback skipCB);
    // Closes, then runs the click callback if there is one.
    void OnClickClose() override;

    std::string_view TypeName() const override { return "ModalEquipItem"; }

    platform::Json mItemInfo;
    bool mOK = false;
    Common::ENCHANT_RESULT mItemResult = Common::ENCHANT_RESULT::none;
    bool mBackOnlyEffect = false;
    ActionCallback mClickCB;
    ActionCallback mSkipCB;
    bool mPurchase = false;
};

} // namespace velmora
