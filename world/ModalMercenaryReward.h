#pragma once

#include "platform/Component.h"
#include "platform/Json.h"
#include "platform/Ref.h"

#include <string_view>

namespace velmora::platform {
class Button;
class GameObject;
class Text;
}

namespace velmora {

// The first dialog of the reward chain the lobby runs when it opens: the runs of other
// players that the own hero joined as a mercenary, one line each, and one button that claims
// them all. The claim's answer is the lobby's to follow; closing without claiming ends the
// chain for this opening of the lobby. The back key does nothing here.
//
// Template fields: "objContent", "txtButton", "btnClaim", "btnClose".
class ModalMercenaryReward : public platform::Component {
public:
    // The template of one line.
    static constexpr std::string_view kSlotTemplate = "wgMercenaryRewardSlot";

    // Makes one line per entry of the answer's "rewards", in order, and labels the button
    // "claim" when any entry earned a chest, else "ok".
    void SetData(platform::Json json);
    // The button: claims the rewards and closes.
    void OnClickClaim();
    // Closes without claiming.
    void OnClickClose();

    void Bind(platform::Binder& b) override;
    std::string_view TypeName() const override { return "ModalMercenaryReward"; }

    platform::Ref<platform::GameObject> objContent;
    platform::Ref<platform::Text> txtButton;
    bool bChest = false;
    platform::Ref<platform::Button> btnClaim;
    platform::Ref<platform::Button> btnClose;

protected:
    void Awake() override;
};

} // namespace velmora
