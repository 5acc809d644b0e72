#pragma once

#include "heroes/UpgradeTabStandIn.h"

#include <string_view>

namespace velmora {

// The skill-up tab of the pet page, as a stand-in
// that marks its pick in its grid.
// FIXME: a stand-in until the tab's own screen is built.
class wgPetSkillup : public UpgradeTabStandIn {
public:
    std::string_view TypeName() const override { return "wgPetSkillup"; }
};

} // namespace velmora
