/*
 * Drives the dungeon tab with canned answers, button presses and simulated frames, then checks its
 * texts, shown objects, dialogs and the requests it sent. The usual path is Activate, which queues
 * /dungeon/info, then an answer with a running or an awaited league, then presses or frames.
 * Queued also counts requests that were already answered, so expected sizes grow through a test.
 * Prices and crystals come from the shared store, so tests that change them do so before the
 * answer or press that depends on them.
 */
#include "world/DungeonTabFixture.h"

#include "foundation/net/QRXNetwork.h"
#include "platform/Log.h"

#include <gtest/gtest.h>

#include <string>

namespace velmora {
namespace {

using platform::Json;
using testing::DungeonTabFixture;

class wgDungeonFieldTest : public DungeonTabFixture {
protected:
    // The tab shown with the awaited league's start two seconds past, and five seconds on:
    // the first repeat is sent by then.
    void FiveSecondsPastTheStart()
    {
        // Two requests are expected: the one from Activate, answered here, and the first repeat,
        // left open for the tests that build on it. 301 frames at 60 a second are one frame more
        // than five seconds.
        Activate();
        Answer("/dungeon/info", WaitingAnswer(-2));
        Frames(5 * 60 + 1);
        ASSERT_EQ(Queued("/dungeon/info").size(), 2u);
    }
};

TEST_F(wgDungeonFieldTest, ActivatingDrawsTheOwnHeroAndAsksForTheLeague)
{
    Activate();
    EXPECT_EQ(Queued("/dungeon/info").size(), 1u);
    ASSERT_TRUE(league->objHero);
    EXPECT_EQ(league->objHero->GetHeroInfo()["name"].AsString(), "Aria");
}

// The name becomes the last part of the test's name, so it has to be unique in its list and made
// of identifier characters.
struct CountdownCase {
    const char* name;
    int64_t seconds;
    const char* text;
};

class wgDungeonFieldCountdown : public DungeonTabFixture, public ::testing::WithParamInterface<CountdownCase> { };

TEST_P(wgDungeonFieldCountdown, ShowsTheTimeLeftInTheLeagueAndBeforeTheNext)
{
    const CountdownCase& c = GetParam();
    Activate();
    Answer("/dungeon/info", LeagueAnswer(2, 3, c.seconds));
    EXPECT_EQ(TextOf(league->txtTime), c.text);
    Answer("/dungeon/info", WaitingAnswer(c.seconds));
    EXPECT_EQ(TextOf(league->txtTimeOnWaiting), c.text);
}

// 90061 is 86400 + 3600 + 60 + 1, hence one day, hour, minute and second. Below a day the day part
// is left out.
INSTANTIATE_TEST_SUITE_P(Times, wgDungeonFieldCountdown,
    ::testing::Values(CountdownCase { "DayAndMore", 90061, "01d 01:01:01" }, CountdownCase { "UnderAMinute", 59, "00:00:59" },
        CountdownCase { "ExactlyNow", 0, "00:00:00" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(wgDungeonFieldTest, TheLeagueCountdownRunsEveryFrameOnTheServerClock)
{
    auto start = std::chrono::steady_clock::now();
    auto now = start;
    // The clock reads now by reference, so the assignment below moves time without waiting. It is
    // in place before the server time is set, so that both count from the same instant.
    DataManager::SetMonotonicClock([&now] { return now; });
    ASSERT_TRUE(store->InitDBTime(kServerNow));
    Activate();
    Answer("/dungeon/info", LeagueAnswer(2, 3, 120));
    now = start + std::chrono::seconds(61);
    // A single frame follows a jump of 61 seconds: 120 - 61 leaves 59. A countdown that added up
    // frame times would still show nearly two minutes.
    Frames(1);
    EXPECT_EQ(TextOf(league->txtTime), "00:00:59");
}

struct PanelCase {
    const char* name;
    const char* answer; // "league" in a week, or "waiting"
    int week;
    bool hof, portal, waiting;
};

class wgDungeonFieldPanel : public DungeonTabFixture, public ::testing::WithParamInterface<PanelCase> { };

TEST_P(wgDungeonFieldPanel, ShowsTheHallOfFameFromTheSecondWeekAndWhileWaiting)
{
    const PanelCase& c = GetParam();
    Activate();
    Answer("/dungeon/info", std::string(c.answer) == "league" ? LeagueAnswer(c.week, 3) : WaitingAnswer(600));
    EXPECT_EQ(Shown(league->btnHOF), c.hof);
    EXPECT_EQ(Shown(league->objPortal), c.portal);
    EXPECT_EQ(Shown(league->objTime), c.portal);
    EXPECT_EQ(Shown(league->btnWaitingForNextDungeon), c.waiting);
}

// The week matters only for a running league: 1 hides the hall of fame, 2 shows it. The waiting
// case does not use its 0.
INSTANTIATE_TEST_SUITE_P(Leagues, wgDungeonFieldPanel,
    ::testing::Values(PanelCase { "FirstWeek", "league", 1, false, true, false },
        PanelCase { "SecondWeek", "league", 2, true, true, false },
        PanelCase { "NoLeagueRunning", "waiting", 0, true, false, true }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(wgDungeonFieldTest, TicketsLeftShowTheTicketButtonAndNoneThePrice)
{
    Activate();
    Answer("/dungeon/info", LeagueAnswer(2, 2));
    EXPECT_EQ(TextOf(league->txtTicket), "2/3");
    EXPECT_TRUE(Shown(league->btnStart));
    EXPECT_FALSE(Shown(league->btnStartCP));

    // The value under key 25 is the one shown as the price. It is replaced before the second
    // answer, because the price text is filled in while that answer is handled.
    store->Products = Parse(R"({"25":1250})");
    Answer("/dungeon/info", LeagueAnswer(2, 0));
    EXPECT_FALSE(Shown(league->btnStart));
    EXPECT_TRUE(Shown(league->btnStartCP));
    EXPECT_TRUE(Shown(league->txtCP));
    EXPECT_EQ(TextOf(league->txtCP), "1,250");
}

TEST_F(wgDungeonFieldTest, WaitingKeepsTheStartButtonsAsTheyWere)
{
    Activate();
    Answer("/dungeon/info", LeagueAnswer(2, 2));
    Answer("/dungeon/info", WaitingAnswer(600));
    EXPECT_TRUE(Shown(league->btnStart));
    EXPECT_FALSE(Shown(league->btnStartCP));
}

struct FloorCase {
    const char* name;
    const char* myRanking;
    const char* text;
};

class wgDungeonFieldFloor : public DungeonTabFixture, public ::testing::WithParamInterface<FloorCase> { };

TEST_P(wgDungeonFieldFloor, ShowsTheBestFloorOfTheOwnLine)
{
    Activate();
    Answer("/dungeon/info", LeagueAnswer(2, 3, 3600, GetParam().myRanking));
    EXPECT_EQ(TextOf(league->txtFloor), GetParam().text);
}

// The floor is the second number of the second line: [4,37,500] gives F37, and the nines of the
// first line are not read. A negative floor, a list with one line and a value that is no list fall
// back to F0.
INSTANTIATE_TEST_SUITE_P(Floors, wgDungeonFieldFloor,
    ::testing::Values(FloorCase { "Best", "[[9,9,9],[4,37,500]]", "F37" }, FloorCase { "Zero", "[[0,0,0],[0,0,0]]", "F0" },
        FloorCase { "Negative", "[[0,0,0],[2,-3,0]]", "F0" }, FloorCase { "NoOwnLine", "[[4,37,500]]", "F0" },
        FloorCase { "NotAList", "7", "F0" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(wgDungeonFieldTest, AFalseAnswerKeepsWhatThePageShows)
{
    Activate();
    Answer("/dungeon/info", LeagueAnswer(2, 2, 3600, "[[0,0,0],[1,12,500]]"));
    // The refused answer carries other values, no tickets and floor 99, so taking either one would
    // show.
    Answer("/dungeon/info", Parse(R"({"result":false,"numTicket":0,"myRanking":[[0,0,0],[1,99,0]]})"));
    EXPECT_EQ(TextOf(league->txtFloor), "F12");
    EXPECT_EQ(TextOf(league->txtTicket), "2/3");
}

TEST_F(wgDungeonFieldTest, ATicketEntrySendsOneRequestUntilItsAnswer)
{
    Activate();
    Answer("/dungeon/info", LeagueAnswer(2, 2));
    // Clears the sounds counted so far, so the 2 below stands for the two presses: the second is
    // heard but sends nothing while the first entry is unanswered.
    TakeButtonSounds();
    Press(league->btnStart);
    Press(league->btnStart);
    EXPECT_EQ(Queued("/dungeon/enter").size(), 1u);
    EXPECT_EQ(TakeButtonSounds(), 2);
    Answer("/dungeon/enter", Parse(R"({"result":false})"));
    Press(league->btnStart);
    EXPECT_EQ(Queued("/dungeon/enter").size(), 2u) << "a refusal frees the button";
}

struct PaidEntryCase {
    const char* name;
    int crystals;
    size_t entries;
    int noCrystalDialogs;
};

class wgDungeonFieldPaidEntry : public DungeonTabFixture, public ::testing::WithParamInterface<PaidEntryCase> { };

TEST_P(wgDungeonFieldPaidEntry, EntersForCrystalsOnlyWithThePrice)
{
    const PaidEntryCase& c = GetParam();
    store->UserInfo.Set("crystal", Json(c.crystals));
    Activate();
    Answer("/dungeon/info", LeagueAnswer(2, 0));
    Press(league->btnStartCP);
    Frames(1);
    EXPECT_EQ(Queued("/dungeon/enter").size(), c.entries);
    EXPECT_EQ(OpenDialogs("ModalYesNo"), c.noCrystalDialogs);
}

INSTANTIATE_TEST_SUITE_P(Crystals, wgDungeonFieldPaidEntry,
    ::testing::Values(PaidEntryCase { "ExactlyThePrice", 50, 1, 0 }, PaidEntryCase { "OneShort", 49, 0, 1 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(wgDungeonFieldTest, WithoutAnEntryPriceThePriceIsHiddenAndNothingIsSent)
{
    // Without key 25 there is no price. With ample crystals the press must still send nothing, and
    // a missing price must not pass for a lack of crystals, so no dialog opens.
    store->Products = Parse(R"({"1":50})");
    store->UserInfo.Set("crystal", Json(100000));
    Activate();
    Answer("/dungeon/info", LeagueAnswer(2, 0));
    EXPECT_FALSE(Shown(league->txtCP));
    Press(league->btnStartCP);
    Frames(1);
    EXPECT_TRUE(Queued("/dungeon/enter").empty());
    EXPECT_EQ(OpenDialogs("ModalYesNo"), 0);
}

TEST_F(wgDungeonFieldTest, AKeptEntryGoesToBattleAsADungeonRun)
{
    Activate();
    // No button is pressed: the tab acts on the entry answer itself.
    Answer("/dungeon/enter", Parse(R"({"result":true,"numTicket":1,"floor":1,"parties":[{"_id":"me"}]})"));
    Frames(1);
    EXPECT_TRUE(store->mIsDungeon);
    EXPECT_TRUE(GameSceneManager::objMain) << "the lobby is hidden for the battle scene";
}

TEST_F(wgDungeonFieldTest, AnEntryTheStoreRefusedOrTheServerRefusedStartsNothing)
{
    // The first answer is accepted but has no parties, the second has parties but is refused; an
    // entry needs both. The flag is reset in each round so that one round cannot affect the next.
    for (const char* answer : { R"({"result":true,"numTicket":1,"floor":1})", R"({"result":false,"parties":[{"_id":"me"}]})" }) {
        SCOPED_TRACE(answer);
        store->mIsDungeon = false;
        Activate();
        Answer("/dungeon/enter", Parse(answer));
        Frames(1);
        EXPECT_FALSE(store->mIsDungeon);
        EXPECT_FALSE(GameSceneManager::objMain);
    }
}

TEST_F(wgDungeonFieldTest, TheHallOfFameAndTheInformationOpenTheirDialogs)
{
    Activate();
    Answer("/dungeon/info", LeagueAnswer(2, 3));
    TakeButtonSounds();
    Press(league->btnHOF);
    Frames(1);
    EXPECT_EQ(OpenDialogs("ModalRanking"), 1);
    EXPECT_EQ(TakeButtonSounds(), 1);
    league->OnClickInfo();
    Frames(1);
    EXPECT_EQ(OpenDialogs("ModalInfo"), 1);
    EXPECT_EQ(TakeButtonSounds(), 0) << "the information button plays no sound of its own";
}

TEST_F(wgDungeonFieldTest, DeactivatingHidesThePortalAndStopsListening)
{
    Activate();
    Answer("/dungeon/info", LeagueAnswer(2, 2));
    league->OnDeactivate();
    EXPECT_FALSE(Shown(league->objPortal));
    // The text would change to 1/3 if the tab were still listening.
    Answer("/dungeon/info", LeagueAnswer(2, 1));
    EXPECT_EQ(TextOf(league->txtTicket), "2/3");
}

TEST_F(wgDungeonFieldTest, PastTheNextStartTheLeagueIsAskedForOncePerFiveSeconds)
{
    Activate();
    Answer("/dungeon/info", WaitingAnswer(-2));
    // Over ten seconds at 60 frames a second each request is answered with the league still
    // awaited: the one of the activation, then the repeats at 5 s and 10 s.
    size_t answered = 1;
    // 650 frames are about 10.8 seconds, past the repeat at 10 s and short of one at 15 s. Each
    // new request is answered as soon as it is seen, so the longer wait for an unanswered one does
    // not set in.
    for (int frame = 0; frame < 650; ++frame) {
        Frames(1);
        if (Queued("/dungeon/info").size() > answered) {
            answered = Queued("/dungeon/info").size();
            Answer("/dungeon/info", WaitingAnswer(-2));
        }
    }
    EXPECT_EQ(Queued("/dungeon/info").size(), 3u);
}

TEST_F(wgDungeonFieldTest, AnUnansweredRepeatHoldsTheNextBackForTenSeconds)
{
    FiveSecondsPastTheStart();
    // The repeat went out at about 5 s. Nine more seconds reach 14 s, inside the ten-second hold,
    // and the last 60 frames reach 15 s, where the next one is due.
    Frames(9 * 60);
    EXPECT_EQ(Queued("/dungeon/info").size(), 2u) << "the repeat has not been answered yet";
    Frames(60);
    EXPECT_EQ(Queued("/dungeon/info").size(), 3u);
}

TEST_F(wgDungeonFieldTest, ALeagueThatBeganEndsTheRepeats)
{
    FiveSecondsPastTheStart();
    Answer("/dungeon/info", LeagueAnswer(2, 3));
    Frames(20 * 60);
    EXPECT_EQ(Queued("/dungeon/info").size(), 2u);
    EXPECT_TRUE(Shown(league->btnStart));
}

} // namespace
} // namespace velmora
