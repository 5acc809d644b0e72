/*
 * Plays the shop through the local server's endpoints and checks each answer against what the
 * player then holds: inventory size, crystals, time chests and red dots. SetUp signs a hero in and
 * keeps its access token, which the helpers send with their requests. Reading the crystals signs
 * in again and renews that token, so a copy taken earlier must not be used afterwards. Time passes
 * only where a test moves `now`.
 */
#include "LocalGameFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <string>

namespace velmora {
namespace {

using nlohmann::json;

constexpr const char* kGuest = "GUEST_000031";

// A fighter with the seed's 28 slot-taking items in 30 slots and 500 crystals; the seed's
// time chests: wood free at once (again after 4 h), iron after 1 h, silver after 4 h.
class LocalShopTest : public testing::LocalGameFixture {
protected:
    void SetUp() override
    {
        // The fixture comes first, because signing in already sends requests to the server.
        LocalGameFixture::SetUp();
        token = SignInWithHero(kGuest);
    }
    json Buy(int code) { return Ask("/shop/buy", { { "shopCode", code } }, token); }
    json Info() { return Ask("/shop/info", json::object(), token); }
    json Open(const std::string& chestId) { return Ask("/shop/openTimeChest", { { "chestId", chestId } }, token); }
    json RedDots() { return Ask("/user/getReddot", json::object(), token)["reddot"]; }
    size_t InventorySize() { return Ask("/inventory/get", json::object(), token)["inventory"].size(); }
    int64_t Crystals() { return UserOfToken()["crystal"].get<int64_t>(); }
    // The user record through a fresh sign-in, which replaces the token.
    json UserOfToken()
    {
        // UserOf signs in itself and so ends the token held here; the SignIn after it fetches one
        // the other helpers can use.
        const json user = UserOf(kGuest);
        token = SignIn(kGuest);
        return user;
    }
    std::string ChestId(int64_t code)
    {
        // Ids are looked up afresh on each call, since opening a chest gives it a new one. A code
        // that is not listed gives an empty id.
        const json info = Info();
        for (const auto& chest : info["timeChests"])
            if (chest["chestCode"] == code)
                return chest["_id"];
        return {};
    }

