#pragma once

#include "battle/BattleView.h"
#include "platform/Ref.h"

#include <map>

namespace velmora::platform {
class GameObject;
}

namespace velmora {

class ObjFX;
class ObjSkill;
class wgBattleField;
class wgBattleInfoListNode;
class wgDamage;

// What a fight shows on the battle stage: each call of the engine played on the scene parts
// the engine holds for the side and slot (its figure, skill figure, damage number, HUD row
// and effect anchor) or on a hit spark. A part the scene lacks shows nothing; no call draws
// from the fight's random numbers, so a fight on the stage replays one without a screen.
//
// Reference lengths are multiplied by Common::mScreenRatio; moves ease with "easeOutSine".
class BattleStageView : public BattleView {
public:
    // How high status figures float above a slot's effect anchor: a fixed height over a hero,
    // the monster's design "size" in units over a monster (reference lengths).
    static constexpr float kHeroEffectHeight = 220;
    static constexpr float kMonsterEffectUnit = 110;

    // The engine whose scene parts show the fight; null shows nothing.
    void SetField(wgBattleField* field);

    void SetUpSlot(eTeamType team, int slot, int curHp, int maxHp) override;
    platform::Vec3 ActorPosition(eTeamType team, int slot) override;

    void ShowDamage(eTeamType team, int slot, Common::DAMAGE_EFFECT_NUM style, int amount) override;
    void ShowState(eTeamType team, int slot, Common::DAMAGE_STATE state) override;
    void SetGauge(eTeamType team, int slot, int curHp, int maxHp) override;
    int AddEffectFigure(eTeamType team, int slot, Common::BATTLE_EFFECT effect) override;
    int AddEffectIcon(eTeamType team, int slot, Common::BATTLE_EFFECT effect) override;
    void DestroyEffectFigure(eTeamType team, int slot, int figure) override;
    void RemoveEffectIcon(eTeamType team, int slot, int icon) override;
    void ClearEffectFigures(eTeamType team, int slot) override;
    void FadeOut(eTeamType team, int slot, float seconds) override;
    void FadeIn(eTeamType team, int slot, float seconds) override;

    void HideActionFigures() override;
    void PlayAnimation(eTeamType team, int slot, Common::HERO_ANIMATION animation, bool loop) override;
    void AddAnimation(eTeamType team, int slot, Common::HERO_ANIMATION animation, bool loop) override;
    void Approach(eTeamType team, int slot, eTeamType targetTeam, int targetSlot, float offsetX, float seconds) override;
    void MoveBy(eTeamType team, int slot, float dx, float seconds, float delay) override;
    void MoveHome(eTeamType team, int slot, platform::Vec3 home, float seconds) override;
    void Shake(eTeamType team, int slot, float dx, float seconds, float delay) override;
    void PlaySkill(eTeamType team, int actor, int skillCode, int direction, float delay) override;
    void PlaceHitEffect(int fx, platform::Vec3 position) override;
    void SetHitEffect(int fx, Common::FX_CODE code, bool flip) override;
    void ShowHitEffect(int fx) override;
    void PlaySound(GameSoundManager::GameSound sound) override;

    // Status figures standing now (those destroyed by their slot's death or a new fight gone).
    int EffectFigureCount() const;

private:
    // A status figure with the slot it floats over.
    struct EffectFigure {
        eTeamType team = eTeamType::TT_HERO;
        int slot = 0;
        platform::Ref<platform::GameObject> object;
    };

    // The scene parts of a side's slot; null when the scene has none there.
    platform::GameObject* Actor(eTeamType team, int slot) const;
    wgDamage* Damage(eTeamType team, int slot) const;
    ObjSkill* Skill(eTeamType team, int actor) const;
    wgBattleInfoListNode* Row(eTeamType team, int slot) const;
    platform::GameObject* EffectAnchor(eTeamType team, int slot) const;
    ObjFX* Spark(int fx) const;
    // Plays the animation on the slot's hero or monster figure now, or queues it.
    void Animate(eTeamType team, int slot, Common::HERO_ANIMATION animation, bool loop, bool queued);
    // Reference height of a slot's status figures above its anchor.
    float EffectHeight(eTeamType team, int slot) const;
    // Destroys the slot's status figures and forgets them.
    void DropEffectFigures(eTeamType team, int slot);

    platform::Ref<wgBattleField> mField;
    std::map<int, EffectFigure> mEffectFigures; // by handle
    int mNextFigure = 0;
};

} // namespace velmora
