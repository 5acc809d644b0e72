/*
 * Plays short field runs and checks which fields and difficulties an account may enter, how hard
 * tries run out and what a clear opens. The world map keeps pairs of a field and the hardest
 * difficulty cleared on it, from 1 (easy) to 3 (hard); the next difficulty is open, and so is the
 * next field on easy. Enter and Clear change that record through requests, Available and HardPair
 * read it back, and the state text shows whether a refusal wrote anything.
 */
#include "LocalGameFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

namespace velmora {
namespace {

using nlohmann::json;
using testing::LocalGameFixture;

constexpr const char* kGuest = "GUEST_000001";

// The seed's world runs 1010001 -> 1020001 -> 1030001 -> ...; a new player has cleared the
// first field on normal, so its three difficulties and the second field's easy are open.
class LocalFieldEntry : public LocalGameFixture {
protected:
    void SetUp() override
    {
        LocalGameFixture::SetUp();
        token = SignInWithHero(kGuest);
        // Asked once up front, so anything a first look at the map may write is in the state
        // before a test takes its snapshot.
        ASSERT_TRUE(Ask("/worldmap/getFields", json::object(), token).value("result", false));
    }
    json Enter(int64_t fieldCode, int64_t difficulty, json parties = json::array())
    {
        return Ask("/battle/enter/field", { { "fieldCode", fieldCode }, { "difficulty", difficulty }, { "parties", parties } },
            token);
    }
    // A run entered and won to its end; the stage's answer.
    json Clear(int64_t fieldCode, int64_t difficulty)
    {
        const json run = Enter(fieldCode, difficulty);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and this method
        // returns one. If entering failed, the empty default for the run id lets the stage request
        // go out instead of throwing here.
        EXPECT_TRUE(run.value("result", false)) << run.dump();
        return Ask("/battle/finish/stage", { { "fieldId", run.value("fieldId", "") }, { "isClear", 1 } }, token);
    }
    json Available() { return Ask("/worldmap/getFields", json::object(), token)["availableFields"]; }
    json HardPair(int64_t fieldCode)
    {
        // Difficulties count from 1 and the list from 0, so index 2 is hard. The pair holds the
        // tries left and the tries allowed.
        return Ask("/worldmap/getFieldInfo", { { "fieldCode", fieldCode } }, token)["numLimits"][2];
    }
    json Account() const { return json::parse(StateText())["accounts"][kGuest]; }

