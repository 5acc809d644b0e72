#pragma once

#include "battle/BattleActionMachine.h"
#include "battle/BattleRandom.h"
#include "battle/BattleView.h"
#include "foundation/Common.h"
#include "foundation/Subscriptions.h"
#include "platform/Component.h"
#include "platform/Json.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Sequence.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::platform {
class GameObject;
class Image;
}

namespace velmora {

class ObjFX;
class ObjHero;
class ObjMonster;
class ObjSkill;
class wgBattleHeroInfoList;
class wgBattleMonsterInfoList;
class wgDamage;

// The battle engine: every fight of a field run or a dungeon floor is computed here, on the
// phone. InitSetting builds the two teams from the store's run (party, battle tally, shrine
// buff, monsters), SetTurn draws the turn order and starts the fight, and the fight runs
// action by action until one side is gone, writing each hero's hit points, state and
// damage, tank and heal tallies into the store as it goes, then calls the end callback. A
// fallen party gets the defeat dialog, and a resurrection granted by the server lets the
// fight go on.
//
// The engine shows nothing itself: what a fight shows and plays goes to a BattleView, by
// side and slot. Every random draw comes from one BattleRandom, so a seeded fight replays
// exactly. The fight itself is a BattleActionMachine that hands its waits back; the battle
// scene runs it as a timed sequence (StartTurn), a test or benchmark pumps it with NextStep.
//
// Combatants are value records: reading one yields a copy, and a change counts once the copy
// is stored back at its side and slot. Only the skill and effect lists inside a record are
// shared by all its copies.
class wgBattleField : public platform::Component {
public:
    using eTeamType = Common::eTeamType;
    using BattleEndCallback = std::function<void()>;
    using Step = BattleActionMachine::Step;

    // Slots of a side: the stage has four places, four skill figures and four hit sparks.
    static constexpr int kMaxSlots = 4;
    // The skill animation of a resurrection.
    static constexpr int kResurrectionSkill = 70023;
    // How often the scene looks again while the defeat dialog waits for the player (seconds).
    static constexpr float kDecisionCheck = 0.1f;

    // One ability row of a skill: an ability code, a number, plus or multi, turns (0 none).
    struct stSkillAbility {
        int ability = 0;
        double value = 0;
        int type = 0;
        int duration = 0;
    };

    // A usable active skill.
    struct stSkill {
        int code = 0;
        int level = 0;
        double rate = 0;      // chance in percent to be tried when ready ("prob")
        platform::Json skillInfo; // the skill's design row at that level
        int coolTime = 0;     // turns until it may be tried again; 0 = ready
        // What the fight reads of the row, taken once at set-up.
        Common::SKILL_TARGET target = Common::SKILL_TARGET::otherteam_one;
        int cooltime = 0; // "cooltime"
        std::array<stSkillAbility, 4> abilities {};
    };

    // A status effect, buff or debuff on a combatant.
    struct stEffect {
        Common::BATTLE_EFFECT battleEffect = Common::BATTLE_EFFECT::stun;
        int ability = 0; // Common::ABILITY_CODE a buff or debuff changes; 0 for a status
        int type = 0;    // Common::ABILITY_TYPE: plus 1 adds value, multi 2 scales by value %
        double value = 0;
        eTeamType fromTeam = eTeamType::TT_HERO; // who caused it
        int fromSlot = 0;
        eTeamType toTeam = eTeamType::TT_HERO; // who carries it
        int toSlot = 0;
        int turn = 0;            // turns left
        int objBattleEffect = -1; // the view's handle of its status figure; -1 for none
        int nEffectIconIdx = -1;  // its icon in the HUD row; -1 for none
    };

    // One entry of the turn order; the key is a random number drawn when the entry is made.
    struct stTurn {
        eTeamType eTeam = eTeamType::TT_HERO;
        int nIdx = 0;
        double fDex = 0; // the sort key
        bool operator==(const stTurn&) const = default;
    };

    // The starting abilities by code (1 .. 70; 0 unused), read once when a record is built.
    using AbilityTable = std::array<double, static_cast<size_t>(Common::ABILITY_CODE::MAX) + 1>;

