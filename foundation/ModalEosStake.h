#pragma once

#include "foundation/Common.h"
#include "foundation/SimpleModal.h"

#include <string_view>

namespace velmora {

// The "ModalEosStake" dialog as a title and a close button, keeping what it is opened with.
// FIXME: a stand-in until the dialog's own screen is built.
class ModalEosStake : public SimpleModal {
public:
    // Keeps whether the dialog stakes or unstakes.
    void SetInfo(Common::STAKE_STATE state);

    std::string_view TypeName() const override { return "ModalEosStake"; }

    Common::STAKE_STATE mState = Common::STAKE_STATE::stake;
};

} // namespace velmora
