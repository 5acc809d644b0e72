#pragma once

#include "foundation/SimpleModal.h"
#include "platform/Json.h"

#include <string_view>

namespace velmora {

// The "ModalBuyItems" dialog as a title and a close button, keeping what it is opened with.
// FIXME: a stand-in until the dialog's own screen is built.
class ModalBuyItems : public SimpleModal {
public:
    // Keeps the items received.
    void SetItem(platform::Json items);

    std::string_view TypeName() const override { return "ModalBuyItems"; }

    platform::Json mItems;
};

} // namespace velmora
