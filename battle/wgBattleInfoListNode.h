#pragma once

#include "foundation/Common.h"
#include "platform/Component.h"
#include "platform/Json.h"
#include "platform/Ref.h"
#include "platform/Sequence.h"

#include <vector>

namespace velmora::platform {
class Image;
class Text;
}

namespace velmora {

// One row of a battle HUD list: who the combatant is, its HP as text and as a gauge that
// slides to each new value, and one icon per status effect it carries. Hero rows and monster
// rows share it; the row only displays what the fight tells it.
//
// Template fields: "imgBack", "imgClass" (hero rows), "imgProfile" (monster rows), "txtLv",
// "txtName", "txtHp", "mHero" (hero rows: the figure), "imgFitness" (the gauge), "imgEffectIcon" (icon slots, in order).
class ObjHero;

class wgBattleInfoListNode : public platform::Component {
public:
    // Fills a hero row from a party entry ("classCode", "level", "name", "abilities"."1").
    void SetHeroInfo(const platform::Json& partyInfo);
    // Fills a monster row from a fight's monster entry ("code", "info"."level").
    void SetMonsterInfo(const platform::Json& monsterInfo);
    // Writes "cur/max" with separators and slides the gauge to cur / max (empty for max 0).
    void SetGuage(float fCurHp, float fMaxHp);
    // Slides the gauge to the fraction, limited to 0..1.
    void SetGuage(float fPercent);
    void InitGuage(float fPercent);
    // Hides every icon slot.
    void InitEffectIcon();
    // Shows the effect's icon in the first free slot: its index, or -1 when none is free.
    int AddEffectIcon(Common::BATTLE_EFFECT battleEffect);
    // Hides slot nIdx; an index outside the row does nothing.
    void RemoveEffectIcon(int nIdx);

    void Bind(platform::Binder& b) override;
    std::string_view TypeName() const override { return "wgBattleInfoListNode"; }

    platform::Ref<platform::Image> imgBack;
    platform::Ref<platform::Image> imgClass;
    platform::Ref<ObjHero> mHero;
    platform::Ref<platform::Image> imgProfile;
    platform::Ref<platform::Text> txtLv;
    platform::Ref<platform::Text> txtName;
    platform::Ref<platform::Text> txtHp;
    platform::Ref<platform::Image> imgFitness;
    std::vector<platform::Ref<platform::Image>> imgEffectIcon;

    float mWidth = 0;
    float mCurWidth = 0;
    float mPercent = 1;
    float mMoveTime = 0.5f;

protected:
    // The gauge's full width is the one the template gives it.
    void Awake() override;

private:
    platform::Sequence MoveGauge();
    void SetGaugeWidth(float width, float height);

    platform::SequenceHandle mGaugeMove;
};

} // namespace velmora
