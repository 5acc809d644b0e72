/*
 * Plays single actions of a battle with scripted random draws and compares the damage, the view's
 * recorded calls and the party tallies with numbers worked out by hand. Strike builds a duel, puts
 * the two turn keys ahead of the given draws and runs the approach; Resolve then runs the blow, so
 * it has to follow Strike or an equivalent first step. Since draws are consumed strictly in order,
 * a script also states which rolls the rules make and which they skip. Two parameterized suites
 * cover plain hits and inflicted statuses, and the skill fixture adds rows for skills of different
 * target kinds.
 */
#include "battle/BattleFixture.h"

#include <gtest/gtest.h>

#include <ostream>

namespace velmora {
namespace {

using platform::Json;
using E = Common::BATTLE_EFFECT;
using Kind = BattleRandom::Draw::Kind;
using Step = wgBattleField::Step;

class BattleAttack : public testing::BattleFixture {
protected:
    // Hero 0 (level 10, 500 HP, attack 100, HIT 100) acts first against monster 0 (level 10,
    // 1000 HP), with the draws of its action scripted after the two turn keys.
    void Strike(std::string_view heroAbilities, std::string_view monsterInfo, std::vector<double> script,
        std::string_view heroMembers = "")
    {
        // The extra abilities are spliced in before the brace that closes "abilities" and the
        // extra members after it, so a non-empty argument has to begin with a comma. A key may
        // repeat one already written: the "HalfDown" case passes a second "6" and "7" and counts
        // on the later value being used.
        SetRun({ Hero(R"({"level": 10, "abilities": {"1": 500, "6": 100, "7": 100, "16": 100)" + std::string(heroAbilities)
                   + "}" + std::string(heroMembers) + "}") },
            { Monster(R"({"code": 1, "level": 10, "1": 1000)" + std::string(monsterInfo) + "}") });
        // Key 90 goes to the hero and 10 to the monster, and the higher key acts first. Callers
        // therefore list just the draws from the hero's own action onwards.
        script.insert(script.begin(), { 90, 10 });
        Start(script);
        EXPECT_EQ(field->NextStep(), Step::Wait(0.2f)) << "the approach";
    }
    // Runs the resolution of the targets up to the wait after them (or the double attack's).
    Step Resolve() { return field->NextStep(); }
    // The entries keep the order in which they were shown, so comparing the whole list also proves
    // that no other damage or heal appeared.
    std::vector<std::string> Damage() const { return view.With("damage"); }
};

// One blow with its abilities, draws and the single damage entry it must show. The name becomes
// part of the test's name, so it has to be unique and hold just letters, digits or underscores.
struct HitCase {
    const char* name;
    const char* hero;
    const char* monster;
    // Penetration is drawn when the attacker has ability 61; the other cases leave the value out,
    // and an extra or absent draw fails the script checks.
    std::vector<double> draws; // after the target pick: roll, hit, block, critical, [penetration]
    const char* shown;
};

// gtest finds this overload by argument type and prints the case by name in a failure, where it
// would otherwise dump the bytes of the struct.
void PrintTo(const HitCase& c, std::ostream* out) { *out << c.name; }

class BattleAttackHit : public BattleAttack, public ::testing::WithParamInterface<HitCase> { };

TEST_P(BattleAttackHit, DealsTheDamageOfTheRules)
{
    // The pick of the target comes before the draws of the case. With one monster any pick lands
    // on it, so 0.5 is as good as another value.
    std::vector<double> script { 0.5 };
    script.insert(script.end(), GetParam().draws.begin(), GetParam().draws.end());
    Strike(GetParam().hero, GetParam().monster, script);
    EXPECT_EQ(Resolve(), Step::Wait(1.0f));
    // The two checks work as a pair: nothing left over means no expected roll was skipped, and no
    // overrun means no roll was made beyond the script.
    EXPECT_EQ(field->Random().ScriptLeft(), 0u);
    EXPECT_EQ(field->Random().Overruns(), 0);
    EXPECT_EQ(Damage(), (std::vector<std::string> { GetParam().shown }));
}

// Chances are met at their limit: a penetration draw of 75 succeeds at 75 and a critical draw of
// 0.5 at 50. Halves round to the even number, so 2.5 shows 2 and 3.5 shows 4. "BlockedCritical"
// agrees with a doubled defence: 400 / 862.5 leaves 53.6, times 1.5 is 80. In "ElementalPart" 20
// at resistance 50 adds 10 and 10 at resistance 90 adds 1, giving 111. "ElementalPartDefended"
// puts the defence on the sum, 120 x 0.698 = 84, not on the 100 alone.
INSTANTIATE_TEST_SUITE_P(Cases, BattleAttackHit,
    ::testing::Values(
        // R = 200 / 662.5 at level 10: 100 becomes 69.8, shown as 70.
        HitCase { "Defended", "", R"(, "9": 200)", { 100, 0.5, 0.9, 0.9 }, "damage M0 hit 70" },
        HitCase { "BlockedCritical", R"(, "14": 50)", R"(, "9": 200, "17": 50)", { 100, 0.5, 0.25, 0.25 },
            "damage M0 critical 80" },
        HitCase { "PenetrationHits", R"(, "61": 75)", R"(, "9": 200)", { 100, 0.5, 0.9, 0.9, 75 }, "damage M0 hit 100" },
        HitCase { "PenetrationFails", R"(, "61": 75)", R"(, "9": 200)", { 100, 0.5, 0.9, 0.9, 80 }, "damage M0 hit 70" },
        HitCase { "CriticalDamage", R"(, "14": 50, "18": 50)", "", { 100, 0.5, 0.9, 0.5 }, "damage M0 critical 200" },
        HitCase { "ReducedToOne", "", R"(, "60": 1000)", { 100, 0.5, 0.9, 0.9 }, "damage M0 hit 1" },
        HitCase { "ReducedByItsWholePart", "", R"(, "60": 30.9)", { 100, 0.5, 0.9, 0.9 }, "damage M0 hit 70" },
        HitCase { "HalfDown", R"(, "6": 2.5, "7": 2.5)", "", { 2.5, 0.5, 0.9, 0.9 }, "damage M0 hit 2" },
        HitCase { "HalfUp", R"(, "6": 3.5, "7": 3.5)", "", { 3.5, 0.5, 0.9, 0.9 }, "damage M0 hit 4" },
        HitCase { "ElementalPart", R"(, "24": 20, "27": 10)", R"(, "19": 50, "22": 90)", { 100, 0.5, 0.9, 0.9 },
            "damage M0 hit 111" },
        HitCase { "ElementalPartDefended", R"(, "24": 20)", R"(, "9": 200)", { 100, 0.5, 0.9, 0.9 },
            "damage M0 hit 84" }),
    [](const auto& info) { return std::string(info.param.name); });

// The monster has no defence here, so the block takes nothing off and the full 100 is shown; what
// differs from a plain hit is the presentation.
TEST_F(BattleAttack, ABlockedHitIsShownAsABlockWithoutAShake)
{
    // The fourth value, 0.25, is the block draw and lies under the 50 % of ability 17.
    Strike("", R"(, "17": 50)", { 0.5, 100, 0.5, 0.25, 0.9 });
    Resolve();
    const auto calls = ActionCalls(1);
    // The list is compared whole, so a shake or any other additional call within the action would
    // fail it. The spark is placed before its block form is chosen and is shown just ahead of the
    // damage.
    const std::vector<std::string> expected {
        "step H0 120", "anim H0 2", "sound snd_swing", "spark 0 at 100,80,1", "spark 0 block flipped", "sound snd_block",
        "spark 0 shown", "damage M0 block 100", "gauge M0 900/1000",
    };
    EXPECT_EQ(calls, expected);
}

// A hit draw of 1 misses even with HIT 100. The script stops there, as a miss has no block or
// critical to roll.
TEST_F(BattleAttack, AMissDodgesAndCountsNothing)
{
    Strike("", "", { 0.5, 100, 1 });
    Resolve();
    EXPECT_EQ(ActionCalls(1), (std::vector<std::string> { "step H0 120", "anim H0 2", "sound snd_swing",
                                  "spark 0 at 100,80,1", "dodge M0 100", "state M0 miss" }));
    // The tally reads maximum, current hit points, the state (1 standing, 99 fallen), damage
    // dealt, damage taken and healing done. The blow of 100 that missed is not added to the damage
    // dealt.
    EXPECT_EQ(Tally(0), "[500,500,1,0,0,0]");
}

// Gear decides how the attacker moves: with the equipped item it goes up to the target and stops
// 120 short, while the bare hero of the tests above records "step H0 120" instead. The walk
// belongs to the first step, so it is on record when Strike returns and no Resolve is needed.
TEST_F(BattleAttack, AMeleeAttackerWalksUpToItsTarget)
{
    AddEquipmentRow(9101, 111);
    Strike("", "", { 0.5, 100, 1 }, R"(, "equippedGears": [{"slot": 0, "item": {"code": 9101}}])");
    EXPECT_EQ(view.With("approach"), (std::vector<std::string> { "approach H0 M0 -120" }));
}

// The tally of a hero differs from that of a monster: a dodged blow leaves the hit points at 500
// and is still added to the damage taken.
TEST_F(BattleAttack, AMonsterMissingAHeroStillCountsTheBlowAsTaken)
{
    SetRun({ Hero(R"({"level": 10, "abilities": {"1": 500, "15": 500}})") },
        { Monster(R"({"code": 1, "level": 10, "damage_type": 1, "1": 1000, "6": 60, "7": 40})") });
    // Keys 10 and 90 put the monster first. Its roll of 55.5 lies between its 40 and 60 and the
    // hit draw of 1 misses; the tally below holds 55, the roll cut to its whole part.
    Start(std::vector<double> { 10, 90, 0.5, 55.5, 1 });
    field->NextStep();
    field->NextStep();
    EXPECT_TRUE(view.Has("state H0 miss"));
    EXPECT_EQ(Tally(0), "[500,500,1,0,55,0]");
}

// One attempt to poison monster 0. The first draw of a case decides whether the poison takes hold,
// and the following ones are tries of the resistance to stop it from lasting another turn.
struct StatusCase {
    const char* name;
    const char* hero;
    const char* monster;
    std::vector<double> draws; // after roll, hit, block, critical
    int turns;                 // 0: not inflicted
};

void PrintTo(const StatusCase& c, std::ostream* out) { *out << c.name; }

class BattleAttackStatus : public BattleAttack, public ::testing::WithParamInterface<StatusCase> { };

// The script checks also pin the number of resistance rolls: they end with the first success or at
// the limit of turns.
TEST_P(BattleAttackStatus, HoldsForOneTurnAndOneMoreForEachFailedResistance)
{
    // One case needs a successful block, which the draw of 0.1 gives against its 50 %; 0.9 blocks
    // nothing. The case is found by its name, so renaming it in the table changes the draw it
    // gets. Comparing with a std::string compares the text and not the two pointers.
    std::vector<double> script { 0.5, 100, 0.5, GetParam().name == std::string("BlockedHalvesTheChance") ? 0.1 : 0.9, 0.9 };
    script.insert(script.end(), GetParam().draws.begin(), GetParam().draws.end());
    Strike(GetParam().hero, GetParam().monster, script);
    Resolve();
    EXPECT_EQ(field->Random().ScriptLeft(), 0u);
    EXPECT_EQ(field->Random().Overruns(), 0);
    const auto& effects = *At(kMonster, 0).effects;
    if (GetParam().turns == 0) {
        EXPECT_TRUE(effects.empty());
        return;
    }
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0].battleEffect, E::poison);
    EXPECT_EQ(effects[0].turn, GetParam().turns);
    // The inflicting side is kept with the effect, so damage it does on later turns can be
    // credited to that side.
    EXPECT_EQ(effects[0].fromTeam, kHero);
    EXPECT_EQ(view.With("figure+"), (std::vector<std::string> { "figure+ M0 poison" }));
}

