#pragma once

#include "platform/Component.h"
#include "platform/Json.h"
#include "platform/Ref.h"

#include <vector>

namespace velmora {

class wgBattleInfoListNode;

// The HUD rows of the party, one per hero in party order, added when the battle screen
// starts and kept until it ends.
class wgBattleHeroInfoList : public platform::Component {
public:
    // Makes a row from "wgHeroInfoListNode" under the list, fills it from the party entry
    // and appends it. A missing template is logged and adds nothing.
    void AddHeroInfoNode(const platform::Json& partyInfo);
    // The row of party slot nIdx, or null outside the rows added.
    wgBattleInfoListNode* GetHeroInfoNode(int nIdx) const;

    std::string_view TypeName() const override { return "wgBattleHeroInfoList"; }

    std::vector<platform::Ref<wgBattleInfoListNode>> lstHeroInfoNode;
};

} // namespace velmora
