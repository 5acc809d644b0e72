/*
 * Follows a field run from entry through its fights to the ranking, the chests and the claim, and
 * checks what resurrections, dungeon retries and the speed item cost on the way. SetUp enters a
 * field with a new hero, so each test starts with an open run and 500 crystals, and entering again
 * ends that run. A fight's report sets the party's condition, which later prices a resurrection
 * outside a fight and ranks the members at the end of the stage. Crystals are read from the state
 * file, so looking at them leaves the token alone.
 */
#include "LocalGameFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <ostream>
#include <set>
#include <string>

namespace velmora {
namespace {

using nlohmann::json;
using testing::LocalGameFixture;

constexpr const char* kGuest = "GUEST_000001";
constexpr const char* kOtherGuest = "GUEST_000002";

// The seed's prices: a hero's resurrection 100, a dungeon floor's 100 a retry; a new player
// holds 500 crystals.
class LocalGameBattle : public LocalGameFixture {
protected:
    void SetUp() override
    {
        LocalGameFixture::SetUp();
        token = SignInWithHero(kGuest);
        run = Ask("/battle/enter/field", { { "fieldCode", 1010001 }, { "difficulty", 2 }, { "parties", json::array() } }, token);
        ASSERT_TRUE(run.value("result", false)) << run.dump();
        fieldId = run["fieldId"];
    }
    // The flags go out as given. Without an id the request names the run from SetUp, even after
    // another entry has ended it.
    json Resurrect(int inBattle, int justMe, const std::string& id = "")
    {
        return Ask("/battle/resurrection",
            { { "fieldId", id.empty() ? fieldId : id }, { "inBattle", inBattle }, { "justMe", justMe } }, token);
    }
    // The guest's crystals as the state file keeps them (a sign-in would replace the token).
    int64_t Crystals() const { return json::parse(StateText())["accounts"][kGuest]["user"]["crystal"].get<int64_t>(); }

