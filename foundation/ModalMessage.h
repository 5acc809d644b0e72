#pragma once

#include "foundation/SimpleModal.h"
#include "platform/Json.h"

#include <string_view>

namespace velmora {

// The "ModalMessage" dialog as a title and a close button, keeping what it is opened with.
// FIXME: a stand-in until the dialog's own screen is built.
class ModalMessage : public SimpleModal {
public:
    // Keeps the mail message to show.
    void SetItem(platform::Json messageItem);

    std::string_view TypeName() const override { return "ModalMessage"; }

    platform::Json mMessageItem;
};

} // namespace velmora
