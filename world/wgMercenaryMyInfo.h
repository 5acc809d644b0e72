#pragma once

#include "platform/Component.h"
#include "platform/Json.h"
#include "platform/Ref.h"

#include <string_view>
#include <vector>

namespace velmora::platform {
class Button;
class Text;
}

namespace velmora {

class wgEquipRepairSlot;
class wgMercenarySlot;

// The mercenary tab's own-hero panel: the player's hero on a card that cannot be picked, and
// the gear it wears, one repair slot per equipment slot.
//
// Template fields: "mMercenarySlot", "mEquipRepairSlot", "txtRepairAllCrystal", "btnRepairAll".
class wgMercenaryMyInfo : public platform::Component {
public:
    // Shows the user's hero and its equipped gear.
    void OnActivate();
    // Nothing to stop: the panel neither listens nor sends.
    void OnDeactivate() {}
    // The repair-all button: its sound only.
    void OnClickRepairAll();

    void Bind(platform::Binder& b) override;
    std::string_view TypeName() const override { return "wgMercenaryMyInfo"; }

    platform::Ref<wgMercenarySlot> mMercenarySlot;
    std::vector<platform::Ref<wgEquipRepairSlot>> mEquipRepairSlot;
    platform::Ref<platform::Text> txtRepairAllCrystal;
    platform::Ref<platform::Button> btnRepairAll;
    platform::Json mHeroInfo;

protected:
    void Awake() override;
};

} // namespace velmora