    // A combatant. Its figure, widgets and HUD row belong to the view, which knows them by
    // side and slot.
    struct stCharacter {
        wgBattleField* mParent = nullptr;
        eTeamType eTeam = eTeamType::TT_HERO;
        int nIdx = 0;  // slot 0 .. 3; hero slot 0 is the player's own hero
        int nCode = 0; // hero: class code; monster: monster code
        float fTargetRate = 1; // weight of being picked as a single enemy target
        bool bAlive = false;
        int nLevel = 0;
        int nMaxHp = 0;
        int nCurHp = 0;

        // Stats, recomputed by ResetAbility from the starting abilities and the buffs.
        double fDex = 0;
        double fMaxPATK = 0;
        double fMinPATK = 0;
        double fPDEF = 0;
        double fMaxMATK = 0;
        double fMinMATK = 0;
        double fMDEF = 0;
        double fCRI = 0;
        double fAVD = 0;
        double fHIT = 0;
        double fBLK = 0;
        double fCRI_DMG = 0;
        double fHitPoison = 0;
        double fHitConfuse = 0;
        double fHitStun = 0;
        double fHitSilence = 0;
        double fHitTaunt = 0;
        double fPoisonRes = 0;
        double fConfuseRes = 0;
        double fStunRes = 0;
        double fSilenceRes = 0;
        double fTauntRes = 0;
        double fHPStolen = 0;
        double fDmgReflected = 0;
        double fDmgReduced = 0;
        double fPPenetration = 0;
        double fMPenetration = 0;
        double fCounterAttack = 0;
        double fDoubleAttack = 0;
        double fFireDmg = 0;
        double fWaterDmg = 0;
        double fAirDmg = 0;
        double fEarthDmg = 0;
        double fFireRes = 0;
        double fWaterRes = 0;
        double fAirRes = 0;
        double fEarthRes = 0;
        double fPRes = 0;
        double fMRes = 0;

        Common::ITEM_GROUP weaponGroup = Common::ITEM_GROUP::fighter_one_hand;
        bool bMelee = false;
        Common::DAMAGE_TYPE eDmgType = Common::DAMAGE_TYPE::physical;
        platform::Vec3 vecOriginalPos {}; // home of the figure, taken when the fight starts
        std::shared_ptr<std::vector<stSkill>> skills = std::make_shared<std::vector<stSkill>>();
        std::shared_ptr<std::vector<stEffect>> effects = std::make_shared<std::vector<stEffect>>();
        std::shared_ptr<const AbilityTable> abilities = std::make_shared<AbilityTable>();

        // Recomputes every stat from the starting abilities and the buffs and debuffs: all
        // plus effects first, then all multi effects, whatever their order in the list;
        // reflection, penetration, counter and double attack at most 75.
        void ResetAbility();
        // Whether any effect of that kind is on the combatant.
        bool HaveEffect(Common::BATTLE_EFFECT battleEffect) const;
        // Appends the effect; unless bMulty, first gives it a status figure and a HUD icon.
        // A bMulty effect shares the figure of the one added before it and keeps what it
        // carries (no figure, icon -1).
        void AddEffect(stEffect effect, bool bMulty);
        // Takes damage, shows it and reports the tallies: damage dealt by a hero attacker
        // (at most the hit points left), damage taken by a hero before defence. Calls Dead
        // when the hit points reach 0 (once).
        void GetDamage(double damage, double originDamage, eTeamType fromTeam, int fromSlot,
            Common::DAMAGE_EFFECT_NUM dmgEffect);
        // Heals by at most the missing hit points, shows it and reports a hero healer's
        // tally. Does nothing to a dead combatant.
        void GetHeal(double heal, eTeamType fromTeam, int fromSlot);
        // The gauge, and for a hero the store's hit points and state.
        void RefreshHP();
        // Counts down the effects (removing those that run out, with figure and icon) and
        // the skill cool-downs.
        void ProcessTurn();
        // Marks the combatant dead, notes it for the death step and clears its effects.
        void Dead();
        // Brings a hero back to full hit points; a dead one fades in and gets a turn again.
        void Resurrection();
        // The owning engine's view (one that shows nothing without an engine).
        BattleView& View() const;
    };

    // ---- Set-up and the fight ----

