#pragma once

#include "foundation/Common.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Sequence.h"

#include <vector>

namespace velmora::platform {
class GameObject;
class Image;
}

namespace velmora {

// The number or label that floats up over one combatant in a fight: damage, healing or a
// poison tick drawn in digit sprites of its kind (with the critical or block label for those
// two), or a label alone (miss, counter-attack, double attack). It keeps no battle state: it
// shows what it is given and hides its panel again when the pop-up has played out.
//
// Template fields: "objPanel" (the panel that moves and fades; its parent is the anchor over
// the combatant), "objDamage" (the digit group), "imgDamageNum" (digit images, most
// significant first), "imgStateFont" (labels: critical, block, miss, counter, double).
class wgDamage : public platform::Component {
public:
    // Hides every label and digit image.
    void Init();
    // Starts a label-only pop-up for the side's combatant.
    void SetState(Common::DAMAGE_STATE damageState, Common::eTeamType eTeamType);
    // Starts a number pop-up of the kind; a number longer than the template's digit images
    // shows its leading digits.
    void SetState(Common::DAMAGE_EFFECT_NUM damageEffectNum, int nDamage, Common::eTeamType eTeamType);

    void Bind(platform::Binder& b) override;
    std::string_view TypeName() const override { return "wgDamage"; }

    platform::Ref<platform::GameObject> objPanel;
    platform::Ref<platform::GameObject> objDamage;
    std::vector<platform::Ref<platform::Image>> imgDamageNum;
    std::vector<platform::Ref<platform::Image>> imgStateFont;

    Common::DAMAGE_EFFECT_NUM mDamageEffectNum = Common::DAMAGE_EFFECT_NUM::hit;
    Common::DAMAGE_STATE mDamageState = Common::DAMAGE_STATE::miss;
    Common::eTeamType mTeamType = Common::eTeamType::TT_HERO;

private:
    platform::Sequence PlayDamage();
    platform::Sequence PlayDamageState();

    // Every pop-up starts hidden on the anchor with only its own label (-1: none) switched on.
    void BeginPopUp(Common::eTeamType eTeamType, int label);
    // Hides the panel and puts it back on its anchor.
    void ResetPanel();
    void HideStateFonts();
    void ShowStateFont(int index);
    // Shows the panel, with or without its digits; null when the template has no panel.
    platform::GameObject* ShowPanel(bool withDigits);
    void FadeOutPanel();
    // Heroes' pop-ups drift one way, everyone else's the other.
    float Direction() const { return mTeamType == Common::eTeamType::TT_HERO ? -1.0f : 1.0f; }
};

} // namespace velmora
