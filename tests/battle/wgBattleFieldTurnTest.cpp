/*
 * Runs wgBattleField on known random numbers and checks who acts when, whom a fighter picks as its
 * target, and what effects and skills do around an action. A test sets up both sides with SetRun,
 * then either starts a fight with Start and steps it into a given action, or calls InitSetting and
 * asks PickTarget directly. Scripted draws are used up in the order the field asks for them, so
 * one draw more or less shifts all that follow. The turn list, the fighters' state, the recorded
 * draws and the calls logged by the view serve as evidence.
 */
#include "battle/BattleFixture.h"

#include <gtest/gtest.h>

#include <ostream>

namespace velmora {
namespace {

using platform::Json;
using E = Common::BATTLE_EFFECT;
using T = Common::SKILL_TARGET;
using stTurn = wgBattleField::stTurn;
using Kind = BattleRandom::Draw::Kind;

// "H0", "M1", ... for a list of turns.
std::vector<std::string> Slots(const std::vector<stTurn>& turns)
{
    // The names come from the view's own Who, so a slot reads the same here as in the logged calls
    // the tests look up, such as "state M0 miss".
    std::vector<std::string> names;
    for (const auto& turn : turns)
        names.push_back(testing::RecordingBattleView::Who(turn.eTeam, turn.nIdx));
    return names;
}

class BattleTurns : public testing::BattleFixture {
protected:
    // Fighters that never hurt each other: no attack, every blow 0.
    static Json Idle(int classCode = 100) { return Hero(R"({"classCode": )" + std::to_string(classCode) + "}"); }
    static Json IdleMonster(int code = 1) { return Monster(R"({"code": )" + std::to_string(code) + R"(, "level": 1, "1": 100})"); }