    std::string token;
    json run;
    std::string fieldId;
};

TEST_F(LocalGameBattle, EnteringAFieldServesAPartyOfFourUnderAFreshRunId)
{
    EXPECT_EQ(run["fieldCode"], 1010001) << "the field the client chose";
    EXPECT_EQ(run["difficulty"], 2);
    EXPECT_EQ(run["stageSize"], 4);
    ASSERT_EQ(run["areas"].size(), 16u);
    std::set<int> objects;
    for (const auto& area : run["areas"]) {
        EXPECT_FALSE(area.contains("params")) << "an area shows what it holds once entered";
        // An area without an object counts as 0, which the loop over 1 to 8 below leaves out. The
        // set folds repeats, so 16 areas can share eight kinds.
        objects.insert(area.value("obj", 0));
    }
    for (int type = 1; type <= 8; ++type)
        EXPECT_EQ(objects.count(type), 1u) << "the field holds every kind of object: " << type;
    const json& party = run["parties"];
    ASSERT_EQ(party.size(), 4u);
    std::set<int> lines;
    int promoted = 0;
    for (const auto& hero : party) {
        const int classCode = hero["classCode"];
        lines.insert(classCode / 100);
        promoted += classCode % 100 != 0 ? 1 : 0;
        EXPECT_EQ(hero["abilities"].size(), 70u);
        EXPECT_FALSE(hero["equippedGears"].empty());
        EXPECT_FALSE(hero["equippedSkills"].empty());
    }
    EXPECT_EQ(lines, (std::set<int> { 1, 2, 3 })) << "three class lines";
    EXPECT_EQ(promoted, 1);

    // No parties are sent here and the entry is still granted. The fixture keeps the first id, so
    // Resurrect below asks for the run this one replaced.
    const json again = Ask("/battle/enter/field", { { "fieldCode", 1010001 }, { "difficulty", 1 } }, token);
    EXPECT_NE(again["fieldId"], fieldId) << "every entry is a new run";
    EXPECT_EQ(Resurrect(1, 1)["message"], "no such field run") << "the earlier run is over";
}

TEST_F(LocalGameBattle, EnteringAnAreaServesWhatItHolds)
{
    std::vector<size_t> groups;
    // Area ids run from 1 to 16. The areas are entered in order, so the group sizes come out in
    // the order of the ids.
    for (int areaId = 1; areaId <= 16; ++areaId) {
        const json area = Ask("/battle/enter/area", { { "fieldId", fieldId }, { "areaId", areaId } }, token);
        ASSERT_TRUE(area.value("result", false)) << area.dump();
        EXPECT_EQ(area["areaId"], areaId);
        ASSERT_TRUE(area["params"].is_object());
        if (!area["params"].contains("monsters"))
            continue;
        groups.push_back(area["params"]["monsters"].size());
        for (const auto& monster : area["params"]["monsters"]) {
            EXPECT_EQ(monster["code"], monster["info"]["code"]);
            EXPECT_GT(monster["info"]["1"].get<int>(), 0) << "hit points";
            EXPECT_TRUE(monster["info"].contains("skill3prob"));
        }
    }
    EXPECT_EQ(groups, (std::vector<size_t> { 1, 3, 2, 4 })) << "groups of one to four";
    // Area 4 was entered in the loop already; entering it again still serves its stone.
    EXPECT_EQ(Ask("/battle/enter/area", { { "fieldId", fieldId }, { "areaId", 4 } }, token)["params"]["stoneCode"], 303001);
}

// One resurrection and what it should do. crystalsBefore is 500 or 100, the two amounts the test
// can arrange; a refused case has crystalsAfter equal to it. The message is compared only when the
// case is refused.
struct ResurrectionCase {
    const char* name;
    int inBattle;
    int justMe;
    int64_t crystalsBefore;
    bool granted;
    int64_t crystalsAfter;
    const char* message;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct. A failing case then shows its name instead of raw bytes.
void PrintTo(const ResurrectionCase& c, std::ostream* out) { *out << c.name; }

// Adds the case to the battle fixture. SetUp runs for each case, so no case sees the crystals
// another one spent.
class LocalGameResurrection : public LocalGameBattle, public ::testing::WithParamInterface<ResurrectionCase> { };

TEST_P(LocalGameResurrection, ChargesTheClientsPriceOrSaysWhyNot)
{
    const ResurrectionCase& c = GetParam();
    // Down to the crystals of the case: one party resurrection of 400 for each 400 above it.
    ASSERT_EQ(Crystals(), 500);
    if (c.crystalsBefore == 100) {
        // Four members at 100 each: 500 becomes 100.
        ASSERT_TRUE(Resurrect(1, 0)["result"].get<bool>());
    }
    const std::string before = StateText();
    const json answer = Resurrect(c.inBattle, c.justMe);
    EXPECT_EQ(answer.value("result", false), c.granted) << answer.dump();
    if (c.granted) {
        EXPECT_EQ(answer["remainCrystal"], c.crystalsAfter);
        EXPECT_EQ(answer["justMe"], c.justMe) << "echoed as it was sent";
    } else {
        EXPECT_EQ(answer["message"], c.message);
        EXPECT_EQ(StateText(), before) << "a refusal changes nothing";
    }
    EXPECT_EQ(Crystals(), c.crystalsAfter);
}

// In a fight the price is per head whether or not anyone is hurt: 100 for one's own hero, 400 for
// the party. Outside a fight, the same unhurt party is refused. The names become part of the test
// names, so they must be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(Cases, LocalGameResurrection,
    ::testing::Values(ResurrectionCase { "OwnHero", 1, 1, 500, true, 400, "" },
        ResurrectionCase { "WholeParty", 1, 0, 500, true, 100, "" },
        ResurrectionCase { "OwnHeroWithTheLastCrystals", 1, 1, 100, true, 0, "" },
        ResurrectionCase { "PartyTooDear", 1, 0, 100, false, 100, "not enough crystals: 400 needed, 100 held" },
        ResurrectionCase { "OutsideAFightWithNobodyHurt", 0, 0, 500, false, 500, "the party needs no resurrection" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocalGameBattle, ResurrectionsRefuseRunsAndBodiesThatAreNotThePlayers)
{
    const std::string other = SignInWithHero(kOtherGuest);
    // A run that does exist, so the refusals below come from whose it is and not from an unknown
    // id.
    const std::string otherRun = Ask("/battle/enter/field", { { "fieldCode", 1010001 }, { "difficulty", 1 } }, other)["fieldId"];
    const struct {
        const char* name;
        json body;
        const char* message;
    } cases[] = {
        { "AnotherPlayersRun", { { "fieldId", otherRun }, { "inBattle", 1 }, { "justMe", 1 } }, "no such field run" },
        { "NoRunId", { { "inBattle", 1 }, { "justMe", 1 } }, "\"fieldId\" is missing" },
        { "FlagAsText", { { "fieldId", fieldId }, { "inBattle", "1" }, { "justMe", 1 } }, "\"inBattle\" is not an integer" },
    };
    for (const auto& c : cases) {
        const json answer = Ask("/battle/resurrection", c.body, token);
        EXPECT_EQ(answer, json({ { "result", false }, { "message", c.message } })) << c.name;
    }
    EXPECT_EQ(Crystals(), 500);
    EXPECT_EQ(Ask("/battle/enter/area", { { "fieldId", otherRun }, { "areaId", 2 } }, token)["message"], "no such field run");
    // The field has 16 areas, so 17 is the first id past the end.
    EXPECT_EQ(Ask("/battle/enter/area", { { "fieldId", fieldId }, { "areaId", 17 } }, token)["message"], "no such area");
}

TEST_F(LocalGameBattle, EachDungeonRetryCostsOnePriceMore)
{
    // The prices are 100, 200 and 300: 500 falls to 400, then to 200, and the third is refused.
    // The refusal takes nothing, so the other dungeon's first retry leaves 100.
    const json first = Ask("/dungeon/resurrection", { { "dungeonId", "d1" } }, token);
    EXPECT_EQ(first["remainCrystal"], 400);
    const json second = Ask("/dungeon/resurrection", { { "dungeonId", "d1" } }, token);
    EXPECT_EQ(second["remainCrystal"], 200);
    const json third = Ask("/dungeon/resurrection", { { "dungeonId", "d1" } }, token);
    EXPECT_EQ(third["message"], "not enough crystals: 300 needed, 200 held");
    const json otherDungeon = Ask("/dungeon/resurrection", { { "dungeonId", "d2" } }, token);
    EXPECT_EQ(otherDungeon["remainCrystal"], 100) << "another dungeon counts from the first price";
}

TEST_F(LocalGameBattle, DungeonRetriesCountAgainInEachDungeonRun)
{
    const std::string dungeonId = Ask("/dungeon/info", json::object(), token)["dungeonId"];
    ASSERT_TRUE(Ask("/dungeon/enter", json::object(), token).value("result", false));
    EXPECT_EQ(Ask("/dungeon/resurrection", { { "dungeonId", dungeonId } }, token)["remainCrystal"], 400);
    EXPECT_EQ(Ask("/dungeon/resurrection", { { "dungeonId", dungeonId } }, token)["remainCrystal"], 200);
    // Entering again starts the count over for the same dungeon id. With the old count the next
    // retry would cost 300 and be refused at 200 crystals.
    ASSERT_TRUE(Ask("/dungeon/enter", json::object(), token).value("result", false));
    EXPECT_EQ(Ask("/dungeon/resurrection", { { "dungeonId", dungeonId } }, token)["remainCrystal"], 100)
        << "the new run's first retry is at the first price";
}

TEST_F(LocalGameBattle, TheRunAndTheRetriesSurviveARestart)
{
    ASSERT_TRUE(Ask("/dungeon/resurrection", { { "dungeonId", "d1" } }, token)["result"].get<bool>());
    // A plain Start comes back with the saved state; the token is taken anew by signing in.
    Start();
    token = SignIn(kGuest);
    EXPECT_TRUE(Resurrect(1, 1)["result"].get<bool>()) << "the run entered before the restart";
    // 500 less 100 for the first retry, 100 for the hero and 200 for the second retry is 100. A
    // forgotten retry count would leave 200.
    EXPECT_EQ(Ask("/dungeon/resurrection", { { "dungeonId", "d1" } }, token)["remainCrystal"], 100);
}


// ---- A run's fights, its end and its rewards ----

// The tally the client reports: four members alive at full HP, with their own tallies.
json Tally()
{
    // Each row is the full HP, the HP now, the condition (1 alive, 99 fallen) and three tallies.
    // The sums are 1244, 850, 61 and 0, so the rows are already in ranking order.
    return json::array({ { 1480, 1480, 1, 1234, 10, 0 }, { 900, 900, 1, 800, 0, 50 }, { 700, 700, 1, 56, 5, 0 },
        { 600, 600, 1, 0, 0, 0 } });
}

TEST_F(LocalGameBattle, AClearedRunIsRankedSharesItsChestsAndIsClaimedOnce)
{
    // Four areas of 16 are entered and three of them fought in; the complete rate below is 4/16.
    for (int area : { 1, 2, 6, 16 })
        Ask("/battle/enter/area", { { "fieldId", fieldId }, { "areaId", area } }, token);
    const json normal = Ask("/battle/finish/battle", { { "fieldId", fieldId }, { "areaId", 2 }, { "partyInfo", Tally() }, { "isClear", 1 } }, token);
    EXPECT_EQ(normal["chestCode"], 301001) << "the first normal monster leaves a chest";
    const json rare = Ask("/battle/finish/battle", { { "fieldId", fieldId }, { "areaId", 6 }, { "partyInfo", Tally() }, { "isClear", 1 } }, token);
    EXPECT_EQ(rare["chestCode"], 301005);
    const json boss = Ask("/battle/finish/battle", { { "fieldId", fieldId }, { "areaId", 16 }, { "partyInfo", Tally() }, { "isClear", 1 } }, token);
    EXPECT_EQ(boss["chestCode"], 301010);

    const json stage = Ask("/battle/finish/stage", { { "fieldId", fieldId }, { "isClear", 1 } }, token);
    ASSERT_TRUE(stage.value("result", false)) << stage.dump();
    EXPECT_TRUE(stage["isClear"].get<bool>());
    ASSERT_EQ(stage["curPartyInfo"].size(), 4u);
    EXPECT_EQ(stage["curPartyInfo"][0], json({ 1480, 1480, 1, 1234, 10, 0, 1244 })) << "ranked by the sum of its tallies";
    // Three chests go to four members in ranking order, one each, so the last gets an empty list.
    EXPECT_EQ(stage["chestDivide"][0][2], json({ 301001 }));
    EXPECT_EQ(stage["chestDivide"][1][2], json({ 301005 }));
    EXPECT_EQ(stage["chestDivide"][2][2], json({ 301010 }));
    EXPECT_EQ(stage["chestDivide"][3][2], json::array());
    EXPECT_EQ(stage["addedExp"], 450);
    EXPECT_TRUE(stage["firstClear"].get<bool>());
    EXPECT_EQ(stage["firstClearRewardCP"], 100);
    EXPECT_EQ(stage["remainCrystal"], 600);
    EXPECT_DOUBLE_EQ(stage["completeRate"].get<double>(), 4.0 / 16);
    EXPECT_TRUE(stage["levelup"].get<bool>()) << "450 experience takes a new hero past level 1";
    EXPECT_EQ(Ask("/battle/finish/stage", { { "fieldId", fieldId }, { "isClear", 1 } }, token)["result"], false)
        << "a run ends once";

    const json claim = Ask("/battle/claimRewards", { { "fieldId", fieldId } }, token);
    ASSERT_TRUE(claim.value("result", false)) << claim.dump();
    EXPECT_EQ(claim["items"].size(), 3u);
    EXPECT_EQ(claim["stones"], json({ 303004 }));
    EXPECT_EQ(Ask("/battle/claimRewards", { { "fieldId", fieldId } }, token)["result"], false) << "claimed once";
    const json inventory = Ask("/inventory/get", json::object(), token)["inventory"];
    int gear = 0, stones = 0;
    for (const auto& item : inventory) {
        // The inventory also holds the starting items, so the rewards are counted by code, and
        // gear only when it has a grade and a user id. At least three are asked for, one for each
        // chest.
        gear += item["code"] == 500002 && item.value("grade", 0) >= 1 && item.contains("userId") ? 1 : 0;
        stones += item["code"] == 303004 ? 1 : 0;
    }
    EXPECT_GE(gear, 3);
    EXPECT_EQ(stones, 1);
    EXPECT_EQ(Ask("/hero/ability", json::object(), token)["hero"]["level"], 2);

    // The same field again is no first clear.
    const json again = Ask("/battle/enter/field", { { "fieldCode", 1010001 }, { "difficulty", 2 }, { "parties", json::array() } }, token);
    const std::string second = again["fieldId"];
    // Only the boss is fought this time; the stage can still be finished, but the account has had
    // its first clear.
    Ask("/battle/finish/battle", { { "fieldId", second }, { "areaId", 16 }, { "partyInfo", Tally() }, { "isClear", 1 } }, token);
    EXPECT_FALSE(Ask("/battle/finish/stage", { { "fieldId", second }, { "isClear", 1 } }, token)["firstClear"].get<bool>());
}

TEST_F(LocalGameBattle, ReportsWithoutATallyOrOfAnotherRunAreRefused)
{
    EXPECT_EQ(Ask("/battle/finish/battle", { { "fieldId", fieldId }, { "areaId", 2 }, { "partyInfo", "oops" }, { "isClear", 1 } }, token)["result"], false);
    EXPECT_EQ(Ask("/battle/finish/battle", { { "fieldId", fieldId }, { "areaId", 2 }, { "partyInfo", json::array({ { 1, 2 } }) }, { "isClear", 1 } }, token)["result"], false);
    EXPECT_EQ(Ask("/battle/finish/stage", { { "fieldId", "other" }, { "isClear", 1 } }, token)["result"], false);
    // The refused reports left the run open, so it can still end as a loss. A loss is a granted
    // request without chests.
    const json lost = Ask("/battle/finish/stage", { { "fieldId", fieldId }, { "isClear", 0 } }, token);
    EXPECT_TRUE(lost.value("result", false));
    EXPECT_FALSE(lost["isClear"].get<bool>());
    EXPECT_FALSE(lost.contains("chestDivide"));
    EXPECT_EQ(Ask("/battle/claimRewards", { { "fieldId", fieldId } }, token)["result"], false) << "a loss leaves nothing to claim";
}

TEST_F(LocalGameBattle, TheSpeedItemIsBoughtWithCrystalsAndLasts)
{
    EXPECT_EQ(Ask("/timeitem/getValidTime", { { "code", 1 } }, token)["validTime"], "");
    const json bought = Ask("/timeitem/buy", { { "code", 1 } }, token);
    ASSERT_TRUE(bought.value("result", false)) << bought.dump();
    const std::string expiry = bought["timeItem"]["expireDate"];
    EXPECT_FALSE(expiry.empty());
    EXPECT_LT(bought["remainCrystal"].get<int64_t>(), 500);
    EXPECT_EQ(Ask("/timeitem/getValidTime", { { "code", 1 } }, token)["validTime"], expiry);
}

TEST_F(LocalGameBattle, BetweenFightsTheWoundedAndTheFallenArePricedAsTheLastReportLeftThem)
{
    json tally = Tally();
    tally[1][1] = 300;                 // wounded
    tally[2][1] = 0, tally[2][2] = 99; // fallen
    // This report is what the resurrection is priced from; the two members at full HP cost
    // nothing.
    Ask("/battle/finish/battle", { { "fieldId", fieldId }, { "areaId", 2 }, { "partyInfo", tally }, { "isClear", 1 } }, token);
    const json answer = Resurrect(0, 0);
    ASSERT_TRUE(answer.value("result", false)) << answer.dump();
    EXPECT_EQ(answer["remainCrystal"], 500 - 50 - 100) << "one wounded at 50 and one fallen at 100, the seed's prices";
    EXPECT_EQ(Resurrect(0, 0)["message"], "the party needs no resurrection") << "everyone is whole again";
}

TEST_F(LocalGameBattle, DungeonFloorsGoUpOnEachWin)
{
    const json info = Ask("/dungeon/info", json::object(), token);
    const std::string dungeonId = info["dungeonId"];
    ASSERT_EQ(Ask("/dungeon/enter", json::object(), token)["parties"].size(), 4u);
    for (int floor = 1; floor <= 3; ++floor) {
        // The floor is not sent: the dungeon gives the one after the last win, and the report
        // below names it.
        const json next = Ask("/dungeon/enter/nextfloor", { { "dungeonId", dungeonId } }, token);
        ASSERT_TRUE(next.value("result", false)) << next.dump();
        EXPECT_EQ(next["dungeonFloor"]["floor"], floor);
        EXPECT_FALSE(next["dungeonFloor"]["monsters"].empty());
        EXPECT_EQ(next["myRanking"].size(), 3u);
        const json done = Ask("/dungeon/finish/floor",
            { { "dungeonId", dungeonId }, { "floor", floor }, { "partyInfo", Tally() }, { "isClear", 1 } }, token);
        ASSERT_TRUE(done.value("result", false)) << done.dump();
        EXPECT_EQ(done.contains("chestCode"), floor == 3);
    }
    // Floor 3 is the highest won, the second number of the first entry. This request also moves on
    // to floor 4, so a report for floor 9 does not match.
    EXPECT_EQ(Ask("/dungeon/enter/nextfloor", { { "dungeonId", dungeonId } }, token)["myRanking"][0], json({ 1, 3 }));
    EXPECT_EQ(Ask("/dungeon/finish/floor", { { "dungeonId", dungeonId }, { "floor", 9 }, { "partyInfo", Tally() }, { "isClear", 1 } }, token)["result"], false);
}

} // namespace
} // namespace velmora
