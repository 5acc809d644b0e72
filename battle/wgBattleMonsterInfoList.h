#pragma once

#include "platform/Component.h"
#include "platform/Json.h"
#include "platform/Ref.h"

#include <vector>

namespace velmora {

class wgBattleInfoListNode;

// The HUD rows of the monsters: four rows made from "wgMonsterInfoListNode" when the list
// starts, refilled for every fight.
class wgBattleMonsterInfoList : public platform::Component {
public:
    static constexpr int kRowCount = 4;

    // Fills rows 0 up to the fight's monster count (at most four) from its "monsters"
    // entries and shows them; the other rows are hidden.
    void SetMonsterInfo(const platform::Json& monsters);
    // Row nIdx (0 .. 3), or null outside.
    wgBattleInfoListNode* GetMonsterInfoNode(int nIdx) const;

    std::string_view TypeName() const override { return "wgBattleMonsterInfoList"; }

    std::vector<platform::Ref<wgBattleInfoListNode>> lstMonsterInfo;

protected:
    void Awake() override;
};

} // namespace velmora
