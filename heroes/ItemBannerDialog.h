#pragma once

#include "foundation/Common.h"
#include "heroes/ItemDialog.h"
#include "platform/Ref.h"

#include <functional>

namespace velmora::platform {
class Binder;
class GameObject;
class Image;
class Text;
}

namespace velmora {

// What the item dialog and the pet dialog share: the banner that celebrates the outcome of an
// upgrade or a purchase (its back, its turning light and its text), the skip button of the
// purchase mode and the two callbacks of that mode.
class ItemBannerDialog : public ItemDialog {
public:
    // No arguments, no result.
    using ActionCallback = std::function<void()>;

    // Seconds of one full turn of the light.
    static constexpr float kLightTurnSeconds = 10;

    // OK, close and the back key: closes the dialog, then runs the click callback if any.
    void OnClickClose() override;
    // The skip button: closes the dialog, then runs the skip callback if any.
    void OnSkipClose();

    // The result with the back-only flag: the grade chooses it instead (4 and 5 bigWin, 3
    // win, any other none).
    static Common::ENCHANT_RESULT BannerResult(Common::ENCHANT_RESULT itemResult, bool bBackOnlyEffect, int grade);

    platform::Ref<platform::Image> imgEffectBack;
    platform::Ref<platform::Image> imgEffect;
    platform::Ref<platform::Text> txtEffect;
    platform::Ref<platform::GameObject> objSkip;
    ActionCallback mClickCB;
    ActionCallback mSkipCB;

protected:
    void BindBanner(platform::Binder& b);
    // Wires the skip button.
    void Awake() override;

    // The information mode's banner: none empties and hides it; win and bigWin show their
    // text with "!!" and the turning light, fail and bigFail their text alone; each of these
    // four shows its back and colours the text, whose showing the back-only flag holds off.
    void ShowResultBanner(Common::ENCHANT_RESULT itemResult, bool bBackOnlyEffect, int grade);
    // The purchase banner of an item: grades 2 to 5 show "grade_" and the grade with "!!",
    // the light and the back; any other grade hides the banner.
    void ShowPurchaseBanner(int grade);

private:
    void HideBanner();
    void TurnLight();
};

} // namespace velmora
