#pragma once

#include "foundation/SimpleModal.h"

#include <string_view>

namespace velmora {

// The "ModalLevelup" dialog as a title and a close button, keeping what it is opened with.
// FIXME: a stand-in until the dialog's own screen is built.
class ModalLevelup : public SimpleModal {
public:

    std::string_view TypeName() const override { return "ModalLevelup"; }
};

} // namespace velmora
