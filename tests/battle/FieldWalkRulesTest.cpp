/*
 * Checks the rules for walking a battle field as plain functions: every test passes values or a
 * small JSON tally to a static of FieldWalkRules and compares what comes back, so no scene,
 * fixture or frame is involved. Most tests loop over a table and attach the row's name or type to
 * the failure message. In the tally rows the first number is the maximum HP, the second the
 * current HP, and a third number of 99 marks a dead member. Cost and next step are both worked out
 * from that tally.
 */
#include "battle/FieldWalkRules.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace velmora {
namespace {

using platform::Color;
using platform::Json;
using Type = Common::FIELD_OBJECT_TYPE;
using Step = FieldWalkRules::NextStep;

// Uses EXPECT because ASSERT cannot be used in a function that returns a value; a malformed
// literal therefore fails the test but still hands back the parser's value.
Json Parse(std::string_view text)
{
    auto parsed = Json::Parse(text);
    EXPECT_TRUE(parsed.Ok()) << parsed.error;
    return parsed.value;
}

TEST(FieldWalkRules, CaptionOfEveryObject)
{
    const struct {
        Type type;
        const char* term;
        Color color;
    } cases[] = {
        { Type::none, "", Color::White() },
        { Type::start, "", Color::White() },
        { Type::shrine_attack, "Attack Shrine", Color::FromBytes(252, 0, 5) },
        { Type::shrine_defence, "Defense Shrine", Color::FromBytes(0, 195, 255) },
        { Type::shrine_healing, "Healing Shrine", Color::FromBytes(57, 248, 74) },
        { Type::monster_normal, "Monster Battle", Color::White() },
        { Type::monster_rare, "Rare Monster Battle", Color::FromBytes(252, 0, 5) },
        { Type::monster_boss, "GATE KEEPER", Color::FromBytes(252, 0, 5) },
        { Type::barrel, "BARREL", Color::White() },
    };
    for (const auto& c : cases) {
        const auto caption = FieldWalkRules::CaptionOf(c.type);
        EXPECT_EQ(caption.term, c.term) << static_cast<int>(c.type);
        EXPECT_EQ(caption.color, c.color) << static_cast<int>(c.type);
    }
}

TEST(FieldWalkRules, HealsStopAtMaxHp)
{
    // The gain is the share of maximum HP, cut to a whole number and capped by the HP still
    // lacking. 30% of 100 is 30, but at 95 HP only 5 fit; 10% of 9 is 0.9, which gives 0.
    const struct {
        const char* name;
        int64_t maxHp, hp;
        float rate;
        int64_t gain;
    } cases[] = {
        { "shrine at 95 of 100 gains 5", 100, 95, 0.3f, 5 },
        { "shrine at 10 of 100 gains 30", 100, 10, 0.3f, 30 },
        { "dungeon at 1 of 9 gains 0", 9, 1, 0.1f, 0 },
        { "dungeon at 500 of 1480 gains 148", 1480, 500, 0.1f, 148 },
        { "full gains 0", 100, 100, 0.3f, 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(FieldWalkRules::HealGain(c.maxHp, c.hp, c.rate), c.gain) << c.name;
}

TEST(FieldWalkRules, ResurrectionPricesWoundedAndFallenMembers)
{
    // Each wounded member costs the first price and each dead one the second, so one of both is 3
    // + 10 = 13. The state decides before HP does: a member with 99 and full HP costs 10. An
    // absent price voids the whole cost only when some member needs it.
    const struct {
        const char* name;
        const char* tally;
        std::optional<int> wounded, dead;
        std::optional<int64_t> cost;
    } cases[] = {
        { "all full", "[[100,100,1,0,0,0],[50,50,1,0,0,0]]", 3, 10, 0 },
        { "one wounded one dead", "[[100,40,1,0,0,0],[50,0,99,0,0,0]]", 3, 10, 13 },
        { "dead at full HP still counts as dead", "[[100,100,99,0,0,0]]", 3, 10, 10 },
        { "missing price of a needed kind", "[[100,40,1,0,0,0]]", std::nullopt, 10, std::nullopt },
        { "missing price of an unneeded kind", "[[100,40,1,0,0,0]]", 3, std::nullopt, 3 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(FieldWalkRules::ResurrectionCost(Parse(c.tally), c.wounded, c.dead), c.cost) << c.name;
}

TEST(FieldWalkRules, NextStepAfterAnArea)
{
    // The loss is decided before the area type, so a boss area with nobody left reports a loss,
    // not a clear. One survivor is enough for the clear.
    const struct {
        const char* name;
        const char* tally;
        Type type;
        bool autoWalk;
        Step step;
    } cases[] = {
        { "nobody alive", "[[1,0,99,0,0,0],[1,0,99,0,0,0]]", Type::monster_normal, true, Step::ReportLoss },
        { "nobody alive after the boss", "[[1,0,99,0,0,0]]", Type::monster_boss, false, Step::ReportLoss },
        { "boss won by one", "[[1,0,99,0,0,0],[1,1,1,0,0,0]]", Type::monster_boss, false, Step::ReportClear },
        { "auto-walk on", "[[1,1,1,0,0,0]]", Type::shrine_attack, true, Step::AutoMove },
        { "arrows", "[[1,1,1,0,0,0]]", Type::monster_rare, false, Step::ShowArrows },
    };
    for (const auto& c : cases)
        EXPECT_EQ(FieldWalkRules::NextStepAfter(Parse(c.tally), c.type, c.autoWalk), c.step) << c.name;
}

TEST(FieldWalkRules, EndCaptions)
{
    // A rate of exactly 1 already counts as perfect and 0.99 does not. On a loss the rate has no
    // say in the term: even 1 gives "You Lose".
    EXPECT_EQ(FieldWalkRules::EndCaption(true, 1).term, "Perfect Clear");
    EXPECT_EQ(FieldWalkRules::EndCaption(true, 1.2).color, Color::FromBytes(0, 255, 234));
    EXPECT_EQ(FieldWalkRules::EndCaption(true, 0.99).term, "Field Clear");
    EXPECT_EQ(FieldWalkRules::EndCaption(true, 0.99).color, Color::White());
    EXPECT_EQ(FieldWalkRules::EndCaption(false, 1).term, "You Lose");
    EXPECT_EQ(FieldWalkRules::EndCaption(false, 0).color, Color::FromBytes(0, 255, 234));
}

TEST(FieldWalkRules, BannerShowsTheStoneBelowARateOfOneAndTheChestFromOne)
{
    EXPECT_EQ(FieldWalkRules::BannerCode(0.5, "301010", "303004"), 303004);
    EXPECT_EQ(FieldWalkRules::BannerCode(1, "301010", "303004"), 301010);
    // Only the code picked by the rate is looked at. An empty chest code gives no banner even
    // though the stone code beside it is valid, and "30x" is refused as a whole, not read as 30.
    EXPECT_EQ(FieldWalkRules::BannerCode(1, "", "303004"), std::nullopt) << "the code to show is empty";
    EXPECT_EQ(FieldWalkRules::BannerCode(0.5, "301010", "30x"), std::nullopt) << "not digits";
    EXPECT_EQ(FieldWalkRules::BannerCode(0.5, "", ""), std::nullopt);
}

TEST(FieldWalkRules, JustMeIsTrueOrANonZeroNumber)
{
    EXPECT_TRUE(FieldWalkRules::JustMe(Json(true)));
    EXPECT_TRUE(FieldWalkRules::JustMe(Json(1)));
    EXPECT_FALSE(FieldWalkRules::JustMe(Json(0)));
    EXPECT_FALSE(FieldWalkRules::JustMe(Json(false)));
    // The type counts as well as the content: a string holding 1 is false, and so is a null value.
    EXPECT_FALSE(FieldWalkRules::JustMe(Json("1")));
    EXPECT_FALSE(FieldWalkRules::JustMe(Json()));
}

} // namespace
} // namespace velmora
