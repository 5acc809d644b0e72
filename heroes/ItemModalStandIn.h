#pragma once

#include "foundation/Common.h"
#include "foundation/SimpleModal.h"
#include "platform/Json.h"

#include <functional>

namespace velmora {

// What the item and pet dialogs share while they are stand-ins: a title and a close button,
// keeping what they are opened with.
// FIXME: a stand-in until the dialogs' own screens are built.
class ItemModalStandIn : public SimpleModal {
public:
    // A callback with no arguments and no result.
    using ActionCallback = std::function<void()>;

    // The item form: keeps the item, whether only OK is offered, the result banner and its choice.
    void SetItem(platform::Json itemInfo, bool bOK, Common::ENCHANT_RESULT itemResult, bool bBackOnlyEffect);
    // The purchase form: keeps the item and the click and skip callbacks (either may be absent).
    void SetItem(platform::Json itemInfo, ActionCallback clickCB, ActionCallback skipCB);
    // Closes, then runs the click callback if there is one.
    void OnClickClose() override;

    platform::Json mItemInfo;
    bool mOK = false;
    Common::ENCHANT_RESULT mItemResult = Common::ENCHANT_RESULT::none;
    bool mBackOnlyEffect = false;
    ActionCallback mClickCB;
    ActionCallback mSkipCB;
    bool mPurchase = false;
};

} // namespace velmora
