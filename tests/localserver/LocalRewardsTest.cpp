/*
 * Checks the mercenary and league rewards that wait for a new account: what they list, what a
 * claim adds to the inventory, and that each can be claimed once. A claim is compared with the
 * inventory before and after it, and again after a restart on the saved state. The later tests
 * start the server on an edited seed, with a full inventory or with damaged rewards, and must do
 * so before signing in.
 */
#include "LocalGameFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>
#include <string>

namespace velmora::testing {
namespace {

using json = nlohmann::json;

constexpr const char* kGuest = "GUEST_246810";

// A multiset, because the same code can occur more than once and the order of the items does not
// matter. An item without a numeric code throws and fails the test.
std::multiset<int64_t> Codes(const json& items)
{
    std::multiset<int64_t> codes;
    for (const auto& item : items)
        codes.insert(item["code"].get<int64_t>());
    return codes;
}

using LocalRewards = LocalGameFixture;

TEST_F(LocalRewards, ANewHeroHasOneMercenaryAndOneLeagueRewardWaiting)
{
    const std::string token = SignInWithHero(kGuest);
    const json mercenary = Ask("/battle/getMercenaryRewards", json::object(), token);
    ASSERT_EQ(mercenary["result"], true);
    ASSERT_EQ(mercenary["rewards"].size(), 1u);
    const json& reward = mercenary["rewards"][0];
    EXPECT_EQ(reward["fromName"], "Rowan");
    EXPECT_EQ(reward["rank"], 1);
    // The waiting reward lists chest codes, and one chest may appear twice. Claiming does not hand
    // over these codes but the items that come out, as the next test shows.
    EXPECT_EQ(reward["items"], json::parse("[301001, 301001, 301003]"));
    // 12:00 on the model's clock minus 1:30 gives 10:30.
    EXPECT_EQ(reward["gainDate"], "2024-03-07T10:30:00.000Z") << "an hour and a half before the model's clock";
    EXPECT_EQ(reward["hero"]["name"], "Aria") << "the own hero as it fought";
    EXPECT_EQ(reward["hero"]["classCode"], 100);

    const json league = Ask("/battle/getDungeonRewards", json::object(), token);
    ASSERT_EQ(league["rewards"].size(), 1u);
    EXPECT_EQ(league["rewards"][0]["items"], json::parse("[301002, 301010]"));
}

TEST_F(LocalRewards, EachClaimAddsItsItemsToTheInventoryOnce)
{
    const std::string token = SignInWithHero(kGuest);
    // Taken before both claims, as the base for the sum checked further down.
    const json before = Ask("/inventory/get", json::object(), token)["inventory"];

    const json mercenary = Ask("/battle/claimMercenaryRewards", json::object(), token);
    ASSERT_EQ(mercenary["result"], true);
    EXPECT_EQ(Codes(mercenary["items"]), (std::multiset<int64_t> { 600002, 600004 }));
    const json league = Ask("/battle/claimDungeonRewards", json::object(), token);
    EXPECT_EQ(Codes(league["items"]), (std::multiset<int64_t> { 600005 }));

    // Two mercenary items and one league item must give three different ids; a shared id would
    // make the set smaller.
    std::set<std::string> ids;
    for (const json* claim : { &mercenary, &league })
        for (const auto& item : (*claim)["items"])
            ids.insert(item["_id"].get<std::string>());
    EXPECT_EQ(ids.size(), 3u) << "every item has an id of its own";

    const json after = Ask("/inventory/get", json::object(), token)["inventory"];
    // What was there before plus both claims, with duplicates kept. Equality with the inventory
    // afterwards shows that nothing was lost, doubled or added on the side.
    std::multiset<int64_t> expected = Codes(before);
    expected.merge(Codes(mercenary["items"]));
    expected.merge(Codes(league["items"]));
    EXPECT_EQ(Codes(after), expected);

    // Claimed is gone, also after a restart of the server on its state file.
    Start();
    const std::string again = SignIn(kGuest);
    EXPECT_TRUE(Ask("/battle/getMercenaryRewards", json::object(), again)["rewards"].empty());
    EXPECT_TRUE(Ask("/battle/getDungeonRewards", json::object(), again)["rewards"].empty());
    // Claiming when nothing waits is a success with an empty list, not a refusal.
    EXPECT_EQ(Ask("/battle/claimMercenaryRewards", json::object(), again), json::parse(R"({"result": true, "items": []})"));
    EXPECT_EQ(Ask("/battle/claimDungeonRewards", json::object(), again)["items"], json::array());
    // The empty claims have added nothing, and the claimed items have survived the restart.
    EXPECT_EQ(Ask("/inventory/get", json::object(), again)["inventory"].size(), after.size());
}

TEST_F(LocalRewards, AnAccountWithoutAHeroWasNeverHiredButHasItsLeagueReward)
{
    // Signs in without making a hero, so there was none to hire. The league reward does not depend
    // on one.
    const std::string token = SignIn(kGuest);
    EXPECT_TRUE(Ask("/battle/getMercenaryRewards", json::object(), token)["rewards"].empty());
    EXPECT_TRUE(Ask("/battle/claimMercenaryRewards", json::object(), token)["items"].empty());
    EXPECT_EQ(Ask("/battle/getDungeonRewards", json::object(), token)["rewards"].size(), 1u);
}

TEST_F(LocalRewards, ARewardOfGearThatDoesNotFitTheInventoryIsRefusedAndKept)
{
    // Accounts with room for no item at all, and a mercenary reward of gear (the seed's pets
    // take no inventory slot).
    StartOnEditedSeed({ { "account.json", NoInventoryRoom }, { "rewards.json", [](json& rewards) {
                             rewards["mercenary"]["items"] = json::parse(R"([{"code": 500010, "grade": 2, "group": 131}])");
                         } } });

    const std::string token = SignInWithHero(kGuest);
    // Taken after the sign-in, which itself may save something, so that the comparison covers the
    // refused claim alone.
    const std::string state = StateText();
    EXPECT_EQ(Ask("/battle/claimMercenaryRewards", json::object(), token)["message"], "not_enough_inventory");
    EXPECT_EQ(StateText(), state);
    // The reward is still listed, so the player can claim it later.
    EXPECT_EQ(Ask("/battle/getMercenaryRewards", json::object(), token)["rewards"].size(), 1u);
}

// One way to change the rewards seed: a JSON merge patch, and for each of the two rewards whether
// it should still be there afterwards.
struct BrokenSeedCase {
    const char* name;
    const char* rewards;
    bool mercenary;
    bool league;
};

class LocalRewardsSeed : public LocalGameFixture, public ::testing::WithParamInterface<BrokenSeedCase> { };

TEST_P(LocalRewardsSeed, ARewardThatIsNotWholeIsLeftOutAndLogged)
{
    const BrokenSeedCase& c = GetParam();
    // A merge patch replaces only the members it names, so "{}" keeps the seed as it is and a
    // changed rank leaves the rest of the mercenary reward alone. Arrays are replaced whole: the
    // patched items list holds just the one entry without a code.
    StartOnEditedSeed({ { "rewards.json", [&c](json& rewards) { rewards.merge_patch(json::parse(c.rewards)); } } });

    const std::string token = SignInWithHero(kGuest);
    // A damaged reward is dropped by itself; the other one must still be offered.
    EXPECT_EQ(Ask("/battle/getMercenaryRewards", json::object(), token)["rewards"].size(), c.mercenary ? 1u : 0u);
    EXPECT_EQ(Ask("/battle/getDungeonRewards", json::object(), token)["rewards"].size(), c.league ? 1u : 0u);
    EXPECT_EQ(Ask("/battle/claimDungeonRewards", json::object(), token)["items"].size(), c.league ? 1u : 0u);
    // A log line is expected exactly when at least one reward is left out, so the whole seed must
    // also stay silent.
    EXPECT_EQ(Logged("seed file rewards.json"), !(c.mercenary && c.league));
}

// The last argument turns each case's name into the suffix of its test, so names must be unique
// and made of letters and digits only.
INSTANTIATE_TEST_SUITE_P(Seeds, LocalRewardsSeed,
    ::testing::Values(BrokenSeedCase { "Whole", "{}", true, true },
        BrokenSeedCase { "MercenaryRankIsText", R"({"mercenary": {"rank": "S"}})", false, true },
        BrokenSeedCase { "MercenaryChestIsText", R"({"mercenary": {"chests": ["301001"]}})", false, true },
        BrokenSeedCase { "LeagueItemWithoutCode", R"({"dungeon": {"items": [{"grade": 1}]}})", true, false },
        BrokenSeedCase { "LeagueIsNoObject", R"({"dungeon": [1]})", true, false }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace velmora::testing
