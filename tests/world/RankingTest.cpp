/*
 * Checks the ranking list on the dungeon tab and the hall of fame dialog opened from it. A test
 * activates the tab and publishes an answer to "/dungeon/info", which fills the rows and the
 * player's own line. Pressing a row queues "/hero/get", and the answer to that opens the hero
 * dialog. The hall of fame sends its own "/dungeon/getHOF" requests and moves from week to week
 * with its arrows, while its rows use the same hero look-up.
 */
#include "world/DungeonTabFixture.h"

#include "platform/Localization.h"
#include "world/ModalRanking.h"

#include <gtest/gtest.h>

#include <string>

namespace velmora {
namespace {

using platform::Json;
using testing::DungeonTabFixture;

class RankingTest : public DungeonTabFixture {
protected:
    // The dungeon tab shown with a league of `rows` ranked players and the own line given.
    void ShowLeague(int rows, const std::string& myRanking = "[[0,0,0],[0,0,0]]")
    {
        // Activation has to come first: the list takes in answers only while it is active, as the
        // deactivation test below shows.
        Activate();
        Answer("/dungeon/info", LeagueAnswer(2, 3, 3600, myRanking, Rows(rows)));
    }
    static bool Medal(const wgRankingParts& line) { return Shown(line.imgRank); }

