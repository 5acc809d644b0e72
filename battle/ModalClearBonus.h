#pragma once

#include "foundation/SimpleModal.h"

#include <functional>
#include <string_view>

namespace velmora {

// The "ModalClearBonus" dialog as a title and a close button, keeping what it is opened with.
// FIXME: a stand-in until the dialog's own screen is built.
class ModalClearBonus : public SimpleModal {
public:
    // A callback with no arguments and no result.
    using ActionCallback = std::function<void()>;

    // Keeps the bonus crystals and the callback run when the dialog is dismissed.
    void SetInfo(int nRewardCrystal, ActionCallback clickCB);
    // Closes, then runs the click callback if there is one.
    void OnClickClose() override;

    std::string_view TypeName() const override { return "ModalClearBonus"; }

    int mRewardCrystal = 0;
    ActionCallback mClickCB;
};

} // namespace velmora