// Ability 28 is the chance and 33 the resistance, and a draw has to lie below its limit to
// succeed. With 40 - 10 = 30, a draw of 30 fails and 29 takes hold. After that 9.5 is below 10 and
// stops the poison at one turn, whereas 10 is not, adds a turn, and the next 5 stops it at two.
// Without resistance it runs to its limit of three. A chance of 300 counts as 75, and a block
// turns 40 into 20, so draws of 75 and 20 fail.
INSTANTIATE_TEST_SUITE_P(Cases, BattleAttackStatus,
    ::testing::Values(StatusCase { "NoResistanceLastsTheLimit", R"(, "28": 40)", "", { 39, 99, 100 }, 3 },
        StatusCase { "ChanceLessResistance", R"(, "28": 40)", R"(, "33": 10)", { 30 }, 0 },
        StatusCase { "ResistanceStopsTheFirstExtension", R"(, "28": 40)", R"(, "33": 10)", { 29, 9.5 }, 1 },
        StatusCase { "ResistanceFailsOnce", R"(, "28": 40)", R"(, "33": 10)", { 29, 10, 5 }, 2 },
        StatusCase { "FullResistanceHoldsOneTurn", R"(, "28": 150)", R"(, "33": 100)", { 10, 99.5 }, 1 },
        StatusCase { "ChanceCappedAt75", R"(, "28": 300)", "", { 75 }, 0 },
        StatusCase { "BlockedHalvesTheChance", R"(, "28": 40)", R"(, "17": 50)", { 20 }, 0 }),
    [](const auto& info) { return std::string(info.param.name); });

