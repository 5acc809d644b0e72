/*
 * Checks the battle formulas as plain functions, with no fight, scene or store behind them. The
 * cases sit on the edges: caps and floors, denominators at or below zero, halves, overflow and
 * values that are not numbers. Where a formula works in single precision the expected value is
 * computed in float as well and compared exactly, so moving the arithmetic to double changes a
 * result and shows up here.
 */
#include "battle/BattleRules.h"
#include "platform/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

namespace velmora {
namespace {

TEST(BattleRules, HitChanceStaysBetween25And99)
{
    EXPECT_DOUBLE_EQ(BattleRules::HitChance(50, 200, 10, 10), 25) << "never less";
    EXPECT_DOUBLE_EQ(BattleRules::HitChance(100, 0, 20, 10), 99) << "a level lead of 10, never more";
    // Neither limit applies here, so this case pins the formula itself rather than its clamping.
    EXPECT_DOUBLE_EQ(BattleRules::HitChance(10, 20, 12, 10), 80);
}

TEST(BattleRules, BlockAndCriticalChancesAreCapped)
{
    EXPECT_DOUBLE_EQ(BattleRules::BlockChance(120), 0.75);
    EXPECT_DOUBLE_EQ(BattleRules::BlockChance(30), 0.3);
    EXPECT_EQ(BattleRules::CriticalChance(100), static_cast<double>(0.9f)) << "0.9 as a float holds it, just below 0.9";
    EXPECT_LT(BattleRules::CriticalChance(100), 0.9);
    EXPECT_DOUBLE_EQ(BattleRules::CriticalChance(20), 0.2);
}

TEST(BattleRules, DefenceRate)
{
    // The denominator is the defence, the bracket and a fixed 300: 200 + 162.5 + 300 = 662.5. With
    // a block the doubled defence counts above and below the line: 400 / (400 + 462.5).
    EXPECT_NEAR(BattleRules::DefenceRate(1, 200, 10), 200.0 / 662.5, 1e-12) << "bracket 15 x 10 + 100 / 8";
    EXPECT_NEAR(BattleRules::DefenceRate(2, 200, 10), 400.0 / 862.5, 1e-12) << "a block doubles the defence";
    EXPECT_EQ(BattleRules::DefenceRate(1, 0, 10), 0);
    EXPECT_EQ(BattleRules::DefenceRate(1, -500, 10), 0) << "a denominator below 0 takes nothing away";
    // Defence -462.5 cancels the 462.5 of bracket and constant at level 10, so without its own
    // case this would divide by zero.
    EXPECT_EQ(BattleRules::DefenceRate(1, -462.5, 10), 0) << "a denominator of exactly 0";
    // The bracket is single precision: at level 65 it is 975 + 528.125 exactly; at a level
    // whose square is beyond a float's 24 bits it rounds.
    const float level = 5000.0f;
    const float bracket = 15.0f * level + 0.125f * level * level;
    EXPECT_EQ(BattleRules::DefenceRate(1, 1000, 5000), 1000.0 / (1000.0 + static_cast<double>(bracket) + 300.0));
}

TEST(BattleRules, ElementResistanceIsLimitedTo75EitherWay)
{
    EXPECT_EQ(BattleRules::ElementResistance(90), 75);
    EXPECT_EQ(BattleRules::ElementResistance(-90), -75);
    EXPECT_EQ(BattleRules::ElementResistance(40), 40);
}

// One value and the damage expected for it. The name becomes part of the test's name, so it must
// be unique and hold only letters, digits and underscores.
struct DamageCase {
    const char* name;
    double value;
    int expected;
};

// googletest finds this by argument lookup and prints the case's name; without it a failure would
// show the struct's raw bytes.
void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }

class BattleRulesToDamage : public ::testing::TestWithParam<DamageCase> { };

TEST_P(BattleRulesToDamage, NarrowsThenRoundsHalvesToEven)
{
    EXPECT_EQ(BattleRules::ToDamage(GetParam().value), GetParam().expected);
}

// The first case is a whole defended hit: 100 - 100 x 0.3019 = 69.81, which rounds to 70. Halves
// go to the even neighbour, so 2.5 drops to 2 while 3.5 rises to 4.
INSTANTIATE_TEST_SUITE_P(Cases, BattleRulesToDamage,
    ::testing::Values(DamageCase { "Defended100AtLevel10", 100 - 100 * (200 / 662.5), 70 },
        DamageCase { "HalfUp", 2.5, 2 }, DamageCase { "HalfDown", 3.5, 4 }, DamageCase { "Zero", 0.4, 0 },
        DamageCase { "Negative", -2.5, -2 },
        // 16777217 is no float: it narrows to 16777216 (ties to even) before rounding.
        DamageCase { "NarrowedFirst", 16777217.0, 16777216 },
        DamageCase { "Saturates", 1e300, std::numeric_limits<int>::max() },
        DamageCase { "SaturatesBelow", -1e300, std::numeric_limits<int>::min() }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BattleRules, DamageThatIsNotANumberIsZeroAndLogged)
{
    platform::LogCapture log;
    EXPECT_EQ(BattleRules::ToDamage(std::nan("")), 0);
    // Infinity gives 0 while the finite 1e300 saturates. Both lie beyond a float's range, so the
    // two have to be told apart before the value is narrowed.
    EXPECT_EQ(BattleRules::ToDamage(std::numeric_limits<double>::infinity()), 0);
    EXPECT_EQ(log.Count("not a number"), 2);
}

TEST(BattleRules, ReductionLeavesAtLeastOne)
{
    EXPECT_EQ(BattleRules::ReduceDamage(70, 1000), 1);
    // 12.9 is cut to 12 before it is subtracted, so 70 becomes 58; subtracting first would leave
    // 57.1.
    EXPECT_EQ(BattleRules::ReduceDamage(70, 12.9), 58) << "the whole part of the reduction";
    EXPECT_EQ(BattleRules::ReduceDamage(0, 5), 1) << "with a reduction even a 0 deals 1";
    EXPECT_EQ(BattleRules::ReduceDamage(0, 0), 0) << "without one a 0 deals nothing";
    EXPECT_EQ(BattleRules::ReduceDamage(70, -5), 70);
}

TEST(BattleRules, ReflectionIsTakenDown)
{
    // The second argument is a percentage: 9 percent of 30 is 2.7, and the fraction is dropped.
    EXPECT_EQ(BattleRules::ReflectedDamage(30, 9), 2) << "2.7";
    EXPECT_EQ(BattleRules::ReflectedDamage(30, 3), 0) << "0.9";
    EXPECT_EQ(BattleRules::ReflectedDamage(75, 100), 75);
}

TEST(BattleRules, StatusChanceAndLimits)
{
    EXPECT_EQ(BattleRules::StatusChance(40, 10), 30);
    EXPECT_EQ(BattleRules::StatusChance(200, 0), 75);
    EXPECT_EQ(BattleRules::StatusTurnLimit(Common::BATTLE_EFFECT::poison), 3);
    EXPECT_EQ(BattleRules::StatusTurnLimit(Common::BATTLE_EFFECT::stun), 2);
    EXPECT_EQ(BattleRules::StatusTurnLimit(Common::BATTLE_EFFECT::taunt), 2);
    // The float product cannot equal the same product taken in double, so this exact comparison
    // holds only while the tick is computed in single precision.
    EXPECT_EQ(BattleRules::PoisonTick(1001), static_cast<double>(1001.0f * 0.05f)) << "single precision";
}

TEST(BattleRules, WeaponGroups)
{
    using G = Common::ITEM_GROUP;
    using S = GameSoundManager::GameSound;
    const struct {
        G group;
        bool melee;
        // Empty for a group that has no swing sound, which the shield group shows.
        std::optional<S> sound;
    } cases[] = {
        { G::fighter_one_hand, true, S::snd_swing },
        { G::fighter_two_hand, true, S::snd_swing },
        { G::rouge_claw, true, S::snd_claw },
        { G::rouge_bow, false, S::snd_bow },
        { G::mage_one_hand, false, S::snd_wand },
        { G::mage_two_hand, false, S::snd_wand },
        { G::fighter_sheild, false, std::nullopt },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BattleRules::IsMelee(c.group), c.melee) << static_cast<int>(c.group);
        EXPECT_EQ(BattleRules::SwingSound(c.group), c.sound) << static_cast<int>(c.group);
    }
}

TEST(BattleRules, PerMemberSkillsDifferBySide)
{
    using T = Common::SKILL_TARGET;
    EXPECT_TRUE(BattleRules::IsPerMemberSkill(T::otherteam_all, 70003));
    EXPECT_TRUE(BattleRules::IsPerMemberSkill(T::myteam_all, 70050));
    // Target and code count together: a code listed for one side is an ordinary area skill when
    // aimed at the other.
    EXPECT_FALSE(BattleRules::IsPerMemberSkill(T::otherteam_all, 70050)) << "70050 plays per member on the own side only";
    EXPECT_FALSE(BattleRules::IsPerMemberSkill(T::otherteam_one, 70003));
    EXPECT_FALSE(BattleRules::IsPerMemberSkill(T::myteam_all, 1001));
}

} // namespace
} // namespace velmora
