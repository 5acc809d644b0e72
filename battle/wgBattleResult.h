#pragma once

#include "platform/Component.h"
#include "platform/Json.h"
#include "platform/Ref.h"

#include <string_view>

namespace velmora::platform {
class Button;
class GameObject;
}

namespace velmora {

// The field-clear result panel: one row per party hero with its tallies, rank and chests, and
// the button that leads on to the clear-reward dialog with the same stage finish answer.
//
// Template fields: "traPanelResultSlot" (where the rows go), "btnGoReward".
class wgBattleResult : public platform::Component {
public:
    // Keeps the stage finish answer, shows the panel and adds one row per party slot.
    void SetResultInfo(const platform::Json& clearData);
    // Hides the panel and opens the clear-reward dialog with the kept answer.
    void OnClickGoReward();

    void Bind(platform::Binder& b) override;
    std::string_view TypeName() const override { return "wgBattleResult"; }

    platform::Ref<platform::GameObject> traPanelResultSlot;
    platform::Json mClearData;
    platform::Ref<platform::Button> btnGoReward;

protected:
    void Awake() override;
};

} // namespace velmora
