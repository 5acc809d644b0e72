/*
 * Asks the local server about the world map as a new player would: which fields are open, what one
 * field holds and which requests are refused. The tests share a signed-in hero and its token.
 * Asking for a field is not a pure read, since it also makes that field the recent one, so the
 * order of requests matters.
 */
#include "LocalGameFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace velmora {
namespace {

using nlohmann::json;
using testing::LocalGameFixture;

constexpr const char* kGuest = "GUEST_000001";

class LocalWorld : public LocalGameFixture {
protected:
    void SetUp() override
    {
        LocalGameFixture::SetUp();
        token = SignInWithHero(kGuest);
    }
    json FieldInfo(const json& code) { return Ask("/worldmap/getFieldInfo", { { "fieldCode", code } }, token); }

    std::string token;
};

TEST_F(LocalWorld, ANewPlayerHasClearedTheFirstFieldOnNormalAndSeesIt)
{
    const json fields = Ask("/worldmap/getFields", json::object(), token);
    ASSERT_TRUE(fields.value("result", false)) << fields.dump();
    // Each entry pairs a field code with the difficulty it was cleared on; 2 is normal.
    EXPECT_EQ(fields["availableFields"], json::parse("[[1010001,2]]"));
    EXPECT_EQ(fields["recentFieldInfo"]["code"], 1010001);
}

TEST_F(LocalWorld, AFieldComesWithItsNeighboursStarsTriesAndSevenHeroes)
{
    const json answer = FieldInfo(1010001);
    ASSERT_TRUE(answer.value("result", false)) << answer.dump();
    // Zero means there is no field before this one.
    EXPECT_EQ(answer["fieldInfo"]["prev"], 0);
    EXPECT_EQ(answer["fieldInfo"]["next"], 1020001);
    // The number is one more than the stars: two stars give 3, and the field below without stars
    // gives 1.
    EXPECT_EQ(answer["fieldInfo"]["difficulty"], 3) << "cleared on normal: two stars";
    EXPECT_EQ(answer["numLimits"][2], json::parse("[3,3]"));
    ASSERT_EQ(answer["mercenaryList"].size(), 7u);
    for (const auto& hero : answer["mercenaryList"])
        EXPECT_TRUE(hero["_id"].is_string());

    const json next = FieldInfo(1020001);
    ASSERT_TRUE(next.value("result", false)) << next.dump();
    EXPECT_EQ(next["fieldInfo"]["difficulty"], 1) << "not cleared: no stars";
    // The request for 1020001 just above moved the recent field on from 1010001.
    EXPECT_EQ(Ask("/worldmap/getFields", json::object(), token)["recentFieldInfo"]["code"], 1020001)
        << "the field last asked for is the recent one";
}

TEST_F(LocalWorld, AnUnknownOrMissingFieldIsRefused)
{
    // A code the map does not have, no code at all, and a code of the wrong type.
    for (const json& body : { json { { "fieldCode", 1990001 } }, json::object(), json { { "fieldCode", "north" } } }) {
        const json answer = Ask("/worldmap/getFieldInfo", body, token);
        EXPECT_FALSE(answer.value("result", true)) << body.dump();
    }
}

TEST_F(LocalWorld, AFieldsDetailsCarryItsChestChancesAndNeighbours)
{
    // This field is not cleared yet for a new player, and its details are given all the same.
    const json answer = Ask("/worldmap/getFieldDetailInfo", { { "fieldCode", 1020001 }, { "difficulty", 2 } }, token);
    ASSERT_TRUE(answer.value("result", false)) << answer.dump();
    const json& field = answer["fieldInfo"];
    // The ten chest codes are themselves the keys, written as text, each with its chance as a
    // number.
    for (int code = 301001; code <= 301010; ++code)
        EXPECT_TRUE(field[std::to_string(code)].is_number()) << code;
    for (const char* key : { "level", "size", "monster_min", "monster_max", "xp" })
        EXPECT_TRUE(field[key].is_number_integer()) << key;
    EXPECT_EQ(field["next"], 1030001);
    // First a known field with a difficulty out of range, then an unknown field with a valid one,
    // so each check is tried by itself.
    for (const json& body : { json { { "fieldCode", 1020001 }, { "difficulty", 4 } }, json { { "fieldCode", 1990001 }, { "difficulty", 1 } } })
        EXPECT_FALSE(Ask("/worldmap/getFieldDetailInfo", body, token).value("result", true)) << body.dump();
}

} // namespace
} // namespace velmora
