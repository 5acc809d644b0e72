#pragma once

#include "online/UIMainPage.h"

#include <string_view>

namespace velmora {

// The lobby's inventory page: for now its title only.
// FIXME: stands in for the inventory page until its own screen is built.
class UIInventory : public UIMainPage {
public:
    std::string_view TypeName() const override { return "UIInventory"; }
};

} // namespace velmora
