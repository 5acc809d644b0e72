#pragma once

#include "foundation/Common.h"
#include "foundation/GameSoundManager.h"
#include "platform/Math.h"

#include <functional>
#include <string>

namespace velmora::platform {
class Transform;
}

namespace velmora {

// What the battle engine shows and plays, as calls in the order the fight makes them. The
// engine (wgBattleField) computes the fight and touches no figure, widget, tween or sound
// itself: the battle stage implements this interface over its figures, and a fight without
// a screen (tests, benchmarks) runs on this base class, whose calls do nothing.
//
// Combatants are named by side and slot. Distances are reference lengths: the stage
// multiplies them by Common::mScreenRatio. Every move eases with "easeOutSine". Times are
// seconds of scaled game time.
class BattleView {
public:
    using eTeamType = Common::eTeamType;

    // The dialog the engine opens when the party (or the player's own hero) has fallen.
    struct DefeatDialog {
        enum class Kind {
            Party,   // field run: the whole party fell
            OwnHero, // field run: the player's own hero fell while others fight on
            Dungeon, // dungeon run: the party or the own hero fell
        };
        Kind kind = Kind::Party;
        platform::Transform* parent = nullptr; // the engine's object: the dialog opens under its root
        // Localisation terms of the title, the text and the two buttons.
        std::string title;
        std::string text;
        std::string okLabel;
        std::string crystalLabel;
        int needCP = 0;                       // the crystal price
        std::function<void()> onGiveup;       // OK: give up
        std::function<void()> onResurrection; // the crystal button, once the player can pay
    };

    virtual ~BattleView() = default;

    // ---- Set-up of a fight ----

    // The slot takes part in the next fight: its leftover effect figures go, its damage
    // number is reset, its skill figure is hidden and its HUD row shows the hit points and
    // no effect icons.
    virtual void SetUpSlot(eTeamType team, int slot, int curHp, int maxHp);
    // Where the slot's figure stands as the fight starts: its home for the moves.
    virtual platform::Vec3 ActorPosition(eTeamType team, int slot);

    // ---- A combatant's state ----

    // A floating number over the combatant: damage, healing or poison, by style.
    virtual void ShowDamage(eTeamType team, int slot, Common::DAMAGE_EFFECT_NUM style, int amount);
    // A label over the combatant: miss, counter-attack or double attack.
    virtual void ShowState(eTeamType team, int slot, Common::DAMAGE_STATE state);
    // The HUD gauge of the combatant.
    virtual void SetGauge(eTeamType team, int slot, int curHp, int maxHp);
    // A looping status figure above the combatant; the handle to destroy it by, or -1.
    virtual int AddEffectFigure(eTeamType team, int slot, Common::BATTLE_EFFECT effect);
    // The effect's icon in the combatant's HUD row; its index, or -1 when the row is full.
    virtual int AddEffectIcon(eTeamType team, int slot, Common::BATTLE_EFFECT effect);
    // The status figure of a handle from AddEffectFigure goes.
    virtual void DestroyEffectFigure(eTeamType team, int slot, int figure);
    // The icon of an index from AddEffectIcon goes.
    virtual void RemoveEffectIcon(eTeamType team, int slot, int icon);
    // Every status figure above the combatant goes (it died).
    virtual void ClearEffectFigures(eTeamType team, int slot);
    // The combatant's figure fades out (death) or in (resurrection).
    virtual void FadeOut(eTeamType team, int slot, float seconds);
    virtual void FadeIn(eTeamType team, int slot, float seconds);

    // ---- Actions ----

    // Before each action: every skill figure and every hit spark is hidden.
    virtual void HideActionFigures();
    // Plays an animation of the combatant's figure now, or queues it after the current one.
    virtual void PlayAnimation(eTeamType team, int slot, Common::HERO_ANIMATION animation, bool loop);
    virtual void AddAnimation(eTeamType team, int slot, Common::HERO_ANIMATION animation, bool loop);
    // A melee approach: the figure moves to the target figure's position, offsetX beside it.
    virtual void Approach(eTeamType team, int slot, eTeamType targetTeam, int targetSlot, float offsetX, float seconds);
    // The figure moves by dx along x after the delay (a step forward, a dodge).
    virtual void MoveBy(eTeamType team, int slot, float dx, float seconds, float delay);
    // The figure moves back to its home.
    virtual void MoveHome(eTeamType team, int slot, platform::Vec3 home, float seconds);
    // The figure shakes by dx along x after the delay.
    virtual void Shake(eTeamType team, int slot, float dx, float seconds, float delay);
    // The skill figure `actor` of a side (0 .. 3; 3 also plays the area animations) plays
    // the skill's animation facing `direction` (+1 or -1) after the delay.
    virtual void PlaySkill(eTeamType team, int actor, int skillCode, int direction, float delay);
    // Hit spark `fx` (0 .. 3): placed, given its kind (mirrored or not), shown.
    virtual void PlaceHitEffect(int fx, platform::Vec3 position);
    virtual void SetHitEffect(int fx, Common::FX_CODE code, bool flip);
    virtual void ShowHitEffect(int fx);
    // A sound effect of the fight.
    virtual void PlaySound(GameSoundManager::GameSound sound);

    // ---- Dialogs ----

    // The defeat dialog. By default the warning dialog of PopupManager::AddModalWarning with
    // the dialog's translated terms, its price and no close button.
    virtual void OpenDefeatDialog(const DefeatDialog& dialog);
    // The server refused the resurrection of the open defeat dialog. By default the info
    // dialog of PopupManager::AddModalInfo with the text; its OK calls onOK.
    virtual void OpenResurrectionRefused(platform::Transform* parent, const std::string& text, std::function<void()> onOK);
};

} // namespace velmora
