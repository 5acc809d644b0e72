#pragma once

#include "heroes/UpgradeTabStandIn.h"

#include <string_view>

namespace velmora {

// The combining tab of the inventory page, as a stand-in
// that marks its pick in its grid.
// FIXME: a stand-in until the tab's own screen is built.
class wgEquipCombine : public UpgradeTabStandIn {
public:
    std::string_view TypeName() const override { return "wgEquipCombine"; }
};

} // namespace velmora
