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
    EXPECT_EQ(run["stageSize"], 3);
    ASSERT_EQ(run["areas"].size(), 9u);
    for (const auto& area : run["areas"])
        EXPECT_FALSE(area.contains("params")) << "an area shows what it holds once entered";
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

    const json again = Ask("/battle/enter/field", { { "fieldCode", 1010001 }, { "difficulty", 1 } }, token);
    EXPECT_NE(again["fieldId"], fieldId) << "every entry is a new run";
    EXPECT_EQ(Resurrect(1, 1)["message"], "no such field run") << "the earlier run is over";
}

TEST_F(LocalGameBattle, EnteringAnAreaServesWhatItHolds)
{
    std::vector<size_t> groups;
    for (int areaId = 1; areaId <= 9; ++areaId) {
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
    EXPECT_EQ(groups, (std::vector<size_t> { 1, 2, 3, 4 })) << "groups of one to four";
    EXPECT_EQ(Ask("/battle/enter/area", { { "fieldId", fieldId }, { "areaId", 6 } }, token)["params"]["stoneCode"], 303001);
}

struct ResurrectionCase {
    const char* name;
    int inBattle;
    int justMe;
    int64_t crystalsBefore;
    bool granted;
    int64_t crystalsAfter;
    const char* message;
};

void PrintTo(const ResurrectionCase& c, std::ostream* out) { *out << c.name; }

class LocalGameResurrection : public LocalGameBattle, public ::testing::WithParamInterface<ResurrectionCase> { };

TEST_P(LocalGameResurrection, ChargesTheClientsPriceOrSaysWhyNot)
{
    const ResurrectionCase& c = GetParam();
    // Down to the crystals of the case: one party resurrection of 400 for each 400 above it.
    ASSERT_EQ(Crystals(), 500);
    if (c.crystalsBefore == 100) {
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

INSTANTIATE_TEST_SUITE_P(Cases, LocalGameResurrection,
    ::testing::Values(ResurrectionCase { "OwnHero", 1, 1, 500, true, 400, "" },
        ResurrectionCase { "WholeParty", 1, 0, 500, true, 100, "" },
        ResurrectionCase { "OwnHeroWithTheLastCrystals", 1, 1, 100, true, 0, "" },
        ResurrectionCase { "PartyTooDear", 1, 0, 100, false, 100, "not enough crystals: 400 needed, 100 held" },
        ResurrectionCase { "OutsideAFight", 0, 0, 500, false, 500, "a resurrection outside a fight is not served" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocalGameBattle, ResurrectionsRefuseRunsAndBodiesThatAreNotThePlayers)
{
    const std::string other = SignInWithHero(kOtherGuest);
    const std::string otherRun = Ask("/battle/enter/field", { { "fieldCode", 1 }, { "difficulty", 1 } }, other)["fieldId"];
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
    EXPECT_EQ(Ask("/battle/enter/area", { { "fieldId", fieldId }, { "areaId", 10 } }, token)["message"], "no such area");
}

TEST_F(LocalGameBattle, EachDungeonRetryCostsOnePriceMore)
{
    const json first = Ask("/dungeon/resurrection", { { "dungeonId", "d1" } }, token);
    EXPECT_EQ(first["remainCrystal"], 400);
    const json second = Ask("/dungeon/resurrection", { { "dungeonId", "d1" } }, token);
    EXPECT_EQ(second["remainCrystal"], 200);
    const json third = Ask("/dungeon/resurrection", { { "dungeonId", "d1" } }, token);
    EXPECT_EQ(third["message"], "not enough crystals: 300 needed, 200 held");
    const json otherDungeon = Ask("/dungeon/resurrection", { { "dungeonId", "d2" } }, token);
    EXPECT_EQ(otherDungeon["remainCrystal"], 100) << "another dungeon counts from the first price";
}

TEST_F(LocalGameBattle, TheRunAndTheRetriesSurviveARestart)
{
    ASSERT_TRUE(Ask("/dungeon/resurrection", { { "dungeonId", "d1" } }, token)["result"].get<bool>());
    Start();
    token = SignIn(kGuest);
    EXPECT_TRUE(Resurrect(1, 1)["result"].get<bool>()) << "the run entered before the restart";
    EXPECT_EQ(Ask("/dungeon/resurrection", { { "dungeonId", "d1" } }, token)["remainCrystal"], 100);
}

} // namespace
} // namespace velmora
