// Attack resolution: the damage roll, a skill's ability rows, the hit, block and critical
// rolls, statuses, the damage itself, and the follow-ups of a normal hit (stolen hit points,
// reflection, counter-attack, second strike).

#include "battle/BattleRules.h"
#include "battle/wgBattleField.h"
#include "platform/Log.h"

#include <cmath>
#include <limits>

namespace velmora {

using ABILITY_CODE = Common::ABILITY_CODE;
using ABILITY_TYPE = Common::ABILITY_TYPE;
using ATTACK_TYPE = Common::ATTACK_TYPE;
using BATTLE_EFFECT = Common::BATTLE_EFFECT;
using DAMAGE_EFFECT_NUM = Common::DAMAGE_EFFECT_NUM;
using DAMAGE_TYPE = Common::DAMAGE_TYPE;
using ELEMENTAL_TYPE = Common::ELEMENTAL_TYPE;
using HERO_ANIMATION = Common::HERO_ANIMATION;
using SKILL_TARGET = Common::SKILL_TARGET;
using eTeamType = Common::eTeamType;
using GameSound = GameSoundManager::GameSound;
using platform::Vec3;

namespace {

// Sparks are shared out from both ends: the main hit on target i takes spark i, and a follow-up
// strike for the same target takes kHitSparks - 1 - i.
constexpr int kHitSparks = wgBattleField::kMaxSlots;

eTeamType Opposite(eTeamType team) { return team == eTeamType::TT_HERO ? eTeamType::TT_MONSTER : eTeamType::TT_HERO; }

int Code(ABILITY_CODE code) { return static_cast<int>(code); }

// Where a hit spark plays over a combatant: above its home, in front of the figures.
Vec3 SparkPosition(const wgBattleField::stCharacter& record)
{
    return { record.vecOriginalPos.x, record.vecOriginalPos.y + 80, 1 };
}

// The defence against a strike of the damage type.
double Defence(const wgBattleField::stCharacter& struck, DAMAGE_TYPE type)
{
    return type == DAMAGE_TYPE::physical ? struck.fPDEF : struck.fMDEF;
}

// A strike without an element gets resistance 0, so MainHitDamage can look it up without asking
// first whether there is an element.
double Resistance(const wgBattleField::stCharacter& record, ELEMENTAL_TYPE element)
{
    switch (element) {
    case ELEMENTAL_TYPE::fire:
        return record.fFireRes;
    case ELEMENTAL_TYPE::water:
        return record.fWaterRes;
    case ELEMENTAL_TYPE::air:
        return record.fAirRes;
    case ELEMENTAL_TYPE::earth:
        return record.fEarthRes;
    case ELEMENTAL_TYPE::none:
        break;
    }
    return 0;
}

// The element of a skill's elemental damage row (fire, water, air, earth for 48 .. 51 and
// again for 53 .. 56); none for any other code.
ELEMENTAL_TYPE SkillElement(int code)
{
    // The cast holds only while ELEMENTAL_TYPE counts fire, water, air and earth from 1 in the
    // same order as the ability codes. Code 50 gives 50 - 48 + 1 = 3, which is air. Code 52 lies
    // between the two ranges and falls through to none.
    if (code >= Code(ABILITY_CODE::SKILL_FIRE_PDMG) && code <= Code(ABILITY_CODE::SKILL_EARTH_PDMG))
        return static_cast<ELEMENTAL_TYPE>(code - Code(ABILITY_CODE::SKILL_FIRE_PDMG) + 1);
    if (code >= Code(ABILITY_CODE::SKILL_FIRE_MDMG) && code <= Code(ABILITY_CODE::SKILL_EARTH_MDMG))
        return static_cast<ELEMENTAL_TYPE>(code - Code(ABILITY_CODE::SKILL_FIRE_MDMG) + 1);
    return ELEMENTAL_TYPE::none;
}

// Cuts toward zero, so 12.9 becomes 12, and stops at the largest int. The negated comparison sends
// NaN to that limit too, because converting it to int would be undefined. There is no lower limit,
// so callers must pass values that are not far below zero; the stolen hit points only ever add up
// from 0.
int SaturatingWhole(double value)
{
    if (!(value < static_cast<double>(std::numeric_limits<int>::max())))
        return std::numeric_limits<int>::max();
    return static_cast<int>(std::trunc(value));
}

} // namespace

// The result goes into mAct.originDmg and mAct.dmgType instead of being returned, so each call
// replaces the roll before it. FollowUpStrike relies on this and reads both fields right after its
// own call.
void wgBattleField::RollAttack(const stCharacter& attacker)
{
    // A combatant of neither damage type rolls nothing: what was rolled before stays.
    if (attacker.eDmgType == DAMAGE_TYPE::magical) {
        mAct.originDmg = mRandom.Float(static_cast<float>(attacker.fMinMATK), static_cast<float>(attacker.fMaxMATK));
        mAct.dmgType = DAMAGE_TYPE::magical;
    } else if (attacker.eDmgType == DAMAGE_TYPE::physical) {
        mAct.originDmg = mRandom.Float(static_cast<float>(attacker.fMinPATK), static_cast<float>(attacker.fMaxPATK));
        mAct.dmgType = DAMAGE_TYPE::physical;
    }
}

// The chances are fractions of 1, not percentages. Both flags can come out set: the strike then
// gets the blocked defence rate and the critical factor as well.
wgBattleField::StrikeRolls wgBattleField::RollBlockAndCritical(double blockChance, double criticalChance)
{
    // Both dice are rolled, block first, whatever the first one shows.
    const float blockDraw = mRandom.Float(0, 1);
    const float criticalDraw = mRandom.Float(0, 1);
    return { blockDraw <= blockChance, criticalDraw <= criticalChance };
}

// Prepares mAct once per action, before ResolveTarget goes through the targets. The roll is made
// here and not per target, so the targets of an area skill share one roll, already scaled by the
// skill's rows.
void wgBattleField::BeginResolution()
{
    const stCharacter& obj = mAct.obj;
    View().PlayAnimation(obj.eTeam, obj.nIdx, HERO_ANIMATION::HERO_ANIMATION_ATTACK, false);
    View().AddAnimation(obj.eTeam, obj.nIdx, HERO_ANIMATION::HERO_ANIMATION_IDLE, true);

    mAct.hitPoisonOrigin = obj.fHitPoison;
    mAct.hitConfuseOrigin = obj.fHitConfuse;
    mAct.hitStunOrigin = obj.fHitStun;
    mAct.hitSilenceOrigin = obj.fHitSilence;
    mAct.hitTauntOrigin = obj.fHitTaunt;
    mAct.originDmg = 0;
    mAct.healType = ABILITY_TYPE::plus;
    mAct.dmgType = DAMAGE_TYPE::physical;
    mAct.elementType = ELEMENTAL_TYPE::none;
    mAct.isHealing = false;
    mAct.hpStolen = 0;
    mAct.i = 0;
    // Has to follow the resets above, since a combatant of neither damage type leaves them
    // standing and so strikes with 0 physical damage. It also has to precede the skill rows, which
    // scale this roll.
    RollAttack(obj);

    if (mAct.attackType == ATTACK_TYPE::normal) {
        // A normal attack stops here and keeps the attacker's own status chances, copied above.
        if (const auto swing = BattleRules::SwingSound(obj.weaponGroup))
            View().PlaySound(*swing);
        return;
    }

    View().PlaySound(GameSound::snd_skill);
    // A skill inflicts only the statuses its own rows name.
    mAct.hitPoisonOrigin = mAct.hitConfuseOrigin = mAct.hitStunOrigin = mAct.hitSilenceOrigin = mAct.hitTauntOrigin = 0;
    // Rows apply in list order, each to the result of the one before. A roll of 200 with multi 150
    // and then plus 30 gives 330; with the two rows swapped it gives 345.
    for (const stSkillAbility& row : mAct.curSkill.abilities) {
        const int c = row.ability;
        const double v = row.value;
        // Here a multi value is the percentage that remains, so 150 turns 200 into 300 and 100
        // changes nothing. ResetAbility reads multi differently, as a change on top of 100. A row
        // of any other type leaves the roll alone.
        auto scaleDamage = [this, &row, v] {
            if (row.type == static_cast<int>(ABILITY_TYPE::multi))
                mAct.originDmg = v / 100 * mAct.originDmg;
            else if (row.type == static_cast<int>(ABILITY_TYPE::plus))
                mAct.originDmg = v + mAct.originDmg;
        };
        if (c == Code(ABILITY_CODE::HIT_POISON)) {
            mAct.hitPoisonOrigin = v;
        } else if (c == Code(ABILITY_CODE::HIT_CONFUSE)) {
            mAct.hitConfuseOrigin = v;
        } else if (c == Code(ABILITY_CODE::HIT_STUN)) {
            mAct.hitStunOrigin = v;
        } else if (c == Code(ABILITY_CODE::HIT_SILENCE)) {
            mAct.hitSilenceOrigin = v;
        } else if (c == Code(ABILITY_CODE::HIT_TAUNT)) {
            mAct.hitTauntOrigin = v;
        } else if (c == Code(ABILITY_CODE::SKILL_PDMG) || c == Code(ABILITY_CODE::SKILL_MDMG)) {
            scaleDamage();
        } else if (SkillElement(c) != ELEMENTAL_TYPE::none) {
            scaleDamage();
            // Scaling builds up over several elemental rows, but only one element is kept, that of
            // the last such row. It decides which resistance MainHitDamage applies to the whole
            // roll.
            mAct.elementType = SkillElement(c);
        } else if (c == Code(ABILITY_CODE::HEAL)) {
            // The row's value replaces the attack roll. The type is only noted here, because a
            // percentage heal depends on each target's own maximum hit points and is worked out in
            // ResolveTarget.
            mAct.isHealing = true;
            mAct.healType = static_cast<ABILITY_TYPE>(row.type);
            mAct.originDmg = v;
        }
    }
    PlayAreaAnimation();
}

// Runs once per action and handles only skills aimed at a whole side; ResolveTarget plays the
// others on each target as it comes up.
void wgBattleField::PlayAreaAnimation()
{
    const SKILL_TARGET target = mAct.skillTarget;
    if (target != SKILL_TARGET::otherteam_all && target != SKILL_TARGET::myteam_all)
        return;
    const eTeamType side = target == SKILL_TARGET::otherteam_all ? Opposite(mAct.obj.eTeam) : mAct.obj.eTeam;
    const int code = mAct.curSkill.code;
    // A per-member skill is played on each slot index of the side, without looking at who stands
    // there. Any other area skill is played a single time, at the last slot.
    if (BattleRules::IsPerMemberSkill(target, code)) {
        for (int actor = 0; actor < kMaxSlots; ++actor)
            View().PlaySkill(side, actor, code, mAct.nDirection, 0.5f);
    } else {
        View().PlaySkill(side, kMaxSlots - 1, code, mAct.nDirection, 0.5f);
    }
}

// Resolves the target at index mAct.i, working on a copy in mAct.objTarget that has to go back
// through Store on each way out. Returns true only when a normal attack landed and FollowUps
// granted a second strike; heals, misses and skills return false.
bool wgBattleField::ResolveTarget()
{
    const stTurn target = mAct.targets[static_cast<size_t>(mAct.i)];
    mAct.objTarget = Record(target);
    stCharacter& obj = mAct.obj;
    stCharacter& t = mAct.objTarget;
    // The sign also steers the dodge of a missed target, which moves by nDirection * -100: -100
    // for a hero and +100 for a monster.
    mAct.nDirection = t.eTeam == eTeamType::TT_HERO ? 1 : -1;
    const bool isSkill = mAct.attackType == ATTACK_TYPE::skill;

    if (isSkill && mAct.skillTarget != SKILL_TARGET::myteam_all && mAct.skillTarget != SKILL_TARGET::otherteam_all)
        View().PlaySkill(t.eTeam, t.nIdx, mAct.curSkill.code, mAct.nDirection, 0.5f);

    if (isSkill && mAct.isHealing) {
        // With a multi heal of 30, a target with 500 maximum hit points gets 30 * 500 / 100 = 150.
        // A plus heal gives the same 30 to everyone.
        const double heal = mAct.healType == ABILITY_TYPE::multi ? mAct.originDmg * t.nMaxHp / 100 : mAct.originDmg;
        t.GetHeal(heal, obj.eTeam, obj.nIdx);
        Store(t);
        View().PlaySound(GameSound::snd_heal);
        return false;
    }

    // Only a normal attack rolls to hit. A skill makes no hit, block or critical roll and lands
    // unless a timed row below turns it into a buff. For a normal attack, HitChance is a
    // percentage: 85 hits on any draw up to 0.85.
    bool hits = true;
    StrikeRolls rolls;
    if (!isSkill) {
        const double p = BattleRules::HitChance(obj.fHIT, t.fAVD, obj.nLevel, t.nLevel);
        hits = mRandom.Float(0, 1) <= p / 100;
        if (hits)
            rolls = RollBlockAndCritical(BattleRules::BlockChance(t.fBLK), BattleRules::CriticalChance(obj.fCRI));
    }

    // A skill's timed rows: buffs on the actor's side (which the skill then does not hit),
    // debuffs on the other.
    bool buffed = false;
    if (isSkill) {
        for (const stSkillAbility& row : mAct.curSkill.abilities) {
            // Rows without an ability or a duration leave no lasting effect.
            if (row.ability == 0 || row.duration <= 0)
                continue;
            const bool ally = t.eTeam == obj.eTeam;
            View().PlaySound(ally ? GameSound::snd_buff : GameSound::snd_debuff);
            stEffect effect;
            effect.battleEffect = ally ? BATTLE_EFFECT::buff : BATTLE_EFFECT::debuff;
            effect.ability = row.ability;
            effect.type = row.type;
            effect.value = row.value;
            effect.fromTeam = obj.eTeam;
            effect.fromSlot = obj.nIdx;
            effect.toTeam = t.eTeam;
            effect.toSlot = t.nIdx;
            effect.turn = row.duration;
            // AddEffect only appends to the list and does not recompute stats, so a debuff placed
            // here does not change the defence that this same strike meets below.
            t.AddEffect(effect, false);
            if (ally) {
                // Clearing hits sends an ally through the no-damage branch below, and buffed keeps
                // that branch from showing a miss and a dodge.
                hits = false;
                buffed = true;
            }
        }
    }

    View().PlaceHitEffect(mAct.i, SparkPosition(t));
    if (!hits) {
        if (!buffed) {
            View().MoveBy(t.eTeam, t.nIdx, mAct.nDirection * -100.0f, 0.2f, 0.3f);
            View().ShowState(t.eTeam, t.nIdx, Common::DAMAGE_STATE::miss);
        }
        // No damage, but the rolled blow counts as taken by a hero target.
        t.GetDamage(0, mAct.originDmg, obj.eTeam, obj.nIdx, DAMAGE_EFFECT_NUM::hit);
        Store(t);
        return false;
    }

    PresentStrike(mAct.i, t, rolls);
    // Statuses go on before the damage. If the blow kills, Dead clears the effect list and takes
    // these new entries and their icons with it; added afterwards, they would stay on the dead.
    InflictStatuses(rolls.blocked);
    View().ShowHitEffect(mAct.i);
    const MainHit hit = MainHitDamage(rolls);
    t.GetDamage(hit.damage, mAct.originDmg, obj.eTeam, obj.nIdx, hit.style);
    Store(t);
    // hit.damage is the full blow, since GetDamage cuts only its own copy to the hit points left.
    // A blow of 90 against a target with 10 left is therefore reflected on the basis of 90.
    return !isSkill && FollowUps(hit.damage);
}

// A block takes precedence over a critical here: the strike looks and sounds like a block and the
// figure is not shaken, even if both rolls succeeded.
void wgBattleField::PresentStrike(int fx, const stCharacter& struck, StrikeRolls rolls)
{
    if (rolls.blocked) {
        View().SetHitEffect(fx, Common::FX_CODE::block, struck.eTeam == eTeamType::TT_MONSTER);
        View().PlaySound(GameSound::snd_block);
    } else if (rolls.critical) {
        View().SetHitEffect(fx, Common::FX_CODE::critical, false);
        View().PlaySound(GameSound::snd_critical);
        View().Shake(struck.eTeam, struck.nIdx, 80, 0.2f, 0.3f);
    } else {
        View().SetHitEffect(fx, Common::FX_CODE::hit, false);
        View().PlaySound(GameSound::snd_hit);
        View().Shake(struck.eTeam, struck.nIdx, 40, 0.2f, 0.3f);
    }
}

// Reads the chances in mAct without changing them, because the next target of the same action
// needs them whole. Each status is rolled on its own, so one strike can inflict several.
void wgBattleField::InflictStatuses(bool blocked)
{
    stCharacter& t = mAct.objTarget;
    const struct {
        BATTLE_EFFECT kind;
        double chance;
        double resistance;
    } statuses[] = {
        { BATTLE_EFFECT::poison, mAct.hitPoisonOrigin, t.fPoisonRes },
        { BATTLE_EFFECT::confuse, mAct.hitConfuseOrigin, t.fConfuseRes },
        { BATTLE_EFFECT::stun, mAct.hitStunOrigin, t.fStunRes },
        { BATTLE_EFFECT::silence, mAct.hitSilenceOrigin, t.fSilenceRes },
        { BATTLE_EFFECT::taunt, mAct.hitTauntOrigin, t.fTauntRes },
    };
    for (const auto& status : statuses) {
        // A blocked hit halves every chance for this target only.
        const double chance = BattleRules::StatusChance(blocked ? status.chance / 2 : status.chance, status.resistance);
        // A status already present is neither renewed nor extended, and no die is rolled for it.
        if (!(chance > 0) || t.HaveEffect(status.kind))
            continue;
        if (!(chance > mRandom.Float(0, 100)))
            continue;
        // Held for one turn, and one more for each roll the resistance fails, up to the limit.
        int turns = 1;
        const int limit = BattleRules::StatusTurnLimit(status.kind);
        // With resistance 30 and a limit of 3, a draw of 50 adds a second turn and a following
        // draw of 20 stops the count at 2. Resistance 0 can never exceed a draw, so the status
        // then lasts for the full limit.
        while (turns < limit && !(status.resistance > mRandom.Float(0, 100)))
            ++turns;
        stEffect effect;
        // No ability is set on a status. ResetAbility skips it anyway, as IsStatChange accepts
        // only buffs and debuffs.
        effect.battleEffect = status.kind;
        effect.fromTeam = mAct.obj.eTeam;
        effect.fromSlot = mAct.obj.nIdx;
        effect.toTeam = t.eTeam;
        effect.toSlot = t.nIdx;
        effect.turn = turns;
        t.AddEffect(effect, false);
    }
}

// Works out the main hit from the roll in mAct without changing either combatant; ResolveTarget
// applies the result.
wgBattleField::MainHit wgBattleField::MainHitDamage(StrikeRolls rolls)
{
    const stCharacter& obj = mAct.obj;
    const stCharacter& t = mAct.objTarget;
    MainHit hit;
    hit.style = rolls.blocked ? DAMAGE_EFFECT_NUM::block : DAMAGE_EFFECT_NUM::hit;
    // A block lowers the damage only through this factor in DefenceRate. When the strike
    // penetrates, the rate is 0 and the block no longer affects the damage, though the style stays
    // block.
    const int k = rolls.blocked ? 2 : 1;

    bool penetrates = false;
    const double penetration = mAct.dmgType == DAMAGE_TYPE::physical ? obj.fPPenetration : obj.fMPenetration;
    if (penetration > 0)
        penetrates = mRandom.Float(0, 100) <= penetration;
    const double rate = penetrates ? 0 : BattleRules::DefenceRate(k, Defence(t, mAct.dmgType), obj.nLevel);

    const double resistance = BattleRules::ElementResistance(Resistance(t, mAct.elementType));
    // Defence comes off first, then the element's resistance. A roll of 200 at rate 0.25 and
    // resistance 10 gives 150 * 90 / 100 = 135.
    double damage = (mAct.originDmg - mAct.originDmg * rate) * (100 - resistance) / 100;
    if (rolls.critical) {
        // The bonus comes on top of a base factor of 1.5, so fCRI_DMG of 20 turns 135 into 135 *
        // 1.7 = 229.5.
        damage *= obj.fCRI_DMG / 100 + 1.5;
        hit.style = DAMAGE_EFFECT_NUM::critical;
    }
    // Added after the critical factor, so a critical does not multiply it. At rate 0.25, 40 fire
    // damage against resistance 50 adds 30 * 50 / 100 = 15.
    if (mAct.attackType == ATTACK_TYPE::normal) {
        // The attacker's elemental damage, against the target's resistances as they are.
        const std::pair<double, double> elements[] = {
            { obj.fFireDmg, t.fFireRes },
            { obj.fWaterDmg, t.fWaterRes },
            { obj.fAirDmg, t.fAirRes },
            { obj.fEarthDmg, t.fEarthRes },
        };
        for (const auto& [element, elementResistance] : elements)
            damage += (element - rate * element) * (100 - elementResistance) / 100;
    }
    hit.damage = BattleRules::ReduceDamage(BattleRules::ToDamage(damage), t.fDmgReduced);
    return hit;
}

// Runs after a normal hit has been stored, in the order stolen hit points, reflection,
// counter-attack, second strike. Stolen points are cut to a whole number per hit: 7.8 over three
// hits makes 21, not 23.
bool wgBattleField::FollowUps(int finalDamage)
{
    stCharacter& obj = mAct.obj;
    stCharacter& t = mAct.objTarget;

    // A fixed amount per hit, whatever the damage; healed after the last target.
    if (obj.fHPStolen > 0)
        mAct.hpStolen = SaturatingWhole(static_cast<double>(mAct.hpStolen) + std::trunc(obj.fHPStolen));

    if (t.fDmgReflected > 0) {
        const int reflected = BattleRules::ReflectedDamage(t.fDmgReflected, finalDamage);
        if (reflected > 0) {
            // The struck combatant is passed as the source, so a hero who reflects is credited
            // with the damage. A hero who is hit by it has it counted as damage taken.
            obj.GetDamage(reflected, reflected, t.eTeam, t.nIdx, DAMAGE_EFFECT_NUM::hit);
            Store(obj);
        }
    }

    if (t.fCounterAttack > 0 && t.fCounterAttack > mRandom.Float(0, 100)) {
        View().ShowState(t.eTeam, t.nIdx, Common::DAMAGE_STATE::counterAttack);
        // The attacker dodges a missed counter away from the target.
        FollowUpStrike(t, obj, mAct.nDirection * 100.0f);
    }

    if (obj.fDoubleAttack > 0 && obj.fDoubleAttack > mRandom.Float(0, 100)) {
        View().ShowState(obj.eTeam, obj.nIdx, Common::DAMAGE_STATE::doubleAttack);
        // The second strike is only announced here. SecondStrike carries it out from mAct, so obj,
        // objTarget, nDirection and i must still be those of this target.
        return true;
    }
    return false;
}

void wgBattleField::SecondStrike() { FollowUpStrike(mAct.obj, mAct.objTarget, mAct.nDirection * -100.0f); }

// Serves both the counter-attack and the second strike. The two references are the working copies
// in mAct, so damage from a counter is already in the record when a second strike follows.
void wgBattleField::FollowUpStrike(stCharacter& striker, stCharacter& struck, float dodge)
{
    View().PlayAnimation(striker.eTeam, striker.nIdx, HERO_ANIMATION::HERO_ANIMATION_ATTACK, false);
    View().AddAnimation(striker.eTeam, striker.nIdx, HERO_ANIMATION::HERO_ANIMATION_IDLE, true);

    const double p = BattleRules::HitChance(striker.fHIT, struck.fAVD, striker.nLevel, struck.nLevel);
    // The reverse of the test in ResolveTarget, with the same result: a draw equal to the chance
    // still hits. With a chance of 90, a draw of 0.95 misses.
    if (p / 100 < mRandom.Float(0, 1)) {
        View().ShowState(struck.eTeam, struck.nIdx, Common::DAMAGE_STATE::miss);
        View().MoveBy(struck.eTeam, struck.nIdx, dodge, 0.2f, 0.3f);
        return;
    }

    // A plain strike: no penetration, element, reduction, statuses or further follow-ups.
    const StrikeRolls rolls = RollBlockAndCritical(BattleRules::BlockChance(struck.fBLK), BattleRules::CriticalChance(striker.fCRI));
    // Replaces the main hit's roll in mAct with the striker's, and the damage type too, so Defence
    // below must be looked up after this call. In a counter the striker is the target of the main
    // hit.
    RollAttack(striker);
    const double roll = mAct.originDmg;
    const double rate = BattleRules::DefenceRate(rolls.blocked ? 2 : 1, Defence(struck, mAct.dmgType), striker.nLevel);
    double damage = roll - roll * rate;
    if (rolls.critical)
        damage *= striker.fCRI_DMG / 100 + 1.5;
    const DAMAGE_EFFECT_NUM style = rolls.critical ? DAMAGE_EFFECT_NUM::critical
        : rolls.blocked                            ? DAMAGE_EFFECT_NUM::block
                                                   : DAMAGE_EFFECT_NUM::hit;
    struck.GetDamage(BattleRules::ToDamage(damage), roll, striker.eTeam, striker.nIdx, style);
    Store(struck);

    // Counts down from the last spark to stay away from the main hit's low indices. Target 0 uses
    // the last spark and target 1 the one before it.
    const int fx = kHitSparks - 1 - mAct.i;
    View().PlaceHitEffect(fx, SparkPosition(struck));
    PresentStrike(fx, struck, rolls);
    View().ShowHitEffect(fx);
}

} // namespace velmora
