#pragma once

#include "foundation/SimpleModal.h"
#include "platform/Json.h"

#include <string_view>

namespace velmora {

// The "ModalFieldClearReward" dialog as a title and a close button, keeping what it is opened with.
// FIXME: a stand-in until the dialog's own screen is built.
class ModalFieldClearReward : public SimpleModal {
public:
    // Keeps the stage finish answer.
    void SetClearData(platform::Json clearData);

    std::string_view TypeName() const override { return "ModalFieldClearReward"; }

    platform::Json mClearData;
};

} // namespace velmora
