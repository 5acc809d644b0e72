#pragma once

#include "foundation/SimpleModal.h"
#include "platform/Json.h"

#include <string_view>

namespace velmora {

// The "ModalMercenaryReward" dialog as a title and a close button, keeping what it is opened with.
// FIXME: a stand-in until the dialog's own screen is built.
class ModalMercenaryReward : public SimpleModal {
public:
    // Keeps the mercenary rewards answer.
    void SetData(platform::Json json);

    std::string_view TypeName() const override { return "ModalMercenaryReward"; }

    platform::Json mData;
};

} // namespace velmora