    // Builds both teams from the store's run for the next fight; the shrine buff is used up.
    // A fight still running is dropped.
    void InitSetting();
    // Stores the callback called when a fight ends (not after a give-up).
    void SetBattleEndCallback(BattleEndCallback BattleEndCB);
    // SetTurn.
    void BattleStart();
    // Draws the turn order of the living and starts the fight.
    void SetTurn();
    // The fight as the battle scene runs it: each wait in scaled game time, the defeat
    // dialog looked at every 0.1 s. SetTurn starts it unless a caller drives the fight.
    platform::Sequence StartTurn();
    // The targets of the combatant of `turn` for a kind of target (living ones, slot order).
    std::vector<stTurn> PickTarget(const stTurn& turn, Common::SKILL_TARGET targetType);
    // The end of a fight: after a give-up, back to the lobby at normal speed; otherwise the
    // end callback.
    void BattleEnd();
    // The monsters of the fight about to start: the dungeon floor's or the current area's
    // "params"."monsters"; an empty list when there are none or they are not a list.
    static platform::Json MonstersOfThisFight();

    // ---- Defeat and resurrection ----

    // The defeat dialog's OK: give up.
    void OnGiveup();
    // The crystal button: the whole party (field) or the floor again (dungeon).
    void OnResurrection();
    // The crystal button when only the own hero fell.
    void OnResurrectionJustMe();
    // The answer to "/battle/resurrection" and "/dungeon/resurrection".
    void OnResurrection(const std::string& cmd, const platform::Json& json);

    // ---- The stage's anchors ----

    // Saves the places of the monster slots' anchors (the parents of their skill figures).
    void InitMonsterEffectPos();
    // The figure of a slot: the hero figure on child `slot` of the engine's child "Hero", the
    // monster figure on child `slot` of "Monster"; null when the scene has none there.
    ObjHero* HeroFigure(int slot) const;
    ObjMonster* MonsterFigure(int slot) const;
    // The background of the fight: the dungeon's, or the field act's (field code / 10000 mod 100).
    void ShowBackground();

    // ---- Seams ----

    // The view the fight shows through; null for the base view, which shows nothing.
    void SetView(BattleView* view);
    BattleView& View() const { return mView ? *mView : sNoView; }
    // The source of every draw of the fight (system-seeded until replaced).
    void SetRandom(BattleRandom random) { mRandom = std::move(random); }
    BattleRandom& Random() { return mRandom; }

    // Who runs the fight once SetTurn has started it: the scene's frames (StartTurn, the
    // default) or a caller pumping NextStep.
    enum class Drive { Scene, Caller };
    void SetDrive(Drive drive) { mDrive = drive; }
    // Runs the fight to its next wait; Ended once it is over (the end callback has run).
    Step NextStep();
    // Whether a fight has been started and has not ended.
    bool IsFighting() const { return mActions.IsRunning(); }
    // Actions begun since the last SetTurn.
    int ActionCount() const { return mActionCount; }

    // ---- State ----

    std::array<std::vector<stCharacter>, 2> mObjects; // [0] heroes, [1] monsters, by slot
    std::vector<stCharacter> mDeadList; // the combatants that died in the current action
    std::vector<stTurn> mAtkTurn;      // the turn order; its head acts next
    BattleEndCallback mBattleEndCB;
    bool mAllDead = false;             // the party lost (defeat dialog open, or given up)
    bool mWaitForResurrection = false; // the defeat dialog waits for the player and the server
    bool mDecideToResurrection = false; // a resurrection was granted

    // The scene's parts of the fight: the background, the HUD rows of both sides, per slot the
    // anchor that status figures float above, and the hit sparks (one per target of an action,
    // the mirrored index for its follow-up strike).
    platform::Ref<platform::Image> imgBattleField;
    platform::Ref<wgBattleHeroInfoList> heroInfoList;
    platform::Ref<wgBattleMonsterInfoList> monsterInfoList;
    std::vector<platform::Ref<platform::GameObject>> traHeroBattleEffects;
    std::vector<platform::Ref<platform::GameObject>> traMonsterBattleEffects;
    std::vector<platform::Ref<ObjFX>> objFXs;
    // Per slot, the skill figure and the damage number; their parents are the slot's anchor.
    std::vector<platform::Ref<ObjSkill>> objHeroSkills;
    std::vector<platform::Ref<ObjSkill>> objMonsterSkills;
    std::vector<platform::Ref<wgDamage>> objHeroDamages;
    std::vector<platform::Ref<wgDamage>> objMonsterDamages;
    std::array<platform::Vec3, kMaxSlots> vecMonsterPos {};

