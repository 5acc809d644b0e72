#pragma once

#include "online/UIMainPage.h"

#include <string_view>

namespace velmora {

// The lobby's world map page: for now its title only.
// FIXME: stands in for the world map page until its own screen is built.
class UIWorldMap : public UIMainPage {
public:
    std::string_view TypeName() const override { return "UIWorldMap"; }
};

} // namespace velmora
