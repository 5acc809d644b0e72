#pragma once

#include "foundation/SimpleModal.h"
#include "platform/Json.h"

#include <string_view>

namespace velmora {

// The "ModalEvent" dialog as a title and a close button, keeping what it is opened with.
// FIXME: a stand-in until the dialog's own screen is built.
class ModalEvent : public SimpleModal {
public:
    // Keeps the event banners to show.
    void SetEvents(platform::Json events);

    std::string_view TypeName() const override { return "ModalEvent"; }

    platform::Json mEvents;
};

} // namespace velmora