    // Searches the canvas for the dialog and returns null if there is none. Children marked
    // destroyed are passed over, so a dialog closed a moment ago is not mistaken for the new one
    // when a test opens it twice.
    ModalRanking* OpenHallOfFame()
    {
        Press(league->btnHOF);
        Frames(1);
        for (const auto& child : canvas->transform().children())
            if (!child->IsMarkedDestroyed())
                if (auto* dialog = child->GetComponent<ModalRanking>())
                    return dialog;
        return nullptr;
    }
    // Builds a good answer, with the week both inside the league and at the top level. A prev or
    // next of 0 means there is no such week and hides that arrow. myRanking is pasted in as JSON
    // text; its second triple, which starts with rank and floor, fills the own line.
    static Json HallOfFame(int week, int prev, int next, int rows, const std::string& myRanking = "[[0,0,0],[0,0,0]]")
    {
        return Parse(R"({"result":true,"dungeonLeague":{"week":)" + std::to_string(week) + R"(},"week":)"
            + std::to_string(week) + R"(,"prevWeek":)" + std::to_string(prev) + R"(,"nextWeek":)" + std::to_string(next)
            + R"(,"myRanking":)" + myRanking + R"(,"rankingList":)" + Rows(rows) + "}");
    }
};

TEST_F(RankingTest, FiveRowsShowMedalsOnTheFirstThree)
{
    ShowLeague(5);
    const auto rows = Rows(ranking->treContent);
    ASSERT_EQ(rows.size(), 5u);
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        // Indexes 0 to 2 are ranks 1 to 3, the ones with a medal; from rank 4 on the picture is
        // hidden.
        EXPECT_EQ(Medal(*rows[i]), i < 3);
        EXPECT_EQ(TextOf(rows[i]->txtRanking), std::to_string(i + 1));
    }
    EXPECT_EQ(TextOf(rows[3]->txtName), "Player 4");
}

// One entry of the ranking list as JSON, with the texts its floor and reward must turn into.
struct RowCase {
    const char* name;
    const char* row;
    const char* record;
    const char* reward;
};

class RankingRow : public DungeonTabFixture, public ::testing::WithParamInterface<RowCase> { };

TEST_P(RankingRow, ShowsTheFloorAndTheRewardWithItsSeparators)
{
    const RowCase& c = GetParam();
    Activate();
    // The brackets make a list of one from the case's entry.
    Answer("/dungeon/info", LeagueAnswer(2, 3, 3600, "[[0,0,0],[0,0,0]]", std::string("[") + c.row + "]"));
    const auto rows = Rows(ranking->treContent);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(TextOf(rows[0]->txtRecord), c.record);
    EXPECT_EQ(TextOf(rows[0]->txtRewardValue), c.reward);
}

// A negative reward reads as zero, and numbers sent as text are read as numbers: "1000" becomes "X
// 1,000".
INSTANTIATE_TEST_SUITE_P(Rows, RankingRow,
    ::testing::Values(RowCase { "Reward", R"({"floor":37,"heroName":"A","crystal":12500,"heroId":"a"})", "37F", "X 12,500" },
        RowCase { "NoReward", R"({"floor":3,"heroName":"A","crystal":0,"heroId":"a"})", "3F", "X 0" },
        RowCase { "NegativeReward", R"({"floor":3,"heroName":"A","crystal":-5,"heroId":"a"})", "3F", "X 0" },
        RowCase { "NumbersAsText", R"({"floor":"8","heroName":"A","crystal":"1000","heroId":"a"})", "8F", "X 1,000" }),
    [](const auto& info) { return std::string(info.param.name); });

struct OwnLineCase {
    const char* name;
    // Two triples as JSON text, or an empty list. The own line is read from the second.
    const char* myRanking;
    const char* rank;
    const char* record;
    bool medal;
};

class RankingOwnLine : public DungeonTabFixture, public ::testing::WithParamInterface<OwnLineCase> { };

TEST_P(RankingOwnLine, ShowsTheRankFloorAndTheOwnHeroName)
{
    const OwnLineCase& c = GetParam();
    Activate();
    Answer("/dungeon/info", LeagueAnswer(2, 3, 3600, c.myRanking));
    const wgRankingParts* own = ranking->mRankingParts.Get();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(TextOf(own->txtRanking), c.rank);
    EXPECT_EQ(TextOf(own->txtRecord), c.record);
    // The triples carry no name, so this one has to come from the player's own hero.
    EXPECT_EQ(TextOf(own->txtName), "Aria");
    EXPECT_EQ(Shown(own->imgRank), c.medal);
}

// Rank 0 and a missing line both read "-" in the two texts. Rank 2 has a medal and rank 7 has
// none, as in the list.
INSTANTIATE_TEST_SUITE_P(Lines, RankingOwnLine,
    ::testing::Values(OwnLineCase { "Unranked", "[[0,0,0],[0,0,0]]", "-", "-", false },
        OwnLineCase { "Second", "[[0,0,0],[2,41,8000]]", "2", "41F", true },
        OwnLineCase { "Seventh", "[[0,0,0],[7,12,0]]", "7", "12F", false },
        OwnLineCase { "NoLine", "[]", "-", "-", false }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RankingTest, ANewAnswerRebuildsTheRows)
{
    ShowLeague(5);
    Answer("/dungeon/info", LeagueAnswer(2, 3, 3600, "[[0,0,0],[0,0,0]]", Rows(2)));
    // Gives the replaced rows a frame to go before the new ones are counted: two, not five and
    // two.
    Frames(1);
    EXPECT_EQ(Rows(ranking->treContent).size(), 2u);
    // The list in this failed answer is empty, so had it been applied no row would be left.
    Answer("/dungeon/info", Parse(R"({"result":false,"rankingList":[]})"));
    Frames(1);
    EXPECT_EQ(Rows(ranking->treContent).size(), 2u) << "a false answer keeps the rows";
}

TEST_F(RankingTest, TouchingARowLooksItsHeroUpAndTheOwnLineNothing)
{
    ShowLeague(3, "[[0,0,0],[1,60,12500]]");
    // The own line holds a real rank and floor here, so it is not for lack of data that pressing
    // it asks nothing.
    Press(ranking->mRankingParts->btnRow);
    EXPECT_TRUE(Queued("/hero/get").empty());
    Press(Rows(ranking->treContent)[1]->btnRow);
    const auto asked = Queued("/hero/get");
    ASSERT_EQ(asked.size(), 1u);
    // Index 1 is the second player, whose id is "p2".
    EXPECT_EQ(asked[0]["heroId"].AsString(), "p2");
}

TEST_F(RankingTest, AHeroAnswerOpensTheHeroDialogOnce)
{
    ShowLeague(1);
    // No row was pressed: the list opens the dialog for the answer itself, whoever asked.
    Answer("/hero/get", Parse(R"({"result":true,"hero":{"_id":"p1","name":"Player 1","classCode":100,"equippedGears":[],"equippedPets":[]}})"));
    Frames(1);
    EXPECT_EQ(OpenDialogs("ModalMercenaryInfo"), 1);
    // A failed answer and a hero that is no object must both be ignored. The first dialog stays
    // open, so the count remains 1.
    for (const char* answer : { R"({"result":false,"hero":{"_id":"p1"}})", R"({"result":true,"hero":7})" }) {
        Answer("/hero/get", Parse(answer));
        Frames(1);
        EXPECT_EQ(OpenDialogs("ModalMercenaryInfo"), 1) << answer;
    }
}

TEST_F(RankingTest, DeactivatingStopsTheListAndTheLookUps)
{
    ShowLeague(1);
    ranking->OnDeactivate();
    // Four rows would show up here if the list still listened, and the hero answer below would
    // open a dialog.
    Answer("/dungeon/info", LeagueAnswer(2, 3, 3600, "[[0,0,0],[0,0,0]]", Rows(4)));
    Answer("/hero/get", Parse(R"({"result":true,"hero":{"_id":"p1","name":"Player 1"}})"));
    Frames(1);
    EXPECT_EQ(Rows(ranking->treContent).size(), 1u);
    EXPECT_EQ(OpenDialogs("ModalMercenaryInfo"), 0);
}

TEST_F(RankingTest, TheHallOfFameAsksForTheDefaultWeekThenFollowsTheArrows)
{
    ShowLeague(0);
    ModalRanking* hof = OpenHallOfFame();
    ASSERT_NE(hof, nullptr);
    auto asked = Queued("/dungeon/getHOF");
    ASSERT_EQ(asked.size(), 1u);
    // An empty body names no week and leaves the choice to the server.
    EXPECT_EQ(asked[0].Dump(), "{}");

    Answer("/dungeon/getHOF", HallOfFame(9, 8, 0, 4, "[[0,0,0],[3,40,5000]]"));
    EXPECT_TRUE(Shown(hof->objBtnLeft));
    EXPECT_FALSE(Shown(hof->objBtnRight)) << "the latest week has no later one";
    EXPECT_EQ(TextOf(hof->txtTerm), "9" + platform::Localization::Get("round"));
    EXPECT_EQ(Rows(hof->treContent).size(), 4u);
    EXPECT_EQ(TextOf(hof->mRankingParts->txtRanking), "3");

    Press(hof->objBtnLeft);
    asked = Queued("/dungeon/getHOF");
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1]["week"].AsInt(), 8);
    // Pressing the arrow only sends the request. Until the answer arrives the dialog still stands
    // on week 9.
    EXPECT_EQ(hof->mWeek, 9) << "the week changes with the answer";

