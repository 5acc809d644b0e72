#pragma once

#include "platform/Component.h"
#include "platform/Json.h"
#include "platform/Ref.h"

#include <string>
#include <string_view>
#include <vector>

namespace velmora::platform {
class Button;
class Image;
class Text;
}

namespace velmora {

class ObjHero;
class wgHeroStat;

// The hero's level-up, shown at the end of a field run over the battle scene: the new level,
// the hero with its stats, the base-stat gains of the level and a background that cycles through three
// images, counted in frames so that it keeps its pace at any battle speed. Claiming is the
// only way out: it closes the dialog, puts the time scale back to 1 and returns to the lobby.
// It draws itself from the stored hero when it is created; it has no set-up call.
class ModalLevelup : public platform::Component {
public:
    // The base-stat columns of the class table, in the order of txtStatup.
    static constexpr std::string_view kStatColumns[] = { "hp", "str", "int", "dex", "luk" };

    platform::Ref<platform::Image> imgBackEffect;
    platform::Ref<platform::Text> txtLv;
    platform::Ref<platform::Text> txtCP;
    platform::Ref<ObjHero> objHero;
    // The hero's stat rows; each row's stat is set in the template.
    std::vector<platform::Ref<wgHeroStat>> mHerostat;
    // The gains of the five columns: "+" and the gain, or empty for none.
    std::vector<platform::Ref<platform::Text>> txtStatup;
    int mAnimationIndex = 0;
    int mAnimationStartIndex = 0;
    int mAnimationLength = 3;
    int mFrame = 0;
    int mFrameSkip = 5;

    // The claim button.
    platform::Ref<platform::Button> btnClaim;

    // Closes the dialog, sets the time scale to 1 and returns to the lobby.
    void OnClickClaim();
    // Shows the image of the current animation index.
    void RenderFX();
    // Advances the cycle by one image and shows it, leaving the frame count alone.
    void NextAnimation();

    // The gain texts of a level: "+" and cur - prev for each column where prev is below cur,
    // else empty; all empty when either row is missing (not an object).
    static std::vector<std::string> GainTexts(const platform::Json& prev, const platform::Json& cur);

    // Template fields: the members above by their names.
    void Bind(platform::Binder& b) override;
    std::string_view TypeName() const override { return "ModalLevelup"; }

protected:
    // Wires the claim button.
    void Awake() override;
    // Draws the stored hero.
    void OnEnable() override;
    // The frame-counted animation.
    void Update() override;

private:
    void Draw();
};

} // namespace velmora