// The attacker can inflict both poison and stun on a monster that is already poisoned. The script
// has no value for a poison roll, so making one would shift the later draws and end in an overrun.
TEST_F(BattleAttack, AStatusAlreadyHeldIsNotRolledAgain)
{
    SetRun({ Hero(R"({"level": 10, "abilities": {"1": 500, "6": 100, "7": 100, "16": 100, "28": 40, "30": 40}})") },
        { Monster(R"({"code": 1, "level": 10, "1": 1000})") });
    Start(std::vector<double> { 90, 10, 0.5, 100, 0.5, 0.9, 0.9, 1, 50 }, [this] { Inflict(kMonster, 0, E::poison, 1); });
    field->NextStep();
    Resolve();
    EXPECT_EQ(field->Random().Overruns(), 0);
    // This is an assertion because the indexed reads of draws 7 and 8 below rely on the script
    // having been played to its end.
    ASSERT_EQ(field->Random().ScriptLeft(), 0u);
    const auto& draws = field->Random().Draws();
    ASSERT_EQ(draws.size(), 9u) << "no roll for the poison it holds";
    EXPECT_EQ(draws[7], (BattleRandom::Draw { Kind::Float, 0, 100, 1 })) << "the stun takes hold";
    EXPECT_EQ(draws[8], (BattleRandom::Draw { Kind::Float, 0, 100, 50 })) << "and resistance 0 fails to stop it";
    ASSERT_TRUE(At(kMonster, 0).HaveEffect(E::stun));
    // One turn plus one failed resistance makes two, and no further roll follows, so the stun's
    // limit is two turns where the poison's is three.
    EXPECT_EQ(At(kMonster, 0).effects->back().turn, 2);
}

