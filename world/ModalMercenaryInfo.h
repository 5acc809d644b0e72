#pragma once

#include "foundation/SimpleModal.h"
#include "platform/Json.h"

#include <string_view>

namespace velmora {

// The "ModalMercenaryInfo" dialog as a title and a close button, keeping what it is opened with.
// FIXME: a stand-in until the dialog's own screen is built.
class ModalMercenaryInfo : public SimpleModal {
public:
    // Keeps the hero record to show.
    void SetMercenary(platform::Json MercenaryInfo);

    std::string_view TypeName() const override { return "ModalMercenaryInfo"; }

    platform::Json mMercenaryInfo;
};

} // namespace velmora
