#pragma once

#include "foundation/Common.h"
#include "platform/Component.h"
#include "platform/Ref.h"

#include <string>

namespace velmora::platform {
class Image;
class Text;
struct Sprite;
}

namespace velmora {

// The chest icon shown wherever chests are listed (battle loot and results, reward dialogs,
// the shop): a picture chosen by chest grade or by chest item code, on the Image of its own
// object, and a count label "X<n>" shown from two chests up.
//
// Template fields: "txtCnt" (ref), "mChestGrade" (wood..platinum), "mChestCode" (a chest
// code by name or number), "bChestCodeForce", "mCnt".
class wgChest : public platform::Component {
public:
    // Draws the equipment-atlas icon of the code and remembers that a code is set, so the
    // grade picture is no longer used when the widget starts; then sets and redraws the count.
    void SetChestSprite(Common::CHEST_CODE chestCode, int nCnt);
    // Draws the chest picture of the grade; then sets and redraws the count. Leaves bChestCode.
    void SetChestSprite(Common::CHEST_GRADE chestGrade, int nCnt);
    // Sets the count and redraws the label.
    void SetCount(int nCnt);
    // One chest more, and the label redrawn.
    void AddCount();
    // Hides the label below 2; otherwise shows "X" followed by the count.
    void CheckCnt();

    // The label text for a count, empty when no label is shown (below 2).
    static std::string CountLabel(int nCnt);

    void Bind(platform::Binder& b) override;
    std::string_view TypeName() const override { return "wgChest"; }

    Common::CHEST_GRADE mChestGrade = Common::CHEST_GRADE::wood;
    Common::CHEST_CODE mChestCode = Common::CHEST_CODE::chest_wood_1;
    platform::Ref<platform::Text> txtCnt;
    bool bChestCode = false;
    bool bChestCodeForce = false;
    int mCnt = 1;

protected:
    // Draws by grade unless a code was set before, then by code when the template forces it.
    void Start() override;

private:
    // Puts the sprite on the widget's own Image; a sprite that cannot be found hides the
    // picture rather than drawing an empty rectangle.
    void ShowSprite(const platform::Sprite* sprite);
};

} // namespace velmora