    std::string token;
};

TEST_F(LocalFieldEntry, RefusesWhatTheWorldMapWouldNotOfferAndChangesNothing)
{
    // A new player's map is [1010001,2]. Field 1030001 waits for a clear of 1020001, and 1020001
    // on normal waits for its easy clear; 0 and 4 lie just outside the difficulties.
    const struct {
        const char* name;
        json body;
        const char* message;
    } cases[] = {
        { "UnknownField", { { "fieldCode", 1990001 }, { "difficulty", 1 } }, "no such field: 1990001" },
        { "NoDifficulty", { { "fieldCode", 1010001 }, { "difficulty", 0 } }, "no such difficulty: 0" },
        { "BeyondHard", { { "fieldCode", 1010001 }, { "difficulty", 4 } }, "no such difficulty: 4" },
        { "FieldLocked", { { "fieldCode", 1030001 }, { "difficulty", 1 } }, "the field is not open on that difficulty" },
        { "DifficultyLocked", { { "fieldCode", 1020001 }, { "difficulty", 2 } }, "the field is not open on that difficulty" },
        { "FourMercenaries", { { "fieldCode", 1010001 }, { "difficulty", 1 }, { "parties", { "a", "b", "c", "d" } } },
            "at most three mercenaries" },
        { "PartiesNotAList", { { "fieldCode", 1010001 }, { "difficulty", 1 }, { "parties", "a" } }, "\"parties\" is not a list" },
    };
    const std::string before = StateText();
    for (const auto& c : cases) {
        const json answer = Ask("/battle/enter/field", c.body, token);
        EXPECT_EQ(answer, json({ { "result", false }, { "message", c.message } })) << c.name;
    }
    EXPECT_EQ(StateText(), before);
    // The outermost pairs that are open, with the largest party allowed. They come after the
    // comparison because a granted entry changes the state.
    for (const auto& [field, difficulty] : { std::pair { 1010001, 3 }, std::pair { 1020001, 1 } })
        EXPECT_TRUE(Enter(field, difficulty, { "m1", "m2", "m3" }).value("result", false)) << field << " " << difficulty;
}

TEST_F(LocalFieldEntry, HardRunsUseUpTheFieldsHardTries)
{
    EXPECT_EQ(HardPair(1010001), json({ 3, 3 }));
    for (int tries = 2; tries >= 0; --tries) {
        // The try goes when the run is entered; none of these runs is finished.
        ASSERT_TRUE(Enter(1010001, 3).value("result", false));
        EXPECT_EQ(HardPair(1010001), json({ tries, 3 }));
    }
    const std::string before = StateText();
    EXPECT_EQ(Enter(1010001, 3)["message"], "no hard tries left on this field");
    EXPECT_EQ(StateText(), before);
    EXPECT_TRUE(Enter(1010001, 2).value("result", false)) << "normal runs take no try";
    EXPECT_EQ(HardPair(1010001), json({ 0, 3 }));
    EXPECT_EQ(HardPair(1020001), json({ 3, 3 })) << "each field has its own tries";
}

TEST_F(LocalFieldEntry, AClearOpensTheNextDifficultyAndTheNextField)
{
    EXPECT_EQ(Available(), json::parse("[[1010001,2]]"));
    const json first = Clear(1020001, 1);
    ASSERT_TRUE(first.value("result", false)) << first.dump();
    EXPECT_TRUE(first["firstClear"].get<bool>());
    EXPECT_EQ(Available(), json::parse("[[1010001,2],[1020001,1]]"));
    EXPECT_EQ(Ask("/worldmap/getFieldInfo", { { "fieldCode", 1020001 } }, token)["fieldInfo"]["difficulty"], 2) << "one star";
    EXPECT_TRUE(Enter(1020001, 2).value("result", false)) << "normal is open";
    EXPECT_FALSE(Enter(1020001, 3).value("result", true)) << "hard is not yet";
    EXPECT_TRUE(Enter(1030001, 1).value("result", false)) << "the next field is open";

    // The first clear counts for the field, not the difficulty: easy took it, so normal gives
    // none.
    const json again = Clear(1020001, 2);
    EXPECT_FALSE(again["firstClear"].get<bool>()) << "once per field";
    EXPECT_EQ(again["firstClearRewardCP"], 0);
    EXPECT_EQ(Available(), json::parse("[[1010001,2],[1020001,2]]"));
    Clear(1020001, 1);
    EXPECT_EQ(Available(), json::parse("[[1010001,2],[1020001,2]]")) << "an easier clear lowers nothing";

    // The field a new player starts with cleared gives its first clear to the first run that
    // clears it, and a clear on hard opens all of it.
    const json start = Clear(1010001, 3);
    EXPECT_TRUE(start["firstClear"].get<bool>());
    EXPECT_EQ(Available(), json::parse("[[1010001,3],[1020001,2]]"));
    // Clears belong to the world record; the older list by code is not written again.
    EXPECT_FALSE(Account().contains("clearedFields"));
}

TEST_F(LocalFieldEntry, AnOlderStateKeepsItsClearsAndTries)
{
    // The state as it was written before the field runs kept their clears on the world record:
    // the starting pair alone there, the runs' clears by code apart.
    json state = json::parse(StateText());
    json& account = state["accounts"][kGuest];
    account["world"] = { { "cleared", json::parse("[[1010001,2]]") }, { "recent", 1010001 },
        { "hardUsed", { { "1010001", 1 } } } };
    account["clearedFields"] = { 1020001 };
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before Start reads it.
    std::ofstream(StateFile(), std::ios::binary | std::ios::trunc) << state.dump();
    Start();
    token = SignIn(kGuest);

    // The old list names no difficulty, so 1020001 counts as cleared on easy.
    EXPECT_EQ(Available(), json::parse("[[1010001,2],[1020001,1]]"));
    // One of the three tries was used in the old state.
    EXPECT_EQ(HardPair(1010001), json({ 2, 3 }));
    EXPECT_FALSE(Account().contains("clearedFields"));
    EXPECT_FALSE(Clear(1020001, 1)["firstClear"].get<bool>()) << "its first clear was given";
    EXPECT_TRUE(Clear(1010001, 1)["firstClear"].get<bool>()) << "no run had cleared the starting field";
    EXPECT_EQ(Available(), json::parse("[[1010001,2],[1020001,1]]"));
}

} // namespace
} // namespace velmora
