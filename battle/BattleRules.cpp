/*
 * Turns combatants' stats into chances, rates and whole hit points, and sorts weapon groups and
 * skill codes into kinds. No function keeps state, so a result depends on the arguments alone and
 * the order of calls does not matter. Units differ: HitChance and StatusChance answer in percent,
 * while BlockChance, CriticalChance and DefenceRate answer in fractions of 1. The functions that
 * return damage go through SaturatingInt.
 */
#include "battle/BattleRules.h"

#include "platform/Log.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace velmora {

using BATTLE_EFFECT = Common::BATTLE_EFFECT;
using ITEM_GROUP = Common::ITEM_GROUP;
using SKILL_TARGET = Common::SKILL_TARGET;
using GameSound = GameSoundManager::GameSound;

namespace {

// A whole-numbered double as an int, saturating at the int range.
int SaturatingInt(double whole)
{
    // The limits are compared before the cast because casting a double outside the int range is
    // undefined. NaN would pass both comparisons, so callers have to keep it out.
    if (whole >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (whole <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(whole);
}

} // namespace

double BattleRules::HitChance(double attackerHit, double targetAvoid, int attackerLevel, int targetLevel)
{
    // With HIT 20 against AVD 15 and levels 10 against 12, this is 5 - 10 + 80 = 75. At equal
    // stats, an attacker 12 levels behind gets 20, which the clamp lifts to 25.
    const double p = attackerHit - targetAvoid + 5.0 * (attackerLevel - targetLevel) + 80.0;
    return std::clamp(p, 25.0, 99.0);
}

// Only the top is capped: a negative BLK comes out as a negative chance.
double BattleRules::BlockChance(double targetBlock) { return std::min(targetBlock / 100.0, 0.75); }

double BattleRules::CriticalChance(double attackerCritical)
{
    // 0.9f widened to a double lies slightly below 0.9, so the cap is not the same number as a
    // plain 0.9.
    return std::min(attackerCritical / 100.0, static_cast<double>(0.9f));
}

double BattleRules::DefenceRate(int k, double defence, int attackerLevel)
{
    const float level = static_cast<float>(attackerLevel);
    // For K 2, defence 100 and level 20 the bracket is 300 + 50 = 350, the denominator 200 + 350 +
    // 300 = 850, and the rate about 0.235.
    const float bracket = 15.0f * level + 0.125f * level * level;
    const double kd = k * defence;
    const double denominator = kd + static_cast<double>(bracket) + 300.0;
    // Negating the comparison sends a NaN denominator here as well. Mildly negative defence still
    // passes and gives a negative rate: K 1, defence -50 at level 20 is -50 / 600.
    if (!(denominator > 0))
        return 0;
    return kd / denominator;
}

double BattleRules::ElementResistance(double resistance) { return std::clamp(resistance, -75.0, 75.0); }

int BattleRules::ToDamage(double value)
{
    if (!std::isfinite(value)) {
        platform::Log::Warning("[wgBattleField] a damage figure that is not a number counts as 0");
        return 0;
    }
    // The default rounding mode rounds halves to even.
    const float narrowed = static_cast<float>(value);
    // Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
    return SaturatingInt(std::nearbyint(static_cast<double>(narrowed)));
}

int BattleRules::ReduceDamage(int damage, double reduction)
{
    // A NaN reduction fails the comparison too and leaves the damage unchanged.
    if (!(reduction > 0))
        return damage;
    // The fraction is dropped before subtracting: 10 damage with a reduction of 3.9 leaves 7, and
    // 5 damage with 9 leaves 1.
    return SaturatingInt(std::max(static_cast<double>(damage) - std::trunc(reduction), 1.0));
}

int BattleRules::ReflectedDamage(double reflect, int damage)
{
    const float share = static_cast<float>(reflect * damage / 100.0);
    if (!std::isfinite(share))
        return 0;
    // Reflecting 15 % of 33 damage is 4.95, which comes back as 4.
    return SaturatingInt(std::floor(static_cast<double>(share)));
}

double BattleRules::StatusChance(double chance, double resistance)
{
    // There is no lower bound: chance 60 against resistance 80 gives -20.
    return std::min(chance - resistance, kStatusChanceCap);
}

int BattleRules::StatusTurnLimit(BATTLE_EFFECT effect)
{
    using Const = Common::Const;
    switch (effect) {
    case BATTLE_EFFECT::stun:
        return static_cast<int>(Const::MAX_TURN_STUN);
    case BATTLE_EFFECT::poison:
        return static_cast<int>(Const::MAX_TURN_POISON);
    case BATTLE_EFFECT::confuse:
        return static_cast<int>(Const::MAX_TURN_CONFUSE);
    case BATTLE_EFFECT::silence:
        return static_cast<int>(Const::MAX_TURN_SILENCE);
    case BATTLE_EFFECT::taunt:
        return static_cast<int>(Const::MAX_TURN_TAUNT);
    case BATTLE_EFFECT::buff:
    case BATTLE_EFFECT::debuff:
        break;
    }
    return 0;
}

// The fraction is kept, so 250 hit points give 12.5 and rounding is left to the caller.
double BattleRules::PoisonTick(int maxHp) { return static_cast<double>(static_cast<float>(maxHp) * 0.05f); }

bool BattleRules::IsMelee(ITEM_GROUP group)
{
    return group == ITEM_GROUP::fighter_one_hand || group == ITEM_GROUP::fighter_two_hand || group == ITEM_GROUP::rouge_claw;
}

std::optional<GameSound> BattleRules::SwingSound(ITEM_GROUP group)
{
    switch (group) {
    case ITEM_GROUP::fighter_one_hand:
    case ITEM_GROUP::fighter_two_hand:
        return GameSound::snd_swing;
    case ITEM_GROUP::mage_one_hand:
    case ITEM_GROUP::mage_two_hand:
        return GameSound::snd_wand;
    case ITEM_GROUP::rouge_bow:
        return GameSound::snd_bow;
    case ITEM_GROUP::rouge_claw:
        return GameSound::snd_claw;
    default:
        return std::nullopt;
    }
}

bool BattleRules::IsPerMemberSkill(SKILL_TARGET target, int skillCode)
{
    // The lists differ in one code: 70050 plays per member on the own side but not on the other.
    static constexpr int kOtherTeam[] = { 70003, 70021, 70035, 70045, 70052, 70056, 70060 };
    static constexpr int kMyTeam[] = { 70003, 70021, 70035, 70045, 70050, 70052, 70056, 70060 };
    if (target == SKILL_TARGET::otherteam_all)
        return std::find(std::begin(kOtherTeam), std::end(kOtherTeam), skillCode) != std::end(kOtherTeam);
    if (target == SKILL_TARGET::myteam_all)
        return std::find(std::begin(kMyTeam), std::end(kMyTeam), skillCode) != std::end(kMyTeam);
    return false;
}

} // namespace velmora