    void Bind(platform::Binder& b) override;
    std::string_view TypeName() const override { return "wgBattleField"; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    // What the death step decided.
    enum class DeathOutcome { GoOn, End, Defeat };

    // The state of one run of the fight, kept across its waits: the sequence's own values
    // and those of the current action.
    struct ActionState {
        float fDistance = 120;
        int nDirection = 1;
        float fMoveTime = 0.2f;
        float fReturnTime = 0.2f;
        stTurn turn;
        stCharacter obj; // working copy of the actor
        Common::ATTACK_TYPE attackType = Common::ATTACK_TYPE::normal;
        stSkill curSkill;
        Common::SKILL_TARGET skillTarget = Common::SKILL_TARGET::otherteam_one;
        std::vector<stTurn> targets;
        // Per action (attack resolution).
        double hitPoisonOrigin = 0;
        double hitConfuseOrigin = 0;
        double hitStunOrigin = 0;
        double hitSilenceOrigin = 0;
        double hitTauntOrigin = 0;
        double originDmg = 0;
        Common::ABILITY_TYPE healType = Common::ABILITY_TYPE::plus;
        Common::DAMAGE_TYPE dmgType = Common::DAMAGE_TYPE::physical;
        Common::ELEMENTAL_TYPE elementType = Common::ELEMENTAL_TYPE::none;
        bool isHealing = false;
        int hpStolen = 0;
        int i = 0;
        stCharacter objTarget; // working copy of the current target
    };

    // The rolls of one strike that can be blocked and be critical.
    struct StrikeRolls {
        bool blocked = false;
        bool critical = false;
    };
    // A main hit's damage and the style it is shown in.
    struct MainHit {
        int damage = 0;
        Common::DAMAGE_EFFECT_NUM style = Common::DAMAGE_EFFECT_NUM::hit;
    };

    BattleActionMachine RunActions();

    // Set-up.
    stCharacter NewRecord(eTeamType team, int slot);
    void ArrangeMonsterAnchors(int monsters);
    void ArrangeHeroAnchors(int members);
    void AddHero(int slot, const platform::Json& member, const platform::Json& state, Common::FIELD_OBJECT_TYPE buff);
    void AddMonster(int slot, const platform::Json& entry);

    // Turn loop.
    // Highest key first; equal keys keep their order (also after a resurrection).
    void SortTurnOrder();
    void Requeue(const stTurn& turn);
    void ResetAllAbilities();
    void ChooseSkill(bool normalOnly);
    void ChooseTargets(bool confused, const stEffect* taunt);
    void Approach();
    void HealStolenHp();
    void ReturnHome();

    // Attack resolution and follow-ups; ResolveTarget answers whether a second strike follows.
    void BeginResolution();
    void PlayAreaAnimation();
    bool ResolveTarget();
    void InflictStatuses(bool blocked);
    MainHit MainHitDamage(StrikeRolls rolls);
    bool FollowUps(int finalDamage);
    void SecondStrike();
    void FollowUpStrike(stCharacter& striker, stCharacter& struck, float dodge);
    StrikeRolls RollBlockAndCritical(double blockChance, double criticalChance);
    void RollAttack(const stCharacter& attacker);
    void PresentStrike(int fx, const stCharacter& struck, StrikeRolls rolls);

    // Death and defeat.
    DeathOutcome DeathStep();
    void OpenDefeatDialog(bool ownHeroOnly);
    int ResurrectionPrice(Common::CRYSTAL_CODE code) const;

    // Records.
    bool HasRecord(eTeamType team, int slot) const;
    stCharacter Record(eTeamType team, int slot) const;
    stCharacter Record(const stTurn& turn) const { return Record(turn.eTeam, turn.nIdx); }
    void Store(const stCharacter& record);
    std::vector<stCharacter>& Side(eTeamType team) { return mObjects[static_cast<size_t>(team)]; }
    const std::vector<stCharacter>& Side(eTeamType team) const { return mObjects[static_cast<size_t>(team)]; }

    static inline BattleView sNoView;
    BattleView* mView = nullptr;
    BattleRandom mRandom;
    Drive mDrive = Drive::Scene;
    BattleActionMachine mActions;
    platform::SequenceHandle mTurnSequence;
    ActionState mAct;
    int mActionCount = 0;
    bool mEndPending = false;           // the fight ended: BattleEnd once the routine has returned
    bool mResurrectionPending = false;  // the defeat dialog asked the server for a resurrection
    Subscriptions mSubscriptions;
};

} // namespace velmora
