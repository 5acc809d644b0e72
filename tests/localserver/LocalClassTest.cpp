// The local model's name check and class promotion.
#include "LocalGameFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <ostream>
#include <string>

namespace velmora {
namespace {

using json = nlohmann::json;
using testing::LocalGameFixture;

constexpr const char* kGuest = "GUEST_100001";
constexpr const char* kOther = "GUEST_100002";

TEST_F(LocalGameFixture, ANameIsTakenOnceAnyAccountsHeroBearsIt)
{
    const std::string other = SignIn(kOther);
    // Compares the whole answer, so an extra field would fail as well.
    EXPECT_EQ(Ask("/hero/checkDuplicated", { { "heroName", "Aria" } }, other),
        json({ { "result", true }, { "duplicated", false } }));
    SignInWithHero(kGuest);
    EXPECT_EQ(Ask("/hero/checkDuplicated", { { "heroName", "Aria" } }, other)["duplicated"], true);
    EXPECT_EQ(Ask("/hero/checkDuplicated", { { "heroName", "aria" } }, other)["duplicated"], false)
        << "names are compared exactly";
    EXPECT_EQ(Ask("/hero/checkDuplicated", { { "heroName", "" } }, other)["result"], false);

    // The saved state is compared as text before and after, so a refused creation may not leave
    // any trace in it.
    const std::string before = StateText();
    const json refused = Ask("/hero/create", { { "heroName", "Aria" }, { "classCode", 200 } }, other);
    EXPECT_EQ(refused, json({ { "result", false }, { "message", "the name \"Aria\" is taken" } }));
    EXPECT_EQ(StateText(), before);
    EXPECT_FALSE(UserOf(kOther).contains("hero"));
}

TEST_F(LocalGameFixture, NewHeroesStartAtTheLevelAskedForAndCarryAGradeBonus)
{
    // Has to be set before Start, which brings the server up with this level for new heroes.
    heroLevel = 40;
    Start(true);
    SignInWithHero(kGuest);
    const json hero = UserOf(kGuest)["hero"];
    EXPECT_EQ(hero["level"], 40);
    EXPECT_EQ(hero["exp"], 4000) << "the start of level 40 in the class table: none of the level gained yet";
    ASSERT_TRUE(hero["gradeBonus"].is_array());
    EXPECT_EQ(hero["gradeBonus"].size(), 3u);
}

struct PromotionCase {
    const char* label;
    int level;
    int startClass;
    // Held as JSON and not as a string, so that a case can send the number 110 where the server
    // wants the text "110".
    json classCode;
    // Empty when the promotion must be refused; refusal then holds the expected message, which
    // accepted cases leave unread.
    std::optional<int> promotedTo; // the class after an accepted promotion
    const char* refusal;
};

// gtest finds this by the argument's namespace and prints the label in place of the raw bytes of
// the struct.
void PrintTo(const PromotionCase& c, std::ostream* out) { *out << c.label; }

class LocalPromotion : public LocalGameFixture, public ::testing::WithParamInterface<PromotionCase> { };

TEST_P(LocalPromotion, AFirstClassOfLevelFortyTakesAClassOfItsLine)
{
    const PromotionCase& c = GetParam();
    heroLevel = c.level;
    Start(true);
    const std::string token = SignIn(kGuest);
    ASSERT_EQ(Ask("/hero/create", { { "heroName", "Aria" }, { "classCode", c.startClass } }, token)["result"], true);
    const std::string before = StateText();
    const json answer = Ask("/hero/promote", { { "classCode", c.classCode } }, token);
    if (c.promotedTo) {
        ASSERT_EQ(answer["result"], true) << answer.dump();
        EXPECT_EQ(answer["hero"]["classCode"], *c.promotedTo);
        EXPECT_EQ(UserOf(kGuest)["hero"]["classCode"], *c.promotedTo);
        // The same request is refused the second time because the hero has left its first class.
        // The new sign-in shows that the promotion holds beyond the old token.
        EXPECT_EQ(Ask("/hero/promote", { { "classCode", c.classCode } }, SignIn(kGuest))["message"],
            "only a hero of a first class is promoted");
    } else {
        EXPECT_EQ(answer, json({ { "result", false }, { "message", c.refusal } }));
        // A refusal must leave the saved state exactly as it was after the creation.
        EXPECT_EQ(StateText(), before);
    }
}

// Levels 39 and 40 sit on either side of the limit. From class 100 the codes 110 and 120 are
// accepted and 210 is not, as it belongs to another line. The labels become test names, so they
// must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Classes, LocalPromotion,
    ::testing::Values(PromotionCase { "FighterToKnight", 40, 100, "110", 110, "" },
        PromotionCase { "FighterToBerserker", 41, 100, "120", 120, "" },
        PromotionCase { "MageToPriest", 40, 200, "220", 220, "" },
        PromotionCase { "RogueToRanger", 65, 300, "310", 310, "" },
        PromotionCase { "BelowLevelForty", 39, 100, "110", std::nullopt, "a hero is promoted from level 40" },
        PromotionCase { "ClassOfAnotherLine", 40, 100, "210", std::nullopt, "class 210 is not of the hero's line" },
        PromotionCase { "CodeAsANumber", 40, 100, 110, std::nullopt, "\"classCode\" is not a text" },
        PromotionCase { "CodeNotDecimal", 40, 100, "11x", std::nullopt, "the class code is no decimal number: \"11x\"" }),
    [](const auto& info) { return std::string(info.param.label); });

} // namespace
} // namespace velmora
