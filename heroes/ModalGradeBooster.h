#pragma once

#include "foundation/SimpleModal.h"
#include "platform/Json.h"

#include <string_view>

namespace velmora {

// The "ModalGradeBooster" dialog as a title and a close button, keeping what it is opened with.
// FIXME: a stand-in until the dialog's own screen is built.
class ModalGradeBooster : public SimpleModal {
public:
    // Keeps the hero record.
    void SetInfo(platform::Json json);

    std::string_view TypeName() const override { return "ModalGradeBooster"; }

    platform::Json mHeroInfo;
};

} // namespace velmora
