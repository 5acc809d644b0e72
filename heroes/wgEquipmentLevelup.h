#pragma once

#include "heroes/UpgradeTabStandIn.h"

#include <string_view>

namespace velmora {

// The level-up tab, where materials raise an item's or a pet's level, as a stand-in
// that marks its pick in its grid.
// FIXME: a stand-in until the tab's own screen is built.
class wgEquipmentLevelup : public UpgradeTabStandIn {
public:
    std::string_view TypeName() const override { return "wgEquipmentLevelup"; }
};

} // namespace velmora
