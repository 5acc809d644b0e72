#pragma once

#include "online/UIMainPage.h"

#include <string_view>

namespace velmora {

// The lobby's shop page: for now its title only.
// FIXME: stands in for the shop page until its own screen is built.
class UIShop : public UIMainPage {
public:
    std::string_view TypeName() const override { return "UIShop"; }
};

} // namespace velmora
