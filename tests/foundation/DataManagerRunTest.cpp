/*
 * Tests how the store follows a field or dungeon run from the answers published on EventManager.
 * An answer to entering stores the party and builds a fresh tally with one row per member, and the
 * battle calls then change single cells of those rows. Area lookups go through CurrentAreaId,
 * which counts from 1 and is set by the tests directly. The handlers differ in what they demand of
 * an answer and in whether they copy it or keep its nodes, and much of the checking is about those
 * differences.
 */
#include "foundation/DataManager.h"
#include "foundation/DataManagerFixture.h"
#include "foundation/EventManager.h"
#include "platform/Log.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

using namespace velmora;
using platform::Json;

namespace {

class DataManagerRun : public velmora::testing::DataManagerFixture {
protected:
    // Number and text forms are mixed on purpose, as in fieldCode "12" and the second member's
    // "380", to show that the store converts them. Four areas and two members set the valid ranges
    // used below: area ids 1 to 4 and party slots 0 and 1.
    static constexpr const char* kEnterField = R"({
        "result": true, "stageSize": 2, "fieldId": 4711, "fieldCode": "12", "difficulty": 3, "extra": "kept",
        "areas": [
            {"id": 1, "routes": [0, 3, 0, 2], "obj": 1, "routeDistance": 1},
            {"id": 2, "routes": [0, 4, 1, 0], "obj": 5, "routeDistance": 1},
            {"id": 3, "routes": [1, 0, 0, 4], "obj": 8, "routeDistance": 1},
            {"id": 4, "routes": [2, 0, 3, 0], "obj": 7, "routeDistance": 1}
        ],
        "parties": [{"name": "own", "abilities": {"1": 420}}, {"name": "merc", "abilities": {"1": "380"}}]
    })";

    // Publishes an answer the way the request queue does: name and command are the path.
    static void Answer(const char* path, const Json& json) { EventManager::TriggerEvent(path, path, json); }
    void EnterField() { Answer("/battle/enter/field", Parse(kEnterField)); }
    // A row reads: starting hit points, current hit points, 1 for alive or 99 for dead, then
    // damage, tank and heal totals. Dumping the whole tally lets one comparison also catch a
    // change in the wrong row.
    std::string Tally() const { return store->mFieldInfo.CurrentPartyInfo.Dump(); }
};

TEST_F(DataManagerRun, EnterFieldStoresTheRunAndAFreshTally)
{
    // Both values are set before entering, to show that the answer does not reset them.
    store->mFieldInfo.CurrentAreaId = 7;
    store->mFieldInfo.NextBuff = Common::FIELD_OBJECT_TYPE::shrine_attack;
    EnterField();
    const auto& run = store->mFieldInfo;
    EXPECT_EQ(run.StageSize, 2);
    EXPECT_EQ(run.FieldId, "4711") << "a number read as text";
    EXPECT_EQ(run.FieldCode, 12) << "a text read as a number";
    EXPECT_EQ(run.Difficulty, 3);
    EXPECT_EQ(run.AreaInfo["areas"].Size(), 4u);
    EXPECT_EQ(run.AreaInfo["extra"].AsString(), "kept");
    EXPECT_EQ(run.PartyInfo.Size(), 2u);
    EXPECT_EQ(Tally(), "[[420,420,1,0,0,0],[380,380,1,0,0,0]]") << "whole JSON numbers on the wire";
    EXPECT_EQ(run.CurrentAreaId, 7) << "the minimap moves the party, not the answer";
    EXPECT_EQ(run.NextBuff, Common::FIELD_OBJECT_TYPE::shrine_attack);
}

TEST_F(DataManagerRun, EnterFieldKeepsCopiesNotTheAnswersNodes)
{
    const Json answer = Parse(kEnterField);
    Answer("/battle/enter/field", answer);
    // The answer is changed after it was handled. A store that shared its nodes would now show obj
    // 0 and 1 hit point instead of 1 and 420.
    answer["areas"][0].Set("obj", Json(0));
    answer["parties"][0]["abilities"].Set("1", Json(1));
    EXPECT_EQ(store->mFieldInfo.AreaInfo["areas"][0]["obj"].AsInt(), 1);
    EXPECT_EQ(store->mFieldInfo.PartyInfo[0]["abilities"]["1"].AsInt(), 420);
    EXPECT_FALSE(store->mFieldInfo.PartyInfo.SameNode(store->mFieldInfo.AreaInfo["parties"]));
}

