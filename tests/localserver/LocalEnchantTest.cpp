/*
 * Sends pet skill-up and enchanting requests to the local game and checks both the answer and the
 * inventory read back afterwards. Tests that only need odds, previews or refusals run on the
 * default seed. Tests that need a known result call FixOutcomes, which restarts the game on edited
 * fixtures and signs in again, so item ids are looked up after it. The token, the fixture folder
 * and the clock are shared through the base fixture and this class, and a refusal is proved by
 * comparing the inventory before and after.
 */
#include "LocalGameFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace velmora {
namespace {

using nlohmann::json;

constexpr const char* kGuest = "GUEST_000021";
// The seed gives the hero two pets of this code, so one can be raised and the other used up as its
// material.
constexpr int64_t kTwinCode = 600001;

// A fighter with the seed's starting items, on fixtures whose enchanting and skill-up
// outcomes the test fixes.
class LocalEnchantTest : public testing::LocalGameFixture {
protected:
    void SetUp() override
    {
        LocalGameFixture::SetUp();
        token = SignInWithHero(kGuest);
    }
    // Restarts the model on a copy of the fixtures whose seed fixes both outcomes.
    void FixOutcomes(int64_t enchant, int64_t skillup)
    {
        const auto copy = folder.Path() / "fixtures";
        // The skill-up test calls this once for each case, and a recursive copy without an
        // overwrite option fails on files that already exist, so the last copy goes first.
        std::filesystem::remove_all(copy);
        std::filesystem::copy(LocalGame::DefaultFixtureFolder(), copy, std::filesystem::copy_options::recursive);
        json seed = json::parse(tests::TempFolder::Read(copy / "seed" / "enchant.json"));
        seed["enchant"]["outcome"] = enchant;
        seed["skillup"]["outcome"] = skillup;
        folder.Write("fixtures/seed/enchant.json", seed.dump());
        // Start takes no folder, so the edited copy has to be in place and named here before the
        // restart. The plain Start keeps the account, which is why signing in is enough and no new
        // hero is made.
        fixtures = copy;
        Start();
        token = SignIn(kGuest);
    }
    json Inventory() { return InventoryOf(token); }
    std::vector<std::string> IdsOf(int64_t code) { return IdsOfCode(token, code); }
    json ItemOf(const std::string& id) { return ItemOfId(token, id); }

