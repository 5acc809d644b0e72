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

// The second dialog of the reward chain: the items the mercenary chests gave, one cell each
// from the lobby's pool. Its OK button and the back key ask for the dungeon rewards, the next
// step of the chain, and close it.
//
// Template fields: "objContent", "btnOk".
class ModalMercenaryRewardItem : public platform::Component {
public:
    // One cell per record of the claim answer's "items", in order; a tap shows the item.
    void SetInfo(platform::Json json);
    // Gives the cells back, asks for the dungeon rewards and closes.
    void OnClickOk();
    // A cell was tapped: the button sound and the item's dialog, information only.
    void OnClickItem(const platform::Json& itemInfo);

    void Bind(platform::Binder& b) override;
    std::string_view TypeName() const override { return "ModalMercenaryRewardItem"; }

    platform::Ref<platform::GameObject> objContent;
    platform::Ref<platform::Button> btnOk;

protected:
    void Awake() override;
    // The back key, as the OK button.
    void Update() override;

private:
    void ClearContent();
};

} // namespace velmora