TEST_F(DataManagerRun, EnterFieldThatFailedOrLacksThePartyChangesNothing)
{
    EnterField();
    const std::string area = store->mFieldInfo.AreaInfo.Dump();
    const std::string tally = Tally();
    platform::LogCapture log;
    // The first three lack a true boolean result and are passed over without a log line. The last
    // two succeed but have no parties array, and those make up the two lines counted below. A
    // stageSize of 9 would reveal an answer that was taken in part.
    for (const char* text : {
             R"({"result": false, "stageSize": 9, "parties": []})",
             R"({"stageSize": 9, "parties": []})",
             R"({"result": "true", "stageSize": 9, "parties": []})",
             R"({"result": true, "stageSize": 9, "parties": {"0": {}}})",
             R"({"result": true, "stageSize": 9})",
         }) {
        Answer("/battle/enter/field", Parse(text));
        EXPECT_EQ(store->mFieldInfo.StageSize, 2) << text;
        EXPECT_EQ(store->mFieldInfo.AreaInfo.Dump(), area) << text;
        EXPECT_EQ(Tally(), tally) << text;
    }
    Answer("/battle/enter/field", Json());
    EXPECT_EQ(store->mFieldInfo.StageSize, 2);
    EXPECT_EQ(log.Count("without a party"), 2);
}

TEST_F(DataManagerRun, PartyMemberWithoutHitPointsStartsAtZero)
{
    // Even a string in the party gets a row, so row numbers stay in step with party slots.
    Answer("/battle/enter/field", Parse(R"({"result": true, "parties": [{"abilities": {}}, {}, "junk"]})"));
    EXPECT_EQ(Tally(), "[[0,0,1,0,0,0],[0,0,1,0,0,0],[0,0,1,0,0,0]]");
}

TEST_F(DataManagerRun, HitPointsAtZeroOrBelowMeanDead)
{
    EnterField();
    struct Case {
        int slot;
        int64_t hp;
        const char* tally;
    };
    // The cases build on each other. -15 is stored as 0 with state 99, and a later 50 brings the
    // same member back to state 1. Slots 2 and -1 lie outside the party of two and change nothing.
    const Case cases[] = {
        { 1, -15, "[[420,420,1,0,0,0],[380,0,99,0,0,0]]" },
        { 1, 50, "[[420,420,1,0,0,0],[380,50,1,0,0,0]]" },
        { 0, 0, "[[420,0,99,0,0,0],[380,50,1,0,0,0]]" },
        { 0, 1, "[[420,1,1,0,0,0],[380,50,1,0,0,0]]" },
        { 2, 10, "[[420,1,1,0,0,0],[380,50,1,0,0,0]]" },
        { -1, 10, "[[420,1,1,0,0,0],[380,50,1,0,0,0]]" },
    };
    for (const auto& c : cases) {
        store->SetBattleHP(c.slot, c.hp);
        EXPECT_EQ(Tally(), c.tally) << c.slot << " " << c.hp;
    }
}

TEST_F(DataManagerRun, CountersAddOnlyPositiveAmounts)
{
    EnterField();
    enum class Counter { Damage, Tank, Heal };
    struct Case {
        Counter counter;
        int slot;
        int64_t amount;
        const char* tally;
    };
    // The totals carry over from case to case, so the second tank hit of 7 gives 14. Zero and
    // negative amounts are ignored, and so are slots outside the party.
    const Case cases[] = {
        { Counter::Damage, 0, 0, "[[420,420,1,0,0,0],[380,380,1,0,0,0]]" },
        { Counter::Heal, 0, -3, "[[420,420,1,0,0,0],[380,380,1,0,0,0]]" },
        { Counter::Tank, 0, 7, "[[420,420,1,0,7,0],[380,380,1,0,0,0]]" },
        { Counter::Tank, 0, 7, "[[420,420,1,0,14,0],[380,380,1,0,0,0]]" },
        { Counter::Damage, 1, 120, "[[420,420,1,0,14,0],[380,380,1,120,0,0]]" },
        { Counter::Heal, 1, 1, "[[420,420,1,0,14,0],[380,380,1,120,0,1]]" },
        { Counter::Damage, 2, 5, "[[420,420,1,0,14,0],[380,380,1,120,0,1]]" },
        { Counter::Heal, -1, 5, "[[420,420,1,0,14,0],[380,380,1,120,0,1]]" },
    };
    for (const auto& c : cases) {
        switch (c.counter) {
        case Counter::Damage: store->AddBattleDamage(c.slot, c.amount); break;
        case Counter::Tank: store->AddBattleTank(c.slot, c.amount); break;
        case Counter::Heal: store->AddBattleHeal(c.slot, c.amount); break;
        }
        EXPECT_EQ(Tally(), c.tally) << c.slot << " " << c.amount;
    }
}

