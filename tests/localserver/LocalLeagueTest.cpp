/*
 * Checks the weekly dungeon league of the local server: tickets, floors cleared, rankings, past
 * weeks and looking up ranked heroes. The fixture's clock decides which league runs, so tests
 * reach a new week or the end of a wait by adding to it between requests. Tests that need other
 * seed data or a league wait set that up and start the server before they sign in. Most
 * expectations count from the eight seeded players and the three tickets a week begins with.
 */
#include "LocalGameFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace velmora::testing {
namespace {

using json = nlohmann::json;

constexpr const char* kGuest = "GUEST_135790";

// The model's clock stands on Thursday 2024-03-07 12:00 UTC, in calendar week 10.
class LocalLeague : public LocalGameFixture {
protected:
    // Enters the dungeon and clears floors 1 to `floors`.
    void Climb(const std::string& token, int floors)
    {
        // Gives the dungeon id that every finished floor must name, so it is asked for once before
        // the climb.
        const json info = Ask("/dungeon/info", json::object(), token);
        // Entering spends a ticket, so each call of Climb costs one, however many floors it
        // clears. A failed ASSERT leaves only this helper, and the calling test goes on.
        ASSERT_EQ(Ask("/dungeon/enter", json::object(), token)["result"], true);
        const json tally = json::array({ json::array({ 100, 100, 1, 0, 0, 0 }) });
        // Floors are finished one by one from 1 upwards, and each must be accepted before the next
        // is sent.
        for (int floor = 1; floor <= floors; ++floor)
            ASSERT_EQ(Ask("/dungeon/finish/floor",
                          { { "dungeonId", info["dungeonId"] }, { "floor", floor }, { "partyInfo", tally }, { "isClear", 1 } }, token)["result"],
                true);
    }
};

TEST_F(LocalLeague, TheWeeksLeagueRunsUntilMondayWithThreeTickets)
{
    const std::string token = SignInWithHero(kGuest);
    const json info = Ask("/dungeon/info", json::object(), token);
    ASSERT_EQ(info["result"], true);
    EXPECT_EQ(info["dungeonLeague"]["week"], 10);
    // The Monday after the clock's Thursday: 7 March plus four days, at midnight UTC.
    EXPECT_EQ(info["dungeonLeague"]["endDate"], "2024-03-11T00:00:00.000Z");
    EXPECT_FALSE(info.contains("nextLeague"));
    EXPECT_EQ(info["numTicket"], 3);
    EXPECT_EQ(info["myRanking"][1], json({ 0, 0, 0 })) << "no floor cleared yet";
    ASSERT_EQ(info["rankingList"].size(), 8u);
    EXPECT_EQ(info["rankingList"][0]["heroName"], "Seraphine");
    EXPECT_EQ(info["rankingList"][0]["crystal"], 12500);
    // Compares neighbours only, which is enough to prove the whole order. Equal floors may stand
    // side by side.
    for (size_t i = 1; i < info["rankingList"].size(); ++i)
        EXPECT_GE(info["rankingList"][i - 1]["floor"], info["rankingList"][i]["floor"]) << "rank order";
}

TEST_F(LocalLeague, TheBestFloorRanksThePlayer)
{
    const std::string token = SignInWithHero(kGuest);
    Climb(token, 3);
    const json info = Ask("/dungeon/info", json::object(), token);
    EXPECT_EQ(info["floor"], 3);
    const json& rows = info["rankingList"];
    // The eight seeded players and the player, who joins the list once a floor is cleared.
    ASSERT_EQ(rows.size(), 9u);
    EXPECT_EQ(rows.back()["heroName"], "Aria") << "floor 3 is below every seeded player";
    EXPECT_EQ(rows.back()["floor"], 3);
    // The place comes first, then the best floor: ninth of nine with floor 3.
    EXPECT_EQ(info["myRanking"][1], json({ 9, 3, 0 }));
}

TEST_F(LocalLeague, TicketsThenTheRetryPriceThenARefusal)
{
    const std::string token = SignInWithHero(kGuest);
    const int64_t crystals = UserOf(kGuest)["crystal"].get<int64_t>();
    // Taken after UserOf, so that the entries below use the newest token.
    const std::string fresh = SignIn(kGuest);
    // Three tickets count down to 0 without touching the crystals. The fourth entry is paid with
    // 50 crystals and leaves the ticket count at 0 instead of going below it.
    for (int left : { 2, 1, 0 }) {
        const json entry = Ask("/dungeon/enter", json::object(), fresh);
        ASSERT_EQ(entry["result"], true);
        EXPECT_EQ(entry["numTicket"], left);
        EXPECT_FALSE(entry.contains("remainCrystal")) << "a ticket costs no crystals";
    }
    const json paid = Ask("/dungeon/enter", json::object(), fresh);
    ASSERT_EQ(paid["result"], true) << paid.dump();
    EXPECT_EQ(paid["numTicket"], 0);
    EXPECT_EQ(paid["remainCrystal"], crystals - 50) << "the dungeon_retry price of the seed";
    EXPECT_EQ(Ask("/dungeon/info", json::object(), fresh)["numTicket"], 0);
}

TEST_F(LocalLeague, APaidEntryWithoutTheCrystalsIsRefusedAndSpendsNothing)
{
    // One crystal short of the price of 50, the closest case that must be refused. The seed is
    // changed before the sign-in, because the new account takes its crystals from it.
    StartOnEditedSeed({ { "account.json", [](json& account) { account["user"]["crystal"] = 49; } } });
    const std::string token = SignInWithHero(kGuest);
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(Ask("/dungeon/enter", json::object(), token)["result"], true);
    const json refused = Ask("/dungeon/enter", json::object(), token);
    EXPECT_EQ(refused["result"], false);
    EXPECT_EQ(UserOf(kGuest)["crystal"], 49);
}

TEST_F(LocalLeague, ANewWeekBringsNewTicketsAndAnEmptyRecord)
{
    const std::string token = SignInWithHero(kGuest);
    // One ticket goes on the climb and one on the entry after it, so both the tickets and the
    // record have something to reset.
    Climb(token, 2);
    Ask("/dungeon/enter", json::object(), token);
    // Thursday noon plus four days is Monday noon, twelve hours after the old league's end, hence
    // week 11.
    now += std::chrono::days { 4 };
    const json info = Ask("/dungeon/info", json::object(), token);
    EXPECT_EQ(info["dungeonLeague"]["week"], 11);
    EXPECT_EQ(info["numTicket"], 3);
    EXPECT_EQ(info["myRanking"][1], json({ 0, 0, 0 }));
}

TEST_F(LocalLeague, TheLeagueWaitAwaitsTheNextLeagueThenStartsIt)
{
    // Must be set before Start for the server to begin with a wait.
    leagueWait = 90;
    Start(true);
    const std::string token = SignInWithHero(kGuest);
    const json waiting = Ask("/dungeon/info", json::object(), token);
    ASSERT_EQ(waiting["result"], true);
    EXPECT_FALSE(waiting.contains("dungeonLeague"));
    // The clock's 12:00:00 plus the 90 seconds of the wait.
    EXPECT_EQ(waiting["nextLeague"]["startDate"], "2024-03-07T12:01:30.000Z");
    EXPECT_EQ(Ask("/dungeon/enter", json::object(), token)["result"], false) << "no league runs yet";

    // Lands exactly on the start time, which already counts as running. This league lasts seven
    // days from its own start, to 14 March 12:01:30, and not until Monday.
    now += std::chrono::seconds { 90 };
    const json running = Ask("/dungeon/info", json::object(), token);
    EXPECT_FALSE(running.contains("nextLeague"));
    EXPECT_EQ(running["dungeonLeague"]["endDate"], "2024-03-14T12:01:30.000Z");
    EXPECT_EQ(Ask("/dungeon/enter", json::object(), token)["result"], true);
}

TEST_F(LocalLeague, TheHallOfFameHoldsTheThreeWeeksBefore)
{
    const std::string token = SignInWithHero(kGuest);
    // Without a week the answer is the latest finished one, 9, as week 10 is still running. A
    // prevWeek or nextWeek of 0 means there is none on that side.
    const json latest = Ask("/dungeon/getHOF", json::object(), token);
    ASSERT_EQ(latest["result"], true);
    EXPECT_EQ(latest["week"], 9);
    EXPECT_EQ(latest["prevWeek"], 8);
    EXPECT_EQ(latest["nextWeek"], 0);
    EXPECT_TRUE(latest["dungeonLeague"].is_object());
    EXPECT_EQ(latest["rankingList"].size(), 8u);
    EXPECT_EQ(latest["myRanking"][1], json({ 0, 0, 0 })) << "the player has no past record";

    const json oldest = Ask("/dungeon/getHOF", { { "week", 7 } }, token);
    EXPECT_EQ(oldest["week"], 7);
    EXPECT_EQ(oldest["prevWeek"], 0);
    EXPECT_EQ(oldest["nextWeek"], 8);
    EXPECT_NE(oldest["rankingList"], latest["rankingList"]) << "each week has its own standings";

    // Just outside both ends: 6 is older than the oldest week kept, and 10 is the running league.
    for (int week : { 6, 10 })
        EXPECT_EQ(Ask("/dungeon/getHOF", { { "week", week } }, token)["result"], false) << week;
    EXPECT_EQ(Ask("/dungeon/getHOF", { { "week", "8" } }, token)["result"], false) << "a week is a number";
}

TEST_F(LocalLeague, ARankedHeroCanBeLookedUp)
{
    const std::string token = SignInWithHero(kGuest);
    const json info = Ask("/dungeon/info", json::object(), token);
    const json hero = Ask("/hero/get", { { "heroId", info["rankingList"][0]["heroId"] } }, token);
    ASSERT_EQ(hero["result"], true);
    EXPECT_EQ(hero["hero"]["name"], "Seraphine");
    EXPECT_TRUE(hero["hero"]["equippedGears"].is_array());

    // The player's own hero is found through the same request as the seeded ones. The sign-in
    // after UserOf supplies the token for the remaining lookups.
    const std::string ownId = UserOf(kGuest)["hero"]["_id"];
    const std::string again = SignIn(kGuest);
    EXPECT_EQ(Ask("/hero/get", { { "heroId", ownId } }, again)["hero"]["name"], "Aria");
    EXPECT_EQ(Ask("/hero/get", { { "heroId", "nobody" } }, again)["result"], false);
    EXPECT_EQ(Ask("/hero/get", json::object(), again)["result"], false);
}

TEST_F(LocalLeague, ABrokenLeagueSeedIsLoggedAndLeavesTheStandingsEmpty)
{
    StartOnEditedSeed({ { "league.json", [](json& league) {
                             // Only one player and one reward are damaged, yet the whole ranking
                             // list comes out empty. Both faults are logged, so the first does not
                             // hide the second, and the info request still succeeds.
                             league["players"][0].erase("floors");
                             league["rewards"][1] = "lots";
                         } } });
    EXPECT_TRUE(Logged("league.json: a player lacks its hero, its name or its floors"));
    EXPECT_TRUE(Logged("league.json: a rank's reward is not a whole number"));
    const std::string token = SignInWithHero(kGuest);
    const json info = Ask("/dungeon/info", json::object(), token);
    ASSERT_EQ(info["result"], true);
    EXPECT_TRUE(info["rankingList"].empty());
}

} // namespace
} // namespace velmora::testing
