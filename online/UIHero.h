#pragma once

#include "online/UIMainPage.h"

#include <string_view>

namespace velmora {

// The lobby's hero page: for now its title only.
// FIXME: stands in for the hero page until its own screen is built.
class UIHero : public UIMainPage {
public:
    std::string_view TypeName() const override { return "UIHero"; }
};

} // namespace velmora