// The order under test is reflection, counter-attack, second strike and, once all blows are done,
// the stolen hit points. Each step has its own draws, so swapping two of them would hand a value
// to the wrong roll.
TEST_F(BattleAttack, AllFourFollowUpsInTheirOrder)
{
    // Hero 0 steals 12.7 a hit and strikes twice half the time; monster 0 reflects 30 % and
    // counters 60 % of its hits.
    SetRun({ Hero(R"({"level": 10, "abilities": {"1": 500, "6": 100, "7": 100, "58": 12.7, "66": 50}})") },
        { Monster(R"({"code": 1, "level": 10, "damage_type": 1, "1": 150, "6": 50, "7": 40, "59": 30, "65": 60})") });
    const std::vector<double> script {
        90, 10,     // turn keys: the hero first
        0.5,        // the hero's target
        100,        // its roll
        0.1, 0.9, 0.9, // hit (80 %), no block, no critical
        10,         // counter-attack (60 > 10)
        0.1, 0.9, 0.9, // the counter's hit, block, critical
        50,         // the counter's roll
        10,         // double attack (50 > 10)
        0.1, 0.9, 0.9, // the second strike's hit, block, critical
        100,        // its roll
    };
    Start(script);
    EXPECT_EQ(driver->Run(), Step::Ended());
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(field->Random().ScriptLeft(), 0u);
    EXPECT_EQ(field->Random().Overruns(), 0);
    // Recording the range beside the value shows which roll took it: 0 to 1 for target, hit, block
    // and critical, 0 to 100 for keys and chances, minimum to maximum for a damage roll. A roll is
    // drawn even when both ends are 100. The values 0.1 and 0.9 are written as floats because the
    // doubles of the same spelling are different numbers; 0.5 and the whole numbers are exact in
    // both.
    const std::vector<BattleRandom::Draw> expectedDraws {
        { Kind::Float, 0, 100, 90 }, { Kind::Float, 0, 100, 10 }, { Kind::Float, 0, 1, 0.5 },
        { Kind::Float, 100, 100, 100 }, { Kind::Float, 0, 1, 0.1f }, { Kind::Float, 0, 1, 0.9f },
        { Kind::Float, 0, 1, 0.9f }, { Kind::Float, 0, 100, 10 }, { Kind::Float, 0, 1, 0.1f },
        { Kind::Float, 0, 1, 0.9f }, { Kind::Float, 0, 1, 0.9f }, { Kind::Float, 40, 50, 50 },
        { Kind::Float, 0, 100, 10 }, { Kind::Float, 0, 1, 0.1f }, { Kind::Float, 0, 1, 0.9f },
        { Kind::Float, 0, 1, 0.9f }, { Kind::Float, 100, 100, 100 },
    };
    EXPECT_EQ(field->Random().Draws(), expectedDraws);

    const std::vector<std::string> shown {
        "damage M0 hit 100",  // the main hit
        "damage H0 hit 30",   // 30 % reflected
        "damage H0 hit 50",   // the counter, at the hero's defence of 0
        "damage M0 hit 100",  // the second strike kills what is left (50)
        "damage H0 heal 12",  // the stolen hit points, once for the action
    };
    EXPECT_EQ(Damage(), shown);
    const int counter = view.IndexOf("state M0 counterAttack");
    const int twice = view.IndexOf("state H0 doubleAttack");
    EXPECT_LT(view.IndexOf("damage H0 hit 30"), counter);
    EXPECT_LT(counter, view.IndexOf("damage H0 hit 50"));
    EXPECT_LT(view.IndexOf("damage H0 hit 50"), twice);
    EXPECT_TRUE(view.Has("spark 3 at -100,80,1")) << "the counter's spark over the hero, the mirror of the main one";
    EXPECT_TRUE(view.Has("spark 3 at 100,80,1")) << "the second strike's over the monster";
    // 500 - 30 - 50 + 12 = 432 hit points. The damage dealt is 100 plus the 50 the monster had
    // left, not 200, and the theft of 12.7 counts as 12.
    EXPECT_EQ(Tally(0), "[500,432,1,150,80,12]");
    EXPECT_NEAR(driver->ElapsedSeconds(), 0.2 + 1.0 + 1.0 + 1.0, 1e-6) << "approach, double attack, targets, return";
}