    // Writes one row per class into the class_target table, under the class code as text. The
    // tests call it before InitSetting, so that the rates are in place when the field is set up.
    void SetRates(std::initializer_list<std::pair<int, double>> rates)
    {
        for (const auto& [classCode, rate] : rates) {
            Json row = Json::Object();
            row.Set("class", classCode);
            row.Set("value", rate);
            tables->mData["class_target"].Set(std::to_string(classCode), row);
        }
    }
};

TEST_F(BattleTurns, TheOrderIsByKeyHighestFirstAndTheActorMovesToTheEnd)
{
    SetRun({ Idle(), Idle() }, { IdleMonster() });
    // Keys in set-up order (heroes, then monsters); then the monster's pick, its roll and a miss.
    Start(std::vector<double> { 70, 35, 90, 0, 0, 1 });
    // The draws 70, 35 and 90 go to H0, H1 and M0, so the monster leads although it was set up
    // last.
    EXPECT_EQ(Slots(field->mAtkTurn), (std::vector<std::string> { "M0", "H0", "H1" }));
    EXPECT_EQ(field->mAtkTurn[0].fDex, 90.0);
    RunIntoAction(2);
    // One action has passed. M0 stands behind H1 although its key of 90 is still the highest: the
    // list is rotated, not sorted again.
    EXPECT_EQ(Slots(field->mAtkTurn), (std::vector<std::string> { "H0", "H1", "M0" }));
    EXPECT_EQ(field->mAtkTurn.back().fDex, 90.0) << "re-queued with its key";
}

TEST_F(BattleTurns, EqualKeysKeepTheirOrder)
{
    SetRun({ Idle(), Idle(), Idle() }, { IdleMonster(), IdleMonster() });
    // With five equal keys only a stable sort keeps the set-up order, heroes before monsters.
    Start(std::vector<double> { 50, 50, 50, 50, 50 });
    EXPECT_EQ(Slots(field->mAtkTurn), (std::vector<std::string> { "H0", "H1", "H2", "M0", "M1" }));
}

TEST_F(BattleTurns, OnlyTheLivingGetATurn)
{
    SetRun({ Idle(), Idle() }, { IdleMonster() });
    // This record makes hero 0 dead before the field is set up. The keys then go to H1 (10) and M0
    // (20).
    store->mFieldInfo.CurrentPartyInfo.SetAt(0, Parse("[100, 0, 99, 0, 0, 0]"));
    Start(std::vector<double> { 10, 20 });
    EXPECT_EQ(Slots(field->mAtkTurn), (std::vector<std::string> { "M0", "H1" }));
    // A key drawn for the dead hero would hand every later fighter the wrong scripted number.
    EXPECT_EQ(field->Random().Draws().size(), 2u);
}

// One call of PickTarget: the numbers it is fed, the slots it must return and how many draws it
// may use. Picks of a whole team or of oneself must use none.
struct PickCase {
    const char* name;
    T target;
    std::vector<double> script;
    std::vector<std::string> expected;
    size_t draws;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case by its name
// instead of dumping its bytes.
void PrintTo(const PickCase& c, std::ostream* out) { *out << c.name; }

class BattleTurnsPick : public BattleTurns, public ::testing::WithParamInterface<PickCase> { };

TEST_P(BattleTurnsPick, PicksAmongTheLivingInSlotOrder)
{
    // Monster 0 picks among three heroes of rates 1, 3 and 0.1, hero 1 being dead.
    SetRates({ { 100, 1 }, { 200, 3 }, { 300, 0.1 } });
    // The living heroes are H0 at rate 1 and H2 and H3 at 0.1 each, 1.2 in all. H1's rate of 3
    // must not enter the sum, or a draw of 1.05 would land on it.
    SetRun({ Idle(100), Idle(200), Idle(300), Idle(300) }, { IdleMonster(), IdleMonster() });
    store->mFieldInfo.CurrentPartyInfo.SetAt(1, Parse("[100, 0, 99, 0, 0, 0]"));
    // Set-up comes first and the script after it, so that the script and the recorded draws belong
    // to the pick alone.
    field->InitSetting();
    field->SetRandom(BattleRandom::Scripted(GetParam().script));
    field->Random().SetRecording(true);
    EXPECT_EQ(Slots(field->PickTarget({ kMonster, 0, 7 }, GetParam().target)), GetParam().expected);
    EXPECT_EQ(field->Random().Draws().size(), GetParam().draws);
}

// A weighted pick walks the living and takes off each rate: 1.05 less H0's 1 leaves 0.05, which
// falls within H2's 0.1. A pick in one's own team draws an index instead, so 1 means M1.
INSTANTIATE_TEST_SUITE_P(Cases, BattleTurnsPick,
    ::testing::Values(PickCase { "WeightedAtZeroTakesTheFirstLiving", T::otherteam_one, { 0 }, { "H0" }, 1 },
        PickCase { "WeightedPassesOverTheDead", T::otherteam_one, { 1.05 }, { "H2" }, 1 },
        PickCase { "WeightedAtTheSumTakesTheLast", T::otherteam_one, { 99 }, { "H3" }, 1 },
        PickCase { "OneOfMyTeam", T::myteam_one, { 1 }, { "M1" }, 1 },
        PickCase { "AllOfMyTeam", T::myteam_all, {}, { "M0", "M1" }, 0 },
        PickCase { "AllOfTheOtherTeam", T::otherteam_all, {}, { "H0", "H2", "H3" }, 0 },
        PickCase { "Self", T::self, {}, { "M0" }, 0 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BattleTurns, AWeightedPickLeftOverByFloatRoundingTakesTheLastLiving)
{
    // 0.1 + 0.1 + 0.1 as floats is a little more than the three subtracted again.
    SetRates({ { 300, 0.1 } });
    SetRun({ Idle(300), Idle(300), Idle(300) }, { IdleMonster() });
    field->InitSetting();
    // The scripted 1 is above the sum of about 0.3, so the walk can pass all three heroes without
    // stopping. The pick must then fall back on H2 and not come back empty.
    field->SetRandom(BattleRandom::Scripted({ 1 }));
    EXPECT_EQ(Slots(field->PickTarget({ kMonster, 0, 0 }, T::otherteam_one)), (std::vector<std::string> { "H2" }));
}

TEST_F(BattleTurns, AHigherTargetRateDrawsMoreAttacks)
{
    SetRates({ { 100, 1 }, { 200, 3 } });
    SetRun({ Idle(100), Idle(200) }, { IdleMonster() });
    field->InitSetting();
    int picked[2] = {};
    // No script is set here, so the field's own random source decides. Hero 1 should get 3 / (1 +
    // 3) = 0.75 of the picks; over 4000 of them the standard deviation is about 0.007, which puts
    // the tolerance of 0.03 beyond four deviations.
    for (int i = 0; i < 4000; ++i)
        ++picked[field->PickTarget({ kMonster, 0, 0 }, T::otherteam_one)[0].nIdx];
    EXPECT_NEAR(picked[1] / 4000.0, 0.75, 0.03);
}

TEST_F(BattleTurns, PicksOnSidesWithoutLivingOrWithoutRecords)
{
    SetRun({ Idle(), Idle() }, {});
    for (int slot : { 0, 1 })
        store->mFieldInfo.CurrentPartyInfo.SetAt(static_cast<size_t>(slot), Parse("[100, 0, 99, 0, 0, 0]"));
    field->InitSetting();
    field->Random().SetRecording(true);
    EXPECT_TRUE(field->PickTarget({ kHero, 0, 0 }, T::otherteam_one).empty()) << "no monster records at all";
    EXPECT_TRUE(field->PickTarget({ kHero, 0, 0 }, T::myteam_one).empty());
    EXPECT_TRUE(field->Random().Draws().empty()) << "a pick among no living draws nothing";

    // Now the heroes have records but none is alive. The weighted pick still names slot 0, while a
    // side without records gave an empty list above, so a caller must check for empty before it
    // takes the first entry.
    SetRun({ Idle(), Idle() }, { IdleMonster() });
    for (int slot : { 0, 1 })
        store->mFieldInfo.CurrentPartyInfo.SetAt(static_cast<size_t>(slot), Parse("[100, 0, 99, 0, 0, 0]"));
    field->InitSetting();
    EXPECT_EQ(Slots(field->PickTarget({ kMonster, 0, 0 }, T::otherteam_one)), (std::vector<std::string> { "H0" }))
        << "no living enemy: slot 0 still";
}

TEST_F(BattleTurns, AFightWithoutEnemiesEndsAtTheFirstAction)
{
    SetRun({ Idle() }, {});
    Start();
    // The missing enemy side is noticed inside the first action, not by Start, which is why one
    // action is counted.
    EXPECT_EQ(driver->Run().kind, wgBattleField::Step::Kind::Ended);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(field->ActionCount(), 1);
}

TEST_F(BattleTurns, AConfusedHeroPicksAgainUntilItIsNotItself)
{
    SetRun({ Idle() }, { IdleMonster() });
    // 90 and 10 are the keys, so H0 acts first. 0.75 chooses its own side and 0 finds only itself,
    // so it picks again: 0.25 chooses the other side and 0.5 the monster. The last two are the
    // damage roll and a hit roll that misses.
    Start(std::vector<double> { 90, 10, 0.75, 0, 0.25, 0.5, 0, 1 }, [this] { Inflict(kHero, 0, E::confuse, 2); });
    RunIntoAction(2);
    ASSERT_GE(field->Random().Draws().size(), 8u);
    const auto& draws = field->Random().Draws();
    // A Draw lists its kind, its lower and upper bound and the value handed out, so the bounds the
    // field asked for are checked too.
    EXPECT_EQ(draws[2], (BattleRandom::Draw { Kind::Float, 0, 1, 0.75 })) << "side: own";
    EXPECT_EQ(draws[3], (BattleRandom::Draw { Kind::Int, 0, 0, 0 })) << "the only one of its side: itself";
    EXPECT_EQ(draws[4], (BattleRandom::Draw { Kind::Float, 0, 1, 0.25 })) << "side: other";
    EXPECT_EQ(draws[5], (BattleRandom::Draw { Kind::Float, 0, 1, 0.5 })) << "the weighted pick among the monsters";
    EXPECT_EQ(draws[7], (BattleRandom::Draw { Kind::Float, 0, 1, 1 })) << "after the roll, the hit roll";
    EXPECT_TRUE(view.Has("approach H0 M0 -120") || view.Has("step H0 120"));
    EXPECT_TRUE(view.Has("state M0 miss"));
}

TEST_F(BattleTurns, ATauntedFighterUsesNoSkillAndAttacksItsTaunter)
{
    // At prob 100 and without a cool time, only the taunt keeps this skill from being used.
    AddSkillRow(R"({"code": 9600, "skill_level": 1, "skill_type": 1, "target": 4, "prob": 100, "cooltime": 0})");
    SetRun({ Hero(R"({"equippedSkills": [{"skillCode": 9600, "level": 1}]})") }, { IdleMonster(), IdleMonster() });
    // The keys 90, 20 and 10 put H0 first. The taunter is monster 1, not 0, so a pick that merely
    // took the first slot would show.
    Start(std::vector<double> { 90, 20, 10, 0, 1 }, [this] { Inflict(kHero, 0, E::taunt, 2, kMonster, 1); });
    RunIntoAction(2);
    const auto& draws = field->Random().Draws();
    ASSERT_GE(draws.size(), 5u);
    EXPECT_EQ(draws[3], (BattleRandom::Draw { Kind::Float, 0, 0, 0 })) << "straight to the roll: no skill, no pick";
    EXPECT_EQ(draws[4], (BattleRandom::Draw { Kind::Float, 0, 1, 1 }));
    EXPECT_TRUE(view.Has("state M1 miss"));
    EXPECT_FALSE(view.Has("sound snd_skill"));
}

TEST_F(BattleTurns, AStunnedFighterTakesItsPoisonCountsDownAndWaits)
{
    // With prob 0 the skill is never used, so its cool time can change only by the countdown.
    AddSkillRow(R"({"code": 9601, "skill_level": 1, "skill_type": 1, "target": 3, "prob": 0, "cooltime": 0})");
    SetRun({ Hero(R"({"equippedSkills": [{"skillCode": 9601, "level": 1}]})") }, { IdleMonster() });
    Start(std::nullopt, [this] {
        // Stun goes on before poison and so holds icon slot 0, the one cleared below. Once it has
        // run out, poison moves up to effects[0].
        Inflict(kHero, 0, E::stun, 1);
        Inflict(kHero, 0, E::poison, 2, kMonster, 0);
        (*At(kHero, 0).skills)[0].coolTime = 2;
    });
    // The keys were not scripted, so the order is set by hand to make the hero act first.
    SetOrder({ { kHero, 0 }, { kMonster, 0 } });
    const size_t drawsBefore = field->Random().Draws().size();
    EXPECT_EQ(field->NextStep(), wgBattleField::Step::Wait(1.0f)) << "the stunned one only waits";
    EXPECT_EQ(field->Random().Draws().size(), drawsBefore) << "it draws nothing";
    // Poison takes 5 of the hero's 100 health, a twentieth, even though the hero cannot act.
    EXPECT_EQ(ActionCalls(1), (std::vector<std::string> { "damage H0 poison 5", "gauge H0 95/100", "figure- H0 100", "icon- H0 0" }));
    EXPECT_FALSE(At(kHero, 0).HaveEffect(E::stun)) << "its one turn of stun is over";
    EXPECT_EQ((*At(kHero, 0).effects)[0].turn, 1);
    EXPECT_EQ((*At(kHero, 0).skills)[0].coolTime, 1);
    RunIntoAction(2);
    EXPECT_EQ(Slots(field->mAtkTurn), (std::vector<std::string> { "M0", "H0" }));
}

TEST_F(BattleTurns, SkillsWaitOutTheirCoolTime)
{
    for (int cooltime : { 1, 3 }) {
        AddSkillRow(R"({"code": 9602, "skill_level": 1, "skill_type": 1, "target": 3, "prob": 100, "cooltime": )"
            + std::to_string(cooltime) + "}");
        SetRun({ Hero(R"({"equippedSkills": [{"skillCode": 9602, "level": 1}]})") }, { IdleMonster() });
        // A new field for each cool time keeps the second pass from going on with the first one's
        // fight.
        MakeField();
        Start();
        SetOrder({ { kHero, 0 }, { kMonster, 0 } });
        // Hero and monster alternate, so the hero owns the odd actions. Stopping in action 13
        // leaves its six turns, 1 to 11, complete.
        RunIntoAction(13);
        std::string used;
        for (int action = 1; action <= 11; action += 2) {
            const auto calls = ActionCalls(action);
            used += std::find(calls.begin(), calls.end(), "sound snd_skill") != calls.end() ? "S" : "n";
        }
        // The cool time drops by one on each of the hero's own turns. After a use in action 1 a
        // value of 3 reads 2 in action 3, 1 in action 5 and 0 in action 7, where the skill is used
        // again; a value of 1 is gone by the very next turn.
        EXPECT_EQ(used, cooltime == 1 ? "SSSSSS" : "SnnSnn") << "cooltime " << cooltime;
    }
}

TEST_F(BattleTurns, PoisonIsCreditedToWhoeverPoisoned)
{
    SetRun({ Idle(), Idle() }, { Monster(R"({"code": 1, "level": 1, "1": 1000})") });
    Start(std::nullopt, [this] { Inflict(kMonster, 0, E::poison, 3, kHero, 1); });
    // The monster goes first, so its poison is the only damage dealt when the tallies are read.
    SetOrder({ { kMonster, 0 }, { kHero, 0 }, { kHero, 1 } });
    field->NextStep();
    EXPECT_TRUE(view.Has("damage M0 poison 50"));
    // The fourth number of a tally is the damage dealt: a twentieth of 1000 goes to H1, who
    // poisoned, and nothing to H0.
    EXPECT_EQ(Tally(1), "[100,100,1,50,0,0]");
    EXPECT_EQ(Tally(0), "[100,100,1,0,0,0]");
}

TEST_F(BattleTurns, StatsAreRecomputedBeforeEachAction)
{
    SetRun({ Idle() }, { IdleMonster() });
    Start(std::nullopt, [this] {
        wgBattleField::stEffect buff;
        buff.battleEffect = E::buff;
        buff.ability = static_cast<int>(Common::ABILITY_CODE::HIT);
        buff.type = static_cast<int>(Common::ABILITY_TYPE::plus);
        buff.value = 15;
        buff.turn = 5;
        field->mObjects[1][0].AddEffect(buff, false);
    });
    // AddEffect only stores the buff; the ability keeps its old value until an action recomputes
    // it.
    EXPECT_EQ(At(kMonster, 0).fHIT, 0);
    RunIntoAction(1);
    EXPECT_EQ(At(kMonster, 0).fHIT, 15) << "every combatant, not only the actor";
}

} // namespace
} // namespace velmora
