#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Sequence.h"

#include <string_view>
#include <vector>

namespace velmora::platform {
class GameObject;
}

namespace velmora {

class wgChest;

// The loot strip of the battle scene: a row of slots collecting the chests won in fights and
// the stones found in barrels. Each arrival copies the source icon, fades the copy in and flies
// it into its slot while it shrinks: a code not collected yet opens the next slot, a code
// already there raises that slot's count.
//
// Template fields: "objItemBoxParent" (the icon copied, and where the flight starts),
// "objInven" (the slots, in order).
class wgBattleInventory : public platform::Component {
public:
    // Starts the arrival of one chest or stone of the code. A code of 0 or less is nothing; with
    // every slot taken by other codes the code is logged and nothing flies.
    void GetItemBox(int chestCode);
    // The flight of `box` into slot nIdx, opening it when newBox, else adding to its count.
    platform::Sequence GetItemBoxEffect(int nIdx, platform::Ref<platform::GameObject> box, bool newBox);

    // The icon of a slot (its first child), or null for an empty slot or one outside the strip.
    wgChest* SlotIcon(int nIdx) const;

    void Bind(platform::Binder& b) override;
    std::string_view TypeName() const override { return "wgBattleInventory"; }

    platform::Ref<platform::GameObject> objItemBoxParent;
    std::vector<platform::Ref<platform::GameObject>> objInven;
    platform::Ref<platform::GameObject> objItemBox;
    int mInvenBoxCnt = 0;
    bool bNewBox = true;

    // The flight's fade, its move and the size it ends at against the source icon.
    static constexpr float kFadeTime = 1.0f;
    static constexpr float kFlightTime = 0.7f;
    static constexpr float kLandedScale = 0.4f;

private:
    // Slots opened by flights still in the air: the next new code takes the slot after them.
    int mSlotsInFlight = 0;
};

} // namespace velmora