// Death is settled after the follow-ups, so the fallen monster still answers. It reflects 50 % of
// the full 100, not of the 60 hit points it lost, and its counter adds 20; the tally has 60 dealt
// and 70 taken.
TEST_F(BattleAttack, ATargetKilledByTheMainStrikeStillReflectsAndCounters)
{
    SetRun({ Hero(R"({"level": 10, "abilities": {"1": 500, "6": 100, "7": 100, "16": 100}})") },
        { Monster(R"({"code": 1, "level": 10, "damage_type": 1, "1": 60, "6": 20, "7": 20, "59": 50, "65": 60})") });
    Start(std::vector<double> { 90, 10, 0.5, 100, 0.1, 0.9, 0.9, 10, 0.1, 0.9, 0.9, 20 });
    EXPECT_EQ(driver->Run(), Step::Ended());
    EXPECT_EQ(field->Random().Overruns(), 0);
    EXPECT_EQ(Damage(), (std::vector<std::string> { "damage M0 hit 100", "damage H0 hit 50", "damage H0 hit 20" }));
    EXPECT_EQ(Tally(0), "[500,430,1,60,70,0]");
    EXPECT_EQ(ends, 1);
}

// Ability 60 at 1000 would bring an ordinary hit down to 1, as in "ReducedToOne", but the
// counter's 7 arrives whole.
TEST_F(BattleAttack, ACounterTakesNoReductionAndAMissedOneDodgesAway)
{
    SetRun({ Hero(R"({"level": 10, "abilities": {"1": 500, "6": 100, "7": 100, "16": 100, "60": 1000}})") },
        { Monster(R"({"code": 1, "level": 10, "damage_type": 1, "1": 1000, "6": 7, "7": 7, "65": 60})") });
    Start(std::vector<double> { 90, 10, 0.5, 100, 0.1, 0.9, 0.9, 10, 0.1, 0.9, 0.9, 7 });
    field->NextStep();
    Resolve();
    EXPECT_EQ(view.With("damage H0"), (std::vector<std::string> { "damage H0 hit 7" }));

    // The second half plays the same run on a new field. It needs an empty view record as well, or
    // the 7 shown before would fail the last check.
    MakeField();
    // The script ends with the counter's hit draw of 1: a missed counter rolls no block, critical
    // or damage.
    Start(std::vector<double> { 90, 10, 0.5, 100, 0.1, 0.9, 0.9, 10, 1 });
    field->NextStep();
    Resolve();
    EXPECT_TRUE(view.Has("state H0 miss"));
    EXPECT_TRUE(view.Has("dodge H0 -100")) << "away from the monster";
    EXPECT_TRUE(view.With("damage H0").empty());
}