TEST_F(DataManagerRun, CountersStopAtTheLargestNumber)
{
    EnterField();
    store->AddBattleDamage(0, INT64_MAX - 1);
    // INT64_MAX - 1 plus 5 would overflow, so the sum is held at the limit, and one more large hit
    // leaves it there.
    store->AddBattleDamage(0, 5);
    store->AddBattleDamage(0, INT64_MAX);
    EXPECT_EQ(store->mFieldInfo.CurrentPartyInfo[0][3].AsLong(), INT64_MAX);
}

TEST_F(DataManagerRun, CurrentAreaIdAtTheEndsOfItsRangeFindsNothing)
{
    EnterField();
    // 0 and 5 are the nearest ids outside the four areas. INT_MIN is included because the array
    // index is one less than the id, and int cannot hold that value.
    for (int id : { INT_MIN, -1, 0, 5, INT_MAX }) {
        store->mFieldInfo.CurrentAreaId = id;
        EXPECT_FALSE(store->GetCurrentAreaInfo().IsValid()) << id;
    }
}

TEST_F(DataManagerRun, ANewRunBringsEveryMemberBack)
{
    EnterField();
    store->SetBattleHP(0, 0);
    store->AddBattleDamage(1, 40);
    // Member 0 is dead and member 1 has 40 damage at this point. Entering again must rebuild the
    // rows, not merge into them.
    EnterField();
    EXPECT_EQ(Tally(), "[[420,420,1,0,0,0],[380,380,1,0,0,0]]");
}

TEST_F(DataManagerRun, EnterAreaWritesParamsWhateverTheResult)
{
    EnterField();
    // This handler does not look at the result, unlike the one for entering a field. Area id 3 is
    // index 2, and the other three areas must stay without params.
    Answer("/battle/enter/area", Parse(R"({"result": false, "areaId": 3, "params": {"monsters": [1, 2]}})"));
    const Json areas = store->mFieldInfo.AreaInfo["areas"];
    EXPECT_EQ(areas[2]["params"].Dump(), R"({"monsters":[1,2]})");
    for (size_t i : { 0u, 1u, 3u })
        EXPECT_FALSE(areas[i].Has("params")) << i;
}

TEST_F(DataManagerRun, EnterAreaOutsideTheMapChangesNothing)
{
    EnterField();
    const std::string before = store->mFieldInfo.AreaInfo.Dump();
    platform::LogCapture log;
    // 4294967297 is 2 to the power of 32 plus 1, so cutting it to 32 bits would give the real area
    // 1. The entry with areaId 2 names a real area but brings no params, and it is logged like the
    // others, which makes eight lines.
    for (const char* text : {
             R"({"areaId": 0, "params": {}})",
             R"({"areaId": 5, "params": {}})",
             R"({"areaId": "x", "params": {}})",
             R"({"areaId": 2})",
             // Ids past 32 bits: neither clamped into range, nor wrapped onto a real area,
             // nor overflowing on the way.
             R"({"areaId": -3000000000, "params": {}})",
             R"({"areaId": 4294967297, "params": {}})",
             R"({"areaId": "-9223372036854775808", "params": {}})",
             R"({"areaId": 1e300, "params": {}})",
         }) {
        Answer("/battle/enter/area", Parse(text));
        EXPECT_EQ(store->mFieldInfo.AreaInfo.Dump(), before) << text;
    }
    EXPECT_EQ(log.Count("outside the map"), 8);
}

TEST_F(DataManagerRun, CurrentAreaAndUsingItUp)
{
    EnterField();
    struct Case {
        int areaId;
        int obj; // -1: no area
    };
    const Case cases[] = { { 1, 1 }, { 4, 7 }, { 0, -1 }, { 5, -1 }, { -3, -1 } };
    for (const auto& c : cases) {
        store->mFieldInfo.CurrentAreaId = c.areaId;
        const Json area = store->GetCurrentAreaInfo();
        EXPECT_EQ(area.IsValid() ? area["obj"].AsInt() : -1, c.obj) << c.areaId;
        // Both accessors must return the same node. That holds outside the map too, where both
        // give an invalid value.
        EXPECT_TRUE(store->GetCurrentArea().SameNode(area));
        store->SetCurBattleAreaNone(); // harmless outside the map
    }
    // The loop has already used up area 4, so its obj has gone from 7 to 0.
    store->mFieldInfo.CurrentAreaId = 4;
    EXPECT_EQ(store->GetCurrentAreaInfo()["obj"].AsInt(), 0);
}

TEST_F(DataManagerRun, SampleFieldUsesUpItsFifthArea)
{
    // No field is entered here, so this works on the sample run the store starts with. Id 5 is
    // index 4, and just obj is cleared while the id stays.
    store->mFieldInfo.CurrentAreaId = 5;
    store->SetCurBattleAreaNone();
    EXPECT_EQ(store->mFieldInfo.AreaInfo["areas"][4]["obj"].AsInt(), 0);
    EXPECT_EQ(store->mFieldInfo.AreaInfo["areas"][4]["id"].AsInt(), 5);
}

