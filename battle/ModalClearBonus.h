#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

#include <cstdint>
#include <functional>
#include <string_view>

namespace velmora::platform {
class Button;
class Image;
class Text;
}

namespace velmora {

// The first-clear dialog of a field run: the field's name, picture and difficulty and the
// crystals the first clear earns, over a glow of three frames that loops while it is open.
// Its button, or the back key, runs the scene's callback (the result panel) and closes it.
//
// Template fields: "imgBackEffect", "txtMapName", "imgMap", "imgDifficulty",
// "txtRewardCrystal", "btnClaim".
class ModalClearBonus : public platform::Component {
public:
    // A callback with no arguments and no result.
    using ActionCallback = std::function<void()>;

    // Names and draws the run's field, writes the crystal reward and keeps the callback.
    void SetInfo(int nRewardCrystal, ActionCallback clickCB);
    // The button: runs the callback when there is one, then closes the dialog.
    void OnClickClaim();
    // Advances the glow one frame, from the last frame back to the first.
    void NextAnimation();

    void Bind(platform::Binder& b) override;
    std::string_view TypeName() const override { return "ModalClearBonus"; }

    platform::Ref<platform::Image> imgBackEffect;
    platform::Ref<platform::Text> txtMapName;
    platform::Ref<platform::Image> imgMap;
    platform::Ref<platform::Image> imgDifficulty;
    platform::Ref<platform::Text> txtRewardCrystal;
    int32_t mAnimationIndex = 0;
    int32_t mAnimationStartIndex = 0;
    int32_t mAnimationLength = 3;
    int32_t mFrame = 0;
    int32_t mFrameSkip = 5;
    ActionCallback mClickCB;
    platform::Ref<platform::Button> btnClaim;

protected:
    void Awake() override;
    // The back key acts as the button; the glow changes every sixth frame.
    void Update() override;

private:
    bool mClosing = false;
};

} // namespace velmora