// Hero 0 has 20 hit points and takes back 75 of its 100. Its theft of 50 would lift it above zero
// again if the heal were applied, so the heal must depend on the attacker still standing.
TEST_F(BattleAttack, AnAttackerKilledByAReflectionIsNotHealedBack)
{
    SetRun({ Hero(R"({"level": 10, "abilities": {"1": 20, "6": 100, "7": 100, "58": 50}})"), Hero("{}") },
        { Monster(R"({"code": 1, "level": 10, "1": 1000, "59": 75})") });
    Start(std::vector<double> { 90, 20, 10, 0.5, 100, 0.1, 0.9, 0.9 });
    field->NextStep();
    Resolve();
    // The third step runs what follows the wait after the blow, where the death and the missing
    // heal can be seen.
    field->NextStep();
    EXPECT_FALSE(At(kHero, 0).bAlive);
    EXPECT_FALSE(view.Has("damage H0 heal 50"));
    // The state is 99 for the fallen hero, and the damage taken is the full 75 although it had 20
    // to lose.
    EXPECT_EQ(Tally(0), "[20,0,99,100,75,0]");
}

// Adds skill rows to the duel. In these rows target 1 is one ally, 2 the own side, 3 one enemy and
// 4 all enemies; type 1 gives a plain amount and type 2 a percentage. The rows are added before a
// test starts its field.
class BattleAttackSkill : public BattleAttack {
protected:
    void SetUp() override
    {
        BattleAttack::SetUp();
        // 9700: fire damage; 9701: a heal for the whole side; 9702: a buff and debuff of
        // MaxPATK +20 for 2 turns on one enemy or one ally; 9703: strength 150 % plus 20 fire.
        AddSkillRow(R"({"code": 9700, "skill_level": 1, "skill_type": 1, "target": 3, "prob": 100, "cooltime": 2,
            "ability_1": 48, "type_1": 2, "value_1": 100, "duration_1": 0})");
        AddSkillRow(R"({"code": 9701, "skill_level": 1, "skill_type": 1, "target": 2, "prob": 100, "cooltime": 0,
            "ability_1": 57, "type_1": 2, "value_1": 30, "duration_1": 0})");
        AddSkillRow(R"({"code": 9702, "skill_level": 1, "skill_type": 1, "target": 3, "prob": 100, "cooltime": 0,
            "ability_1": 6, "type_1": 1, "value_1": 20, "duration_1": 2})");
        AddSkillRow(R"({"code": 9712, "skill_level": 1, "skill_type": 1, "target": 1, "prob": 100, "cooltime": 0,
            "ability_1": 6, "type_1": 1, "value_1": 20, "duration_1": 2})");
        AddSkillRow(R"({"code": 9703, "skill_level": 1, "skill_type": 1, "target": 3, "prob": 100, "cooltime": 0,
            "ability_1": 47, "type_1": 2, "value_1": 150, "duration_1": 0,
            "ability_2": 48, "type_2": 1, "value_2": 20, "duration_2": 0})");
        AddSkillRow(R"({"code": 70003, "skill_level": 1, "skill_type": 1, "target": 4, "prob": 100, "cooltime": 0})");
        AddSkillRow(R"({"code": 9704, "skill_level": 1, "skill_type": 1, "target": 4, "prob": 100, "cooltime": 0})");
    }
    // Begins with a comma because Strike appends it after the closed "abilities" object.
    static std::string Skill(int code) { return R"(, "equippedSkills": [{"skillCode": )" + std::to_string(code) + R"(, "level": 1}])"; }
};