    std::string token;
};

TEST_F(LocalShopTest, InfoListsTheSeedsTimeChestsOnceMade)
{
    const json first = Info();
    ASSERT_EQ(first.value("result", false), true);
    EXPECT_TRUE(first["shops"].is_array());
    ASSERT_EQ(first["timeChests"].size(), 3u);
    const json& wood = first["timeChests"][0];
    EXPECT_EQ(wood["chestCode"], 301001);
    // The wood chest's date is the time of the visit itself, 12:00, so it is free at once; iron
    // waits one hour and shows 13:00.
    EXPECT_EQ(wood["freeDate"], "2024-03-07T12:00:00.000Z");
    EXPECT_FALSE(wood.contains("freeAt")) << "the model's own reading stays inside";
    EXPECT_EQ(first["timeChests"][1]["freeDate"], "2024-03-07T13:00:00.000Z");
    // The lists are compared whole, so ids as well as dates must stay the same on a second visit.
    EXPECT_EQ(Info()["timeChests"], first["timeChests"]) << "made once, not on every visit";
}

TEST_F(LocalShopTest, BuyingChargesHandsOutAndAnswersTheCrystalsLeft)
{
    const size_t held = InventorySize();
    const json chest = Buy(26);
    ASSERT_EQ(chest.value("result", false), true) << chest.dump();
    // The chest costs 150, so 500 becomes 350; the egg below costs 300 and leaves 50.
    EXPECT_EQ(chest["remainCrystal"], 350);
    ASSERT_EQ(chest["items"].size(), 1u);
    EXPECT_EQ(chest["items"][0]["_id"].get<std::string>().size(), 24u);
    const json egg = Buy(11);
    ASSERT_EQ(egg.value("result", false), true) << egg.dump();
    EXPECT_EQ(egg["remainCrystal"], 50);
    // Whole division keeps the digits in front of the last five: a code such as 600123 gives 6.
    EXPECT_EQ(egg["items"][0]["code"].get<int64_t>() / 100000, 6) << "eggs hand out pets";
    EXPECT_EQ(InventorySize(), held + 2);
    // Read from the user record, so the charge is proved to be stored and not just told in the
    // answer.
    EXPECT_EQ(Crystals(), 50);
}

TEST_F(LocalShopTest, RefusalsTakeNothing)
{
    struct Case {
        const char* name;
        json body;
    };
    // The text "26" names a product that the number 26 does buy, so that case is refused for its
    // type alone.
    const Case cases[] = {
        { "ShortOfCrystals", { { "shopCode", 27 } } },
        { "NotAShopProduct", { { "shopCode", 1 } } },
        { "UnknownCode", { { "shopCode", 99 } } },
        { "CodeAsText", { { "shopCode", "26" } } },
        { "NoCode", json::object() },
    };
    const size_t held = InventorySize();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The default is true, so an answer without a result fails the check as well.
        EXPECT_EQ(Ask("/shop/buy", c.body, token).value("result", true), false);
    }
    EXPECT_EQ(InventorySize(), held);
    EXPECT_EQ(Crystals(), 500);
}

// 28 of 30 slots are taken: two chests fill them, a third does not fit; pets need no room.
// A wallet player, who can buy the crystals for all of it.
TEST_F(LocalShopTest, ChestsNeedRoomAndEggsDoNot)
{
    // From here the helpers act for the wallet player. Crystals() must not be used in this test,
    // as it would sign the guest in and swap the token.
    token = SignInWithHero("velmoraplay5", "tp");
    const uint64_t purchase = Ask("/shop/getGatchaId", json::object(), token)["gatchaId"];
    // 1500 less two chests at 150 leaves 1200; the refused third chest and the refused ten eggs
    // take nothing, and the egg at 600 leaves the 600 checked at the end.
    ASSERT_EQ(Ask("/shop/buyCP", { { "gatchaId", purchase }, { "txId", "tx-shop" } }, token)["remainCrystal"], 1500);
    for (int i = 0; i < 2; ++i)
        ASSERT_EQ(Buy(26).value("result", false), true) << i;
    const json full = Buy(26);
    EXPECT_EQ(full.value("result", true), false);
    EXPECT_EQ(full["message"], "not_enough_inventory");
    EXPECT_EQ(Buy(14).value("result", false), false) << "short of crystals for ten epic eggs";
    const json egg = Buy(13);
    ASSERT_EQ(egg.value("result", false), true) << "with a full inventory";
    EXPECT_EQ(egg["remainCrystal"], 600);
}

TEST_F(LocalShopTest, ATimeChestOpensOnceFreeAndComesBackAfterItsWait)
{
    // Kept for the whole test: iron stays unopened until the clock moves, so its id is still good
    // then.
    const std::string iron = ChestId(301002);
    EXPECT_EQ(Open(iron).value("result", true), false) << "free only after an hour";
    EXPECT_EQ(RedDots().value("shop_freechest", false), true) << "the wood chest is free";

    const size_t held = InventorySize();
    const json opened = Open(ChestId(301001));
    ASSERT_EQ(opened.value("result", false), true) << opened.dump();
    ASSERT_EQ(opened["items"].size(), 1u);
    EXPECT_EQ(InventorySize(), held + 1);
    const json& chests = opened["timeChests"];
    ASSERT_EQ(chests.size(), 3u);
    EXPECT_EQ(chests[0]["chestCode"], 301001);
    // Opened at 12:00 with a wait of four hours, hence 16:00.
    EXPECT_EQ(chests[0]["freeDate"], "2024-03-07T16:00:00.000Z");
    // With nothing free the key is left out, not set to false.
    EXPECT_FALSE(RedDots().contains("shop_freechest")) << "nothing is free now";

    // It is now 13:00, exactly iron's free date, so a chest must count as free from that very
    // moment. Wood is still waiting, so the red dot can only come from iron.
    now += std::chrono::hours(1);
    EXPECT_EQ(RedDots().value("shop_freechest", false), true);
    EXPECT_EQ(Open(iron).value("result", false), true);
    EXPECT_EQ(Open(iron).value("result", true), false) << "an opened chest's id is gone";
}

TEST_F(LocalShopTest, AnotherPlayersChestIsNotFound)
{
    // ChestId asks with the first player's token; the second player's is kept apart in `other`.
    const std::string wood = ChestId(301001);
    const std::string other = SignInWithHero("GUEST_000032");
    EXPECT_EQ(Ask("/shop/openTimeChest", { { "chestId", wood } }, other)["message"], "no such time chest");
}

TEST_F(LocalShopTest, TimeChestsAndPurchasesSurviveARestart)
{
    ASSERT_EQ(Buy(26).value("result", false), true);
    const json before = Info()["timeChests"];
    // Starting again ends the old token, so the player must sign in before asking for anything.
    Start();
    token = SignIn(kGuest);
    EXPECT_EQ(Info()["timeChests"], before);
    EXPECT_EQ(Crystals(), 350);
}

} // namespace
} // namespace velmora
