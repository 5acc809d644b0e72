#pragma once

#include "heroes/ItemModalStandIn.h"

#include <string_view>

namespace velmora {

// The "ModalPetInfo" dialog as a title and a close button, keeping what it is opened with.
// FIXME: a stand-in until the dialog's own screen is built.
class ModalPetInfo : public ItemModalStandIn {
public:
    std::string_view TypeName() const override { return "ModalPetInfo"; }
};

} // namespace velmora