// The skill's 100 fire damage meets resistance 90, counted as 75, and leaves 25; at -90 it grows
// by 75 to 175. The 90 of an ordinary hit's elemental part is not limited this way, as
// "ElementalPart" shows.
TEST_F(BattleAttackSkill, ElementalResistanceCountsAtMost75EitherWay)
{
    for (const auto& [resistance, shown] : { std::pair { "90", "damage M0 hit 25" }, std::pair { "-90", "damage M0 hit 175" } }) {
        MakeField();
        // Skill try, the pick among one, the target, the roll; no hit, block or critical roll.
        Strike("", std::string(R"(, "19": )") + resistance, { 50, 0, 0.5, 100 }, Skill(9700));
        Resolve();
        EXPECT_EQ(field->Random().Overruns(), 0);
        EXPECT_EQ(Damage(), (std::vector<std::string> { shown }));
        EXPECT_EQ((*At(kHero, 0).skills)[0].coolTime, 2) << "the skill's cooltime starts";
    }
}

// The roll of 100 becomes 150 through the 150 % row, and the plain 20 fire is added to that, not
// multiplied by it: 170.
TEST_F(BattleAttackSkill, StrengthRowsTurnTheRollBeforeDefence)
{
    Strike("", "", { 50, 0, 0.5, 100 }, Skill(9703));
    Resolve();
    EXPECT_EQ(Damage(), (std::vector<std::string> { "damage M0 hit 170" }));
    EXPECT_EQ(view.With("skill"), (std::vector<std::string> { "skill M0 9703 -1" })) << "on the target's own figure";
    EXPECT_TRUE(view.Has("sound snd_skill"));
    EXPECT_FALSE(view.Has("sound snd_swing"));
}

