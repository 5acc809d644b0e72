#pragma once

#include "foundation/Subscriptions.h"
#include "platform/Component.h"
#include "platform/Json.h"
#include "platform/Ref.h"

#include <string>
#include <string_view>

namespace velmora::platform {
class GameObject;
}

namespace velmora {

// The last dialog of the reward chain: the chests of the weekly dungeon league, one icon per
// chest (not grouped), and the open button that claims them. A true claim answer turns the
// chests into the items they gave, cells from the lobby's pool, and swaps the open button for
// the one that closes; a false one leaves the chests and the open button for another try.
// The back key does nothing here.
//
// Template fields: "objContent", "objOpenChest", "objClaim".
class ModalDungeonReward : public platform::Component {
public:
    // The claim's path.
    static constexpr std::string_view kClaimPath = "/battle/claimDungeonRewards";

    // Keeps the "/battle/getDungeonRewards" answer and shows one chest icon per chest code of
    // the "items" of its "rewards", in order. A code without a chest row shows nothing.
    void SetClearData(platform::Json clearData);
    // The open button: claims the chests, unless a claim is still waiting for its answer.
    void OnClickOpen();
    // The claim's answer.
    void OnClaimRewards(const std::string& cmd, const platform::Json& json);
    // The closing button: gives the cells back and closes.
    void OnClickOk();
    // A cell was tapped: the button sound and the item's dialog, information only.
    void OnClickItem(const platform::Json& itemInfo);

    void Bind(platform::Binder& b) override;
    std::string_view TypeName() const override { return "ModalDungeonReward"; }

    platform::Ref<platform::GameObject> objContent;
    platform::Ref<platform::GameObject> objOpenChest;
    platform::Ref<platform::GameObject> objClaim;
    platform::Json mClearData;

protected:
    void Awake() override;
    // Listens to the claim's answer from the first frame on.
    void Start() override;
    void OnDestroy() override;

private:
    void ClearContent();

    Subscriptions mSubscriptions;
};

} // namespace velmora