    std::string token;
};

// ---- Pet skill-up ----

TEST_F(LocalEnchantTest, TheSkillUpPreviewShowsTheSkillNowAndOneLevelUp)
{
    const auto twins = IdsOf(kTwinCode);
    ASSERT_EQ(twins.size(), 2u);
    const json answer = Ask("/item/skillup_calc", { { "itemId", twins[0] }, { "materialId", twins[1] } }, token);
    ASSERT_EQ(answer.value("result", false), true) << answer.dump();
    const json& chances = answer["petSkillUpInfo"];
    EXPECT_DOUBLE_EQ(chances["great"].get<double>() + chances["success"].get<double>() + chances["fail"].get<double>(), 1.0);
    EXPECT_EQ(answer["petInfo1"]["skill_level"], 3);
    EXPECT_EQ(answer["petInfo2"]["skill_level"], 4);
    EXPECT_EQ(answer["petInfo1"]["ability_1"], 14);
    EXPECT_EQ(answer["petInfo1"]["type_1"], 2);
    EXPECT_DOUBLE_EQ(answer["petInfo1"]["value_1"].get<double>(), 2.5);
    // One level is worth 0.5 here: 2.5 at skill 3 becomes 3.0 at skill 4.
    EXPECT_DOUBLE_EQ(answer["petInfo2"]["value_1"].get<double>(), 3.0);
    EXPECT_EQ(answer["petInfo1"]["ability_2"], 0) << "the seed's pets have no second ability";
}

TEST_F(LocalEnchantTest, ASkillUpUsesTheMaterialUpAndRaisesTheSkillByItsOutcome)
{
    struct Case {
        int64_t outcome;
        int64_t skillLevel;
    };
    // The seed's pet is at skill 3. Outcome 3 adds two levels (5), outcome 1 adds one (4) and
    // outcome 2 adds none (3).
    for (const Case& c : { Case { 3, 5 }, Case { 1, 4 }, Case { 2, 3 } }) {
        FixOutcomes(0, c.outcome);
        // A fresh state for each case: the case before used up one twin, and the size check below
        // needs both.
        Start(true);
        token = SignInWithHero(kGuest);
        const auto twins = IdsOf(kTwinCode);
        ASSERT_EQ(twins.size(), 2u);
        const json answer = Ask("/item/skillup", { { "itemId", twins[0] }, { "materialId", twins[1] } }, token);
        ASSERT_EQ(answer.value("result", false), true) << answer.dump();
        EXPECT_EQ(answer["levelupResult"], c.outcome);
        EXPECT_EQ(answer["item"]["_id"], twins[0]);
        EXPECT_EQ(answer["item"]["skillLevel"], c.skillLevel) << c.outcome;
        // The material is gone for outcome 2 as well, where the skill stays at 3.
        EXPECT_EQ(answer["deleteItems"], json::array({ twins[1] }));
        EXPECT_EQ(IdsOf(kTwinCode), std::vector<std::string> { twins[0] });
        EXPECT_EQ(ItemOf(twins[0])["skillLevel"], c.skillLevel);
    }
}

TEST_F(LocalEnchantTest, ASkillUpOfTheWornPetReachesTheHerosWornCopy)
{
    FixOutcomes(0, 1);
    Start(true);
    token = SignInWithHero(kGuest);
    const auto twins = IdsOf(kTwinCode);
    ASSERT_EQ(twins.size(), 2u);
    // The pet is worn before the skill-up, so the hero already holds a copy at skill 3 that the
    // request has to bring to 4.
    ASSERT_EQ(Ask("/hero/equip", { { "itemId", twins[0] } }, token).value("result", false), true);
    const json answer = Ask("/item/skillup", { { "itemId", twins[0] }, { "materialId", twins[1] } }, token);
    ASSERT_EQ(answer.value("result", false), true) << answer.dump();
    const json worn = UserOf(kGuest)["hero"]["equippedPets"];
    ASSERT_EQ(worn.size(), 1u) << worn.dump();
    EXPECT_EQ(worn[0]["item"]["_id"], twins[0]);
    EXPECT_EQ(worn[0]["item"]["skillLevel"], 4);
    // The whole item is compared, so a copy with only its skill level brought up to date would not
    // pass.
    EXPECT_EQ(worn[0]["item"], answer["item"]);
}

TEST_F(LocalEnchantTest, SkillUpRefusalsChangeNothing)
{
    const auto twins = IdsOf(kTwinCode);
    const std::string other = IdsOf(600003).at(0);
    const std::string sword = IdsOf(500004).at(0);
    // Wearing the second twin makes it unfit as material, which turns the otherwise accepted pair
    // into the third refusal. It happens before the snapshot, since it may change the inventory
    // itself.
    ASSERT_EQ(Ask("/hero/equip", { { "itemId", twins[1] } }, token).value("result", false), true);
    const json before = Inventory();
    // In order: a pet of another code, the pet as its own material, a worn material, a sword as
    // the target, an unknown id and no material at all.
    for (const json& body : { json { { "itemId", twins[0] }, { "materialId", other } },
             json { { "itemId", twins[0] }, { "materialId", twins[0] } },
             json { { "itemId", twins[0] }, { "materialId", twins[1] } },
             json { { "itemId", sword }, { "materialId", twins[0] } },
             json { { "itemId", twins[0] }, { "materialId", "nobody's" } },
             json { { "itemId", twins[0] } } }) {
        for (const char* path : { "/item/skillup_calc", "/item/skillup" }) {
            const json answer = Ask(path, body, token);
            EXPECT_EQ(answer.value("result", true), false) << path << " " << body.dump();
        }
    }
    EXPECT_EQ(Inventory(), before);
}

// ---- Enchanting ----

constexpr int64_t kSwordCode = 500004; // +14 in the seed
constexpr int64_t kRingCode = 500005;  // +0
constexpr int64_t kAxeCode = 500006;   // +20
constexpr int64_t kStaffCode = 500027; // +15

TEST_F(LocalEnchantTest, TheOddsSumToOneAndTheNormalEnchantIsShort)
{
    const json answer = Ask("/item/enchant/info", { { "itemId", IdsOf(kRingCode).at(0) } }, token);
    ASSERT_EQ(answer.value("result", false), true) << answer.dump();
    EXPECT_EQ(answer["enchant"], 0);
    const json& odds = answer["enchantInfo"];
    EXPECT_LE(odds["time"].get<int64_t>(), 120);
    // The keys are built from both lists, great_1 to epicfail_2, and each suffix is a set of odds
    // that sums to 1 on its own.
    for (const char* suffix : { "_1", "_2" }) {
        double sum = 0;
        for (const char* key : { "great", "success", "fail", "epicfail" })
            sum += odds[std::string(key) + suffix].get<double>();
        EXPECT_DOUBLE_EQ(sum, 1.0) << suffix;
    }
}

TEST_F(LocalEnchantTest, ANormalEnchantRunsOnTheClockIsClaimedOnceOverAndLightsTheDotMeanwhile)
{
    FixOutcomes(1, 0);
    const std::string ring = IdsOf(kRingCode).at(0);
    const json started = Ask("/item/enchant", { { "itemId", ring }, { "enchantType", 1 } }, token);
    ASSERT_EQ(started.value("result", false), true) << started.dump();
    EXPECT_EQ(started["enchantType"], 1);
    const json task = started["task"];
    EXPECT_EQ(task["code"], "enchant");
    EXPECT_EQ(task["status"], 1);
    EXPECT_EQ(task["params"]["itemId"], ring);
    EXPECT_EQ(task["started"], "2024-03-07T12:00:00.000Z");
    // Noon is where the test clock stands; the ring at +0 takes 60 seconds.
    EXPECT_EQ(task["expectedEnded"], "2024-03-07T12:01:00.000Z");
    const std::string path = "/task/" + task["_id"].get<std::string>();

    EXPECT_EQ(Ask("/item/enchant", { { "itemId", IdsOf(kSwordCode).at(0) } , { "enchantType", 1 } }, token).value("result", true), false)
        << "one enchanting task at a time";
    EXPECT_EQ(Ask(path + "/claim", json::object(), token).value("result", true), false) << "an early claim is refused";
    EXPECT_FALSE(Ask("/user/getReddot", json::object(), token)["reddot"].contains("item_enchant"));
    EXPECT_EQ(Ask("/item/enchant/status", json::object(), token)["task"]["status"], 1);

    // Exactly the 60 seconds of the task: the status turns from 1 to 3 at the expected end itself,
    // not one tick later.
    now += std::chrono::seconds(60);
    EXPECT_EQ(Ask("/item/enchant/status", json::object(), token)["task"]["status"], 3);
    EXPECT_TRUE(Ask("/user/getReddot", json::object(), token)["reddot"].contains("item_enchant"));
    // Outcome 1 takes the ring from +0 to +1, and the claim answers with the raised item.
    const json claimed = Ask(path + "/claim", json::object(), token);
    ASSERT_EQ(claimed.value("result", false), true) << claimed.dump();
    EXPECT_EQ(claimed["task"]["code"], "enchant");
    EXPECT_EQ(claimed["task"]["result"]["enchantResult"], 1);
    EXPECT_EQ(claimed["task"]["result"]["item"]["_id"], ring);
    EXPECT_EQ(claimed["task"]["result"]["item"]["enchant"], 1);
    EXPECT_EQ(ItemOf(ring)["enchant"], 1);
    EXPECT_FALSE(Ask("/item/enchant/status", json::object(), token).contains("task"));
    EXPECT_EQ(Ask(path + "/claim", json::object(), token).value("result", true), false) << "the task is gone";
}

TEST_F(LocalEnchantTest, FinishingNowCostsWhatIsLeftAndCancellingEndsTheTask)
{
    FixOutcomes(3, 0);
    const std::string ring = IdsOf(kRingCode).at(0);
    const int64_t crystal = UserOf(kGuest)["crystal"];
    // UserOf came in between, and a new sign-in replaces the token, so the requests below take a
    // fresh one.
    token = SignIn(kGuest);
    const json task = Ask("/item/enchant", { { "itemId", ring }, { "enchantType", 1 } }, token)["task"];
    // Half of the 60 seconds is left and costs one crystal, as much as the full minute of a
    // premium enchant.
    now += std::chrono::seconds(30);
    const json finished = Ask("/task/" + task["_id"].get<std::string>() + "/complete", json::object(), token);
    ASSERT_EQ(finished.value("result", false), true) << finished.dump();
    EXPECT_EQ(finished["remainCrystal"], crystal - 1) << "30 seconds left cost one crystal";
    EXPECT_EQ(finished["task"]["result"]["enchantResult"], 3);
    EXPECT_EQ(ItemOf(ring)["enchant"], 2) << "a great success adds two levels";

    const json second = Ask("/item/enchant", { { "itemId", ring }, { "enchantType", 1 } }, token)["task"];
    const json cancelled = Ask("/task/" + second["_id"].get<std::string>() + "/cancel", json::object(), token);
    ASSERT_EQ(cancelled.value("result", false), true) << cancelled.dump();
    EXPECT_EQ(cancelled["task"]["code"], "enchant");
    // The seed still fixes outcome 3, which would have made it +4; staying at +2 shows that a
    // cancelled task settles nothing.
    EXPECT_EQ(ItemOf(ring)["enchant"], 2);
    EXPECT_EQ(ItemOf(ring)["state"], 0);
    EXPECT_FALSE(Ask("/item/enchant/status", json::object(), token).contains("task"));
}

TEST_F(LocalEnchantTest, APremiumEnchantSpendsCrystalsAndSettlesAtOnce)
{
    // Outcome 4 takes one level away, so the sword goes from +14 to +13.
    FixOutcomes(4, 0);
    const std::string sword = IdsOf(kSwordCode).at(0);
    const int64_t crystal = UserOf(kGuest)["crystal"];
    token = SignIn(kGuest);
    const json answer = Ask("/item/enchant", { { "itemId", sword }, { "enchantType", 2 } }, token);
    ASSERT_EQ(answer.value("result", false), true) << answer.dump();
    EXPECT_EQ(answer["enchantType"], 2);
    EXPECT_EQ(answer["enchantResult"], 4);
    EXPECT_EQ(answer["remainCrystal"], crystal - 1) << "a minute's enchant costs one crystal";
    EXPECT_EQ(answer["item"]["enchant"], 13) << "an epic failure loses a level";
    EXPECT_EQ(ItemOf(sword)["enchant"], 13);
    EXPECT_EQ(UserOf(kGuest)["crystal"], crystal - 1);
}

TEST_F(LocalEnchantTest, EnchantRefusalsChangeNothing)
{
    const json before = Inventory();
    const std::string stone = IdsOf(303002).at(0);
    struct Case {
        const char* what;
        json body;
    };
    // The axe at +20 is refused the premium kind and the staff at +15 the normal one. Kind 3 and a
    // missing kind are tried on the ring, which can be enchanted, so only the kind is at issue.
    for (const Case& c : { Case { "a stone", { { "itemId", stone }, { "enchantType", 2 } } },
             Case { "an item at +20", { { "itemId", IdsOf(kAxeCode).at(0) }, { "enchantType", 2 } } },
             Case { "a normal enchant at +15", { { "itemId", IdsOf(kStaffCode).at(0) }, { "enchantType", 1 } } },
             Case { "another kind", { { "itemId", IdsOf(kRingCode).at(0) }, { "enchantType", 3 } } },
             Case { "no kind", { { "itemId", IdsOf(kRingCode).at(0) } } },
             Case { "another player's item", { { "itemId", "nobody's" }, { "enchantType", 2 } } } })
        EXPECT_EQ(Ask("/item/enchant", c.body, token).value("result", true), false) << c.what;
    EXPECT_EQ(Ask("/task/nothing/claim", json::object(), token).value("result", true), false);
    EXPECT_EQ(Ask("/task/", json::object(), token).value("result", true), false);
    EXPECT_EQ(Inventory(), before);
}

} // namespace
} // namespace velmora