// 30 % of 200 is 60 and of 1000 is 300, so the share follows the maximum and not the current hit
// points. The healer is credited with the sum, 360.
TEST_F(BattleAttackSkill, AHealRestoresAShareOfEachTargetsMaximum)
{
    SetRun({ Hero(R"({"abilities": {"1": 200}})" + std::string("")), Hero(R"({"abilities": {"1": 1000}})") },
        { Monster(R"({"code": 1, "level": 10, "1": 1000})") });
    // The skill and the wounded state are written into the store between SetRun and Start, since
    // Start builds the fighters from it.
    store->mFieldInfo.PartyInfo[0].Set("equippedSkills", Parse(R"([{"skillCode": 9701, "level": 1}])"));
    store->mFieldInfo.CurrentPartyInfo.SetAt(0, Parse("[200, 50, 1, 0, 0, 0]"));
    store->mFieldInfo.CurrentPartyInfo.SetAt(1, Parse("[1000, 100, 1, 0, 0, 0]"));
    // After the three keys come the skill try, the pick of the skill and the damage roll. No
    // target is drawn, because the skill takes the whole side.
    Start(std::vector<double> { 90, 20, 10, 50, 0, 0 });
    field->NextStep();
    Resolve();
    field->NextStep();
    EXPECT_EQ(Damage(), (std::vector<std::string> { "damage H0 heal 60", "damage H1 heal 300" }));
    EXPECT_EQ(At(kHero, 0).nCurHp, 110) << "its own heal is kept after the action";
    EXPECT_EQ(Tally(0), "[200,110,1,0,0,360]");
    EXPECT_EQ(view.With("skill"), (std::vector<std::string> { "skill H3 9701 1" })) << "the side's last figure";
}

TEST_F(BattleAttackSkill, ABuffGoesToAnAllyWithoutHittingItAndADebuffHitsAnEnemy)
{
    SetRun({ Hero(R"({"level": 10, "abilities": {"1": 500, "6": 100, "7": 100}})"), Hero("{}") },
        { Monster(R"({"code": 1, "level": 10, "1": 1000})") });
    store->mFieldInfo.PartyInfo[0].Set("equippedSkills", Parse(R"([{"skillCode": 9712, "level": 1}])"));
    // The target draw of 1 picks the last of the two heroes, so the buff lands on hero 1 and not
    // on its caster.
    Start(std::vector<double> { 90, 20, 10, 50, 0, 1, 100 });
    field->NextStep();
    Resolve();
    ASSERT_EQ(At(kHero, 1).effects->size(), 1u);
    EXPECT_EQ((*At(kHero, 1).effects)[0].battleEffect, E::buff);
    EXPECT_EQ((*At(kHero, 1).effects)[0].turn, 2);
    EXPECT_TRUE(view.Has("sound snd_buff"));
    EXPECT_FALSE(view.Has("state H1 miss")) << "a buffed ally does not dodge";
    EXPECT_TRUE(Damage().empty());
    EXPECT_EQ(Tally(1), "[100,100,1,0,100,0]") << "the rolled blow counts as taken";

    MakeField();
    Strike("", "", { 50, 0, 0.5, 100 }, Skill(9702));
    Resolve();
    ASSERT_EQ(At(kMonster, 0).effects->size(), 1u);
    EXPECT_EQ((*At(kMonster, 0).effects)[0].battleEffect, E::debuff);
    EXPECT_TRUE(view.Has("sound snd_debuff"));
    EXPECT_EQ(Damage(), (std::vector<std::string> { "damage M0 hit 100" }));
}

// Both skills are aimed at all enemies and draw no target. The code decides the animation: 70003
// plays on the four figures M0 to M3, though a single monster stands there, and 9704 on M3 alone.
TEST_F(BattleAttackSkill, AreaAnimationsPlayOnEveryFigureOrOnTheLast)
{
    Strike("", "", { 50, 0, 100 }, Skill(70003));
    Resolve();
    EXPECT_EQ(view.With("skill"),
        (std::vector<std::string> { "skill M0 70003 1", "skill M1 70003 1", "skill M2 70003 1", "skill M3 70003 1" }));
    MakeField();
    Strike("", "", { 50, 0, 100 }, Skill(9704));
    Resolve();
    EXPECT_EQ(view.With("skill"), (std::vector<std::string> { "skill M3 9704 1" }));
}

} // namespace
} // namespace velmora
