// The combatant record's own operations: stats from abilities and buffs, effects, damage,
// healing, the countdown of a turn, death and resurrection.

#include "battle/BattleRules.h"
#include "battle/wgBattleField.h"
#include "foundation/DataManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace velmora {

using ABILITY_CODE = Common::ABILITY_CODE;
using ABILITY_TYPE = Common::ABILITY_TYPE;
using BATTLE_EFFECT = Common::BATTLE_EFFECT;
using eTeamType = Common::eTeamType;
using stCharacter = wgBattleField::stCharacter;

namespace {

// Which ability feeds which stat, and whether the stat is capped.
struct StatField {
    // Doubles as the index into the ability table that ResetAbility reads.
    ABILITY_CODE code;
    double stCharacter::*field;
    // A capped stat is held at BattleRules::kStatCap from above only; there is no lower limit.
    bool capped;
};

// ResetAbility writes just the stats listed here. An ability without a row can be buffed in the
// working table, but no field of the record ever shows it.
constexpr StatField kStatFields[] = {
    { ABILITY_CODE::DEX, &stCharacter::fDex, false },
    { ABILITY_CODE::MaxPATK, &stCharacter::fMaxPATK, false },
    { ABILITY_CODE::MinPATK, &stCharacter::fMinPATK, false },
    { ABILITY_CODE::PDEF, &stCharacter::fPDEF, false },
    { ABILITY_CODE::MaxMATK, &stCharacter::fMaxMATK, false },
    { ABILITY_CODE::MinMATK, &stCharacter::fMinMATK, false },
    { ABILITY_CODE::MDEF, &stCharacter::fMDEF, false },
    { ABILITY_CODE::CRI, &stCharacter::fCRI, false },
    { ABILITY_CODE::AVD, &stCharacter::fAVD, false },
    { ABILITY_CODE::HIT, &stCharacter::fHIT, false },
    { ABILITY_CODE::BLK, &stCharacter::fBLK, false },
    { ABILITY_CODE::CRI_DMG, &stCharacter::fCRI_DMG, false },
    { ABILITY_CODE::HIT_POISON, &stCharacter::fHitPoison, false },
    { ABILITY_CODE::HIT_CONFUSE, &stCharacter::fHitConfuse, false },
    { ABILITY_CODE::HIT_STUN, &stCharacter::fHitStun, false },
    { ABILITY_CODE::HIT_SILENCE, &stCharacter::fHitSilence, false },
    { ABILITY_CODE::HIT_TAUNT, &stCharacter::fHitTaunt, false },
    { ABILITY_CODE::POISON_RES, &stCharacter::fPoisonRes, false },
    { ABILITY_CODE::CONFUSE_RES, &stCharacter::fConfuseRes, false },
    { ABILITY_CODE::STUN_RES, &stCharacter::fStunRes, false },
    { ABILITY_CODE::SILENCE_RES, &stCharacter::fSilenceRes, false },
    { ABILITY_CODE::TAUNT_RES, &stCharacter::fTauntRes, false },
    { ABILITY_CODE::HIT_HP_STOLEN, &stCharacter::fHPStolen, false },
    { ABILITY_CODE::DMG_REFLECT, &stCharacter::fDmgReflected, true },
    { ABILITY_CODE::DMG_REDUCE, &stCharacter::fDmgReduced, false },
    { ABILITY_CODE::PDMG_PENETRATION, &stCharacter::fPPenetration, true },
    { ABILITY_CODE::MDMG_PENETRATION, &stCharacter::fMPenetration, true },
    { ABILITY_CODE::COUNTER_ATTACK, &stCharacter::fCounterAttack, true },
    { ABILITY_CODE::DOUBLE_ATTACK, &stCharacter::fDoubleAttack, true },
    { ABILITY_CODE::FIRE_ATK, &stCharacter::fFireDmg, false },
    { ABILITY_CODE::WATER_ATK, &stCharacter::fWaterDmg, false },
    { ABILITY_CODE::AIR_ATK, &stCharacter::fAirDmg, false },
    { ABILITY_CODE::EARTH_ATK, &stCharacter::fEarthDmg, false },
    { ABILITY_CODE::FIRE_RES, &stCharacter::fFireRes, false },
    { ABILITY_CODE::WATER_RES, &stCharacter::fWaterRes, false },
    { ABILITY_CODE::AIR_RES, &stCharacter::fAirRes, false },
    { ABILITY_CODE::EARTH_RES, &stCharacter::fEarthRes, false },
    { ABILITY_CODE::PDMG_RES, &stCharacter::fPRes, false },
    { ABILITY_CODE::MDMG_RES, &stCharacter::fMRes, false },
};

// The range test guards ResetAbility, which uses the ability directly as a table index. Statuses
// such as poison fail the first test and never touch a stat.
bool IsStatChange(const wgBattleField::stEffect& effect)
{
    return (effect.battleEffect == BATTLE_EFFECT::buff || effect.battleEffect == BATTLE_EFFECT::debuff)
        && effect.ability >= 1 && effect.ability <= static_cast<int>(ABILITY_CODE::MAX);
}

// A hit point figure as a whole number, cut toward zero and kept within the int range.
int64_t Truncated(double value)
{
    // Clamping lets NaN through, and casting NaN to an integer is undefined, so it is caught
    // first. Infinity also becomes 0 here, not the int limit.
    if (!std::isfinite(value))
        return 0;
    return static_cast<int64_t>(std::clamp(std::trunc(value), -2147483648.0, 2147483647.0));
}

} // namespace

