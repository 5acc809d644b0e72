#pragma once

#include "foundation/Subscriptions.h"
#include "platform/Component.h"
#include "platform/Json.h"
#include "platform/Ref.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace velmora::platform {
class Button;
class GameObject;
class ObjectPool;
class Text;
}

namespace velmora {

// The clear-reward dialog of a field run, opened from the result panel with the stage finish
// answer: the experience gained, the chests and stones won, the open button that claims them
// and, once claimed or with nothing to claim, the town button back to the lobby (through the
// level-up dialog after a level-up).
//
// Item cells come from the lobby's pool and go back to it; chest icons are made from their
// template and destroyed.
//
// Template fields: "objContent", "objNoRewards", "objOpenChest", "objClaim", "txtExp",
// "btnTown".
class ModalFieldClearReward : public platform::Component {
public:
    // Keeps the stage finish answer and draws it.
    void SetClearData(platform::Json clearData);
    // Draws the experience and the unclaimed chests and stones, and offers the open or the
    // town button.
    void Refresh();
    // The open button: claims the run's rewards.
    void OnClickOpen();
    // The wallet's zero-transfer outcome claims as well.
    void OnScatterZero(const std::string& cmd, const platform::Json& json);
    // A true claim answer replaces the content with what the claim gave; a false one changes
    // nothing, so the open button stays for another try.
    void OnClaimRewards(const std::string& cmd, const platform::Json& json);
    // A cell was tapped: the item's dialog.
    void OnClickItem(const platform::Json& itemInfo);
    // The town button: the level-up dialog after a level-up, else the lobby at normal speed.
    void OnClickTown();

    // The item record a stone is shown with: its code, its grade, the stone group, one unit.
    static platform::Json StoneRecord(int stoneCode);

    void Bind(platform::Binder& b) override;
    std::string_view TypeName() const override { return "ModalFieldClearReward"; }

    platform::Ref<platform::GameObject> objContent;
    platform::Ref<platform::GameObject> objNoRewards;
    platform::Ref<platform::GameObject> objOpenChest;
    platform::Ref<platform::GameObject> objClaim;
    platform::Ref<platform::Text> txtExp;
    platform::Json mClearData;
    int32_t mState = 0;
    platform::Ref<platform::Button> btnTown;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // Puts an item cell for the record under the content; clickable cells open the item dialog.
    void AddItemCell(const platform::Json& itemInfo, bool clickable);
    // Puts a chest icon for a chest code under the content; a code without a chest row is
    // logged and shows nothing.
    void AddChestIcon(int chestCode);
    // Returns the pool's cells to the pool and destroys every other child of the content.
    void ClearContent();

    Subscriptions mSubscriptions;
};

} // namespace velmora
