#pragma once

#include "online/UIMainPage.h"

#include <string_view>

namespace velmora {

// The lobby's pet page: for now its title only.
// FIXME: stands in for the pet page until its own screen is built.
class UIPet : public UIMainPage {
public:
    std::string_view TypeName() const override { return "UIPet"; }
};

} // namespace velmora