    // No earlier week and a later one: both arrows swap their state, and the own line must lose
    // the rank 3 of the previous answer.
    Answer("/dungeon/getHOF", HallOfFame(7, 0, 8, 2));
    Frames(1);
    EXPECT_FALSE(Shown(hof->objBtnLeft)) << "the first week has no earlier one";
    EXPECT_TRUE(Shown(hof->objBtnRight));
    EXPECT_EQ(Rows(hof->treContent).size(), 2u);
    EXPECT_EQ(TextOf(hof->mRankingParts->txtRanking), "-");
}

TEST_F(RankingTest, TheHallOfFameIgnoresAnswersWithoutTheirLeague)
{
    ShowLeague(0);
    ModalRanking* hof = OpenHallOfFame();
    ASSERT_NE(hof, nullptr);
    // A good answer first, so that there is a week and a list of rows for the bad ones to leave
    // untouched.
    Answer("/dungeon/getHOF", HallOfFame(9, 8, 0, 4));
    // Complete except for the league, so nothing else can be the reason for ignoring it. The
    // second bad answer has a league but a false result.
    Json noLeague = HallOfFame(5, 4, 6, 1);
    noLeague.Remove("dungeonLeague");
    for (const Json& answer : { noLeague, Parse(R"({"result":false,"dungeonLeague":{},"week":3})") }) {
        Answer("/dungeon/getHOF", answer);
        Frames(1);
        EXPECT_EQ(hof->mWeek, 9);
        EXPECT_EQ(Rows(hof->treContent).size(), 4u);
    }
}

TEST_F(RankingTest, AHallOfFameRowShowsItsHeroThroughTheTabsList)
{
    ShowLeague(0);
    ModalRanking* hof = OpenHallOfFame();
    ASSERT_NE(hof, nullptr);
    Answer("/dungeon/getHOF", HallOfFame(9, 8, 0, 2));
    Frames(1);
    Press(Rows(hof->treContent)[0]->btnRow);
    const auto asked = Queued("/hero/get");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0]["heroId"].AsString(), "p1");
    Answer("/hero/get", Parse(R"({"result":true,"hero":{"_id":"p1","name":"Player 1","classCode":100,"equippedGears":[],"equippedPets":[]}})"));
    Frames(1);
    // The tab's list is still there behind the hall of fame. One dialog, not two, shows that the
    // hero answer is handled once.
    EXPECT_EQ(OpenDialogs("ModalMercenaryInfo"), 1);
}

TEST_F(RankingTest, TheHallOfFameClosesWithOkAndTheBackKey)
{
    ShowLeague(0);
    ASSERT_NE(OpenHallOfFame(), nullptr);
    HoldBackKey(1);
    EXPECT_EQ(OpenDialogs("ModalRanking"), 0);
    // Opened a second time because the back key has closed the first one; each way of closing
    // needs its own dialog.
    ModalRanking* hof = OpenHallOfFame();
    ASSERT_NE(hof, nullptr);
    Press(hof->btnOk);
    Frames(1);
    EXPECT_EQ(OpenDialogs("ModalRanking"), 0);
    EXPECT_EQ(popup->ModalCount(), 0);
}

} // namespace
} // namespace velmora