// A record without a battlefield falls back to sNoView, so its operations can use the view without
// a null check.
BattleView& stCharacter::View() const { return mParent ? mParent->View() : sNoView; }

// Starts from a fresh copy of the base table on each call, so repeated calls do not stack the
// effects. Base 100 with plus 20 and multi 50 gives (50 + 100) * 120 / 100 = 180; a multi of -30
// alone gives 70.
void stCharacter::ResetAbility()
{
    AbilityTable work = *abilities;
    // Every addition before every multiplication, whatever their order in the list.
    for (const stEffect& effect : *effects)
        if (IsStatChange(effect) && effect.type == static_cast<int>(ABILITY_TYPE::plus))
            work[static_cast<size_t>(effect.ability)] += effect.value;
    for (const stEffect& effect : *effects) {
        if (IsStatChange(effect) && effect.type == static_cast<int>(ABILITY_TYPE::multi)) {
            double& entry = work[static_cast<size_t>(effect.ability)];
            entry = (effect.value + 100) * entry / 100;
        }
    }
    for (const StatField& stat : kStatFields) {
        const double value = work[static_cast<size_t>(stat.code)];
        this->*stat.field = stat.capped ? std::min(value, BattleRules::kStatCap) : value;
    }
}

bool stCharacter::HaveEffect(BATTLE_EFFECT battleEffect) const
{
    return std::any_of(effects->begin(), effects->end(),
        [battleEffect](const stEffect& effect) { return effect.battleEffect == battleEffect; });
}

// The effect is taken by value so that the figure and icon indices can be written into it before
// it is stored; ProcessTurn and Dead need them later to remove the right ones. With bMulty set,
// nothing is shown and the indices stay as the caller left them.
void stCharacter::AddEffect(stEffect effect, bool bMulty)
{
    if (!bMulty) {
        BattleView& view = View();
        effect.objBattleEffect = view.AddEffectFigure(eTeam, nIdx, effect.battleEffect);
        effect.nEffectIconIdx = view.AddEffectIcon(eTeam, nIdx, effect.battleEffect);
    }
    effects->push_back(effect);
}

void stCharacter::GetDamage(double damage, double originDamage, eTeamType fromTeam, int fromSlot,
    Common::DAMAGE_EFFECT_NUM dmgEffect)
{
    if (damage > 0) {
        BattleView& view = View();
        // The number shown is the blow as dealt, before it is cut to the hit points left.
        view.ShowDamage(eTeam, nIdx, dmgEffect, static_cast<int>(Truncated(damage)));
        // With 30 hit points left, a blow of 50 shows 50 but takes off 30, and 30 is also what the
        // attacker is credited with below.
        if (nCurHp < damage)
            damage = nCurHp;
        nCurHp -= static_cast<int>(Truncated(damage));
        if (nCurHp <= 0) {
            nCurHp = 0;
            // Follow-ups still strike the just-dead; they die once.
            if (bAlive)
                Dead();
        }
        RefreshHP();
    }
    // Outside the damage test on purpose of the totals: a miss arrives with damage 0 and still
    // adds its roll to what a hero target has withstood. The attacker's total uses the cut damage,
    // the target's uses the uncut roll.
    DataManager* store = DataManager::Instance();
    if (fromTeam == eTeamType::TT_HERO)
        store->AddBattleDamage(fromSlot, Truncated(damage));
    if (eTeam == eTeamType::TT_HERO)
        store->AddBattleTank(nIdx, Truncated(originDamage));
}