TEST_F(DataManagerRun, DungeonInfoNeedsTheLeague)
{
    // A true result is not enough without dungeonLeague, and the league is not enough with a false
    // result. Either way the ticket count stays at 0.
    Answer("/dungeon/info", Parse(R"({"result": true, "dungeonId": 1, "numTicket": 9})"));
    EXPECT_EQ(store->mDungeonInfo.NumTicket, 0);
    Answer("/dungeon/info", Parse(R"({"result": false, "dungeonLeague": {}, "numTicket": 9})"));
    EXPECT_EQ(store->mDungeonInfo.NumTicket, 0);

    const Json answer = Parse(R"({"result": true, "dungeonLeague": {"week": 3}, "dungeonId": 77, "numTicket": "4",
        "floor": 6, "rankingList": [{"name": "x"}], "myRanking": 12})");
    Answer("/dungeon/info", answer);
    const auto& dungeon = store->mDungeonInfo;
    EXPECT_TRUE(dungeon.DungeonLeague.SameNode(answer["dungeonLeague"])) << "kept, not copied";
    EXPECT_EQ(dungeon.DungeonId, "77");
    EXPECT_EQ(dungeon.NumTicket, 4);
    EXPECT_EQ(dungeon.Floor, 6);
    EXPECT_EQ(dungeon.RankingList.Size(), 1u);
    EXPECT_EQ(dungeon.MyRanking, 12);
}

TEST_F(DataManagerRun, DungeonEnterReplacesThePartyButKeepsTheAreaMap)
{
    EnterField();
    // This handle, taken before the dungeon is entered, proves that the area map is the same node
    // afterwards, although the party and its tally are replaced.
    const Json areaInfo = store->mFieldInfo.AreaInfo;
    store->SetBattleHP(0, 0);
    Answer("/dungeon/enter", Parse(R"({"result": true, "numTicket": 2, "floor": 1, "parties": [{"abilities": {"1": 900}}]})"));
    EXPECT_TRUE(store->mFieldInfo.AreaInfo.SameNode(areaInfo));
    EXPECT_EQ(store->mDungeonInfo.NumTicket, 2);
    EXPECT_EQ(store->mDungeonInfo.Floor, 1);
    EXPECT_EQ(store->mFieldInfo.PartyInfo.Size(), 1u);
    EXPECT_EQ(Tally(), "[[900,900,1,0,0,0]]");

    Answer("/dungeon/enter", Parse(R"({"result": false, "numTicket": 0, "parties": []})"));
    EXPECT_EQ(store->mDungeonInfo.NumTicket, 2);
}

TEST_F(DataManagerRun, DungeonEnterKeepsACopyOfTheParty)
{
    const Json answer = Parse(R"({"result": true, "numTicket": 2, "floor": 1, "parties": [{"abilities": {"1": 900}}]})");
    Answer("/dungeon/enter", answer);
    // One edit is deep inside a member and the other adds a member, so a copy of the outer array
    // alone would not pass.
    answer["parties"][0]["abilities"].Set("1", Json(1));
    answer["parties"].Add(Json::Object());
    EXPECT_FALSE(store->mFieldInfo.PartyInfo.SameNode(answer["parties"]));
    EXPECT_EQ(store->mFieldInfo.PartyInfo.Dump(), R"([{"abilities":{"1":900}}])");
}

TEST_F(DataManagerRun, NextFloorStoresTheFloorOnSuccess)
{
    const Json answer = Parse(R"({"result": true, "dungeonFloor": {"monsters": [{"code": 700001}]}})");
    Answer("/dungeon/enter/nextfloor", answer);
    // Unlike the party, the floor is kept as the answer's own node. The refused answer that
    // follows must not replace it with its empty object.
    EXPECT_TRUE(store->mDungeonInfo.DungeonFloor.SameNode(answer["dungeonFloor"]));
    Answer("/dungeon/enter/nextfloor", Parse(R"({"result": false, "dungeonFloor": {}})"));
    EXPECT_TRUE(store->mDungeonInfo.DungeonFloor.SameNode(answer["dungeonFloor"]));
}

TEST_F(DataManagerRun, StoreRunsBeforeAScreenSubscribedLater)
{
    // The sample run has four party members and the answer two. Seeing 2 therefore means the store
    // had already rebuilt the tally when the screen's listener ran.
    int tallySize = -1;
    EventManager::StartListening("/battle/enter/field", EventManager::Listener("screen", [&](const std::string&, const Json&) {
        tallySize = static_cast<int>(store->mFieldInfo.CurrentPartyInfo.Size());
    }));
    EnterField();
    EXPECT_EQ(tallySize, 2);
}

} // namespace
