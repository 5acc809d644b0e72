#pragma once

#include "foundation/Common.h"
#include "foundation/GameSoundManager.h"

#include <optional>

namespace velmora {

// The battle's arithmetic, apart from any fight: chances, the defence rate, the conversion of
// a damage figure to whole hit points, reduction and reflection. The engine (wgBattleField)
// draws the dice and applies the results; these functions only compute, so each formula is
// tested on its own numbers.
//
// Where a step is single precision, it is narrowed to a float exactly there: the figures the
// players see depend on it (the project builds without contraction or fast math).
class BattleRules {
public:
    // Stat fields above this are stored as this: reflection, both penetrations, counter and
    // double attack.
    static constexpr double kStatCap = 75;
    // A status never takes hold with a better chance than this, in percent.
    static constexpr double kStatusChanceCap = 75;

    // The chance in percent that an attack lands: HIT - AVD + 5 x (level lead) + 80, kept
    // within 25 .. 99.
    static double HitChance(double attackerHit, double targetAvoid, int attackerLevel, int targetLevel);
    // The chance (0 .. 1) that the target blocks: BLK / 100, at most 0.75.
    static double BlockChance(double targetBlock);
    // The chance (0 .. 1) of a critical hit: CRI / 100, at most 0.9 as a float holds it.
    static double CriticalChance(double attackerCritical);
    // The share of a hit that defence takes away: K x D / (K x D + (15 L + L^2 / 8) + 300),
    // K 2 for a blocked hit, D the defence, L the attacker's level; the bracket in single
    // precision. A denominator of 0 or below (negative defence) takes nothing away.
    static double DefenceRate(int k, double defence, int attackerLevel);
    // An elemental resistance as the hit of a skill's element counts it: within -75 .. 75.
    static double ElementResistance(double resistance);
    // A damage figure as whole hit points: narrowed to a float, then to the nearest whole
    // number (halves to even), saturating at the int range. Not finite: 0, logged.
    static int ToDamage(double value);
    // Flat reduction of a main hit: the reduction's whole part off, never below 1. A
    // reduction of 0 or below leaves the figure as it is.
    static int ReduceDamage(int damage, double reduction);
    // Hit points sent back to the attacker: reflect % of the damage, narrowed to a float
    // and taken down to a whole number.
    static int ReflectedDamage(double reflect, int damage);
    // The chance in percent that a status takes hold: chance - resistance, at most 75.
    static double StatusChance(double chance, double resistance);
    // How many turns a status lasts at most once it takes hold (3 for poison, 2 for the
    // other statuses; 0 for the buff kinds, which last as long as their skill says).
    static int StatusTurnLimit(Common::BATTLE_EFFECT effect);
    // Hit points a poison tick takes: 5 % of the maximum, in single precision.
    static double PoisonTick(int maxHp);
    // Whether a weapon group walks up to its target: one-handed and two-handed fighter
    // weapons and the claw.
    static bool IsMelee(Common::ITEM_GROUP group);
    // The swing sound of a normal attack by weapon group; nothing for other groups.
    static std::optional<GameSoundManager::GameSound> SwingSound(Common::ITEM_GROUP group);
    // Whether a skill aimed at a whole side plays on every figure of that side rather than
    // once on the side's last one.
    static bool IsPerMemberSkill(Common::SKILL_TARGET target, int skillCode);
};

} // namespace velmora