void stCharacter::GetHeal(double heal, eTeamType fromTeam, int fromSlot)
{
    // Healing the dead (an attacker killed by a reflection, then healed by its stolen hit
    // points) would bring it back without a turn and report it alive to the server.
    if (!bAlive)
        return;
    BattleView& view = View();
    // The number shown is the whole heal. At 480 of 500 hit points a heal of 50 shows 50 but
    // restores and credits 20; at full hit points it shows the number and then returns.
    view.ShowDamage(eTeam, nIdx, Common::DAMAGE_EFFECT_NUM::heal, static_cast<int>(Truncated(heal)));
    if (nCurHp + heal > nMaxHp)
        heal = nMaxHp - nCurHp;
    if (!(heal > 0))
        return;
    // The sum is made in 64 bits and limited before it is narrowed to int, so it cannot overflow.
    nCurHp = static_cast<int>(std::min<int64_t>(nCurHp + Truncated(heal), nMaxHp));
    RefreshHP();
    if (fromTeam == eTeamType::TT_HERO)
        DataManager::Instance()->AddBattleHeal(fromSlot, Truncated(heal));
}

// Has to follow each change of nCurHp, since the gauge and the stored hit points of heroes are
// updated only when told.
void stCharacter::RefreshHP()
{
    BattleView& view = View();
    view.SetGauge(eTeam, nIdx, nCurHp, nMaxHp);
    if (eTeam == eTeamType::TT_HERO)
        DataManager::Instance()->SetBattleHP(nIdx, nCurHp);
}

void stCharacter::ProcessTurn()
{
    BattleView& view = View();
    std::vector<stEffect>& list = *effects;
    for (auto it = list.begin(); it != list.end();) {
        // An effect of 1 turn goes at the first countdown, and one of 3 turns survives two. Stats
        // are not recomputed here, so a lapsed buff stays in the fields until ResetAbility runs.
        it->turn -= 1;
        if (it->turn >= 1) {
            ++it;
            continue;
        }
        if (it->objBattleEffect >= 0)
            view.DestroyEffectFigure(eTeam, nIdx, it->objBattleEffect);
        if (it->nEffectIconIdx >= 0)
            view.RemoveEffectIcon(eTeam, nIdx, it->nEffectIconIdx);
        // The entry holds the figure and icon indices, so it is erased only after both are used.
        // erase returns the next entry, which is why the loop header does not advance.
        it = list.erase(it);
    }
    for (stSkill& skill : *skills)
        if (skill.coolTime > 0)
            --skill.coolTime;
}

void stCharacter::Dead()
{
    // Cleared first, so that the copy put on the dead list is already marked dead and a later blow
    // in the same action does not enter it twice. DeathStep then uses the copy's team and slot to
    // fade the figure and drop its turn.
    bAlive = false;
    if (mParent)
        mParent->mDeadList.push_back(*this);
    BattleView& view = View();
    for (const stEffect& effect : *effects)
        if (effect.nEffectIconIdx >= 0)
            view.RemoveEffectIcon(eTeam, nIdx, effect.nEffectIconIdx);
    view.ClearEffectFigures(eTeam, nIdx);
    effects->clear();
}

void stCharacter::Resurrection()
{
    BattleView& view = View();
    // Only the dead rejoin the turn order; a living hero still has an entry and would otherwise
    // act twice. The test must come before bAlive is set below. The new entry goes to the end with
    // a random key, and OnResurrection sorts the order afterwards.
    if (!bAlive) {
        view.FadeIn(eTeam, nIdx, 1.0f);
        if (mParent)
            mParent->mAtkTurn.push_back({ eTeam, nIdx, static_cast<double>(mParent->mRandom.Float(0, 100)) });
    }
    view.PlaySkill(eTeam, nIdx, kResurrectionSkill, 1, 0.5f);
    bAlive = true;
    // Applies to the living as well: a hero who never fell is also filled up to full hit points.
    nCurHp = nMaxHp;
    RefreshHP();
}

} // namespace velmora
