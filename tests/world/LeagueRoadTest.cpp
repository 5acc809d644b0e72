// The dungeon tab end to end, over real loopback HTTP against the local game model: a new
// hero sees the week's league with its tickets and standings, opens the hall of fame, looks a
// ranked hero up, and enters the dungeon with a ticket, which hands over to the battle scene.
#include "foundation/GameSceneManager.h"
#include "heroes/ObjHero.h"
#include "online/AccountFixture.h"
#include "platform/Button.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "platform/Ui.h"
#include "world/ModalMercenaryInfo.h"
#include "world/ModalRanking.h"
#include "world/DungeonTab.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace velmora {
namespace {

constexpr const char* kGuest = "GUEST_424242";

class LeagueRoad : public testing::AccountFixture {
protected:
    void SetUp() override
    {
        AccountFixture::SetUp();
        platform::Template::InstallSceneLoader();
        platform::SceneManager::RegisterScene(4, "Battle", [](platform::Scene&) { platform::GameObject::Create("BattleStandIn"); });
        server = std::make_unique<test::LoopbackServer>();
        JoinAsNewHero(*server, kGuest);
        dungeon = testing::DungeonTab::Make(screen->transform());
        ASSERT_TRUE(dungeon.Whole());
        league = dungeon.league;
        ranking = dungeon.ranking;
    }
    void TearDown() override
    {
        if (GameSceneManager::objMain)
            GameSceneManager::GoMain();
        Frames(2);
        server.reset();
        AccountFixture::TearDown();
    }

    static std::vector<wgRankingParts*> Rows(const platform::Ref<platform::GameObject>& content)
    {
        return testing::RankingRows(content);
    }
    // Taps once the requests so far are answered, then lets a dialog it opens send its own.
    template<class T>
    static bool Tap(const platform::Ref<T>& target)
    {
        Settle();
        const bool tapped = platform::ui::Tap(target);
        Frames(1);
        return tapped;
    }

    std::unique_ptr<test::LoopbackServer> server;
    testing::DungeonTab dungeon;
    wgDungeonField* league = nullptr;
    wgRanking* ranking = nullptr;
};

TEST_F(LeagueRoad, TheLeagueItsHallOfFameAndATicketEntry)
{
    dungeon.Activate();
    Settle();
    EXPECT_EQ(league->txtTicket->text(), "3/3");
    EXPECT_EQ(league->txtFloor->text(), "F0");
    EXPECT_TRUE(league->objPortal->activeInHierarchy());
    EXPECT_FALSE(league->txtTime->text().empty());
    const auto rows = Rows(ranking->treContent);
    ASSERT_EQ(rows.size(), 8u) << "the seed's players; the new hero has no floor yet";
    EXPECT_EQ(rows[0]->txtRewardValue->text(), "X 12,500");
    EXPECT_EQ(ranking->mRankingParts->txtName->text(), "Aria");
    EXPECT_EQ(ranking->mRankingParts->txtRanking->text(), "-");

    ASSERT_TRUE(Tap(league->btnHOF));
    Settle();
    auto* hof = platform::FindObjectOfType<ModalRanking>();
    ASSERT_NE(hof, nullptr);
    EXPECT_GT(hof->mWeek, 1);
    EXPECT_TRUE(hof->objBtnLeft->activeInHierarchy());
    EXPECT_FALSE(hof->objBtnRight->activeInHierarchy());
    ASSERT_EQ(Rows(hof->treContent).size(), 8u);
    const int latest = hof->mWeek;
    ASSERT_TRUE(Tap(hof->objBtnLeft));
    Settle();
    EXPECT_EQ(hof->mWeek, latest - 1);
    EXPECT_TRUE(hof->objBtnRight->activeInHierarchy());

    // A hall-of-fame row: the tab's list, under the dialog, opens the hero's details.
    const std::string heroName = Rows(hof->treContent)[0]->txtName->text();
    ASSERT_TRUE(Tap(Rows(hof->treContent)[0]->btnRow));
    Settle();
    auto* hero = platform::FindObjectOfType<ModalMercenaryInfo>();
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->mMercenaryInfo["name"].AsString(), heroName);
    PopupManager::Instance()->CloseModal(&hero->gameObject());
    ASSERT_TRUE(Tap(hof->btnOk));
    Settle();

    ASSERT_TRUE(Tap(league->btnStart));
    Settle();
    EXPECT_TRUE(store->mIsDungeon);
    EXPECT_TRUE(GameSceneManager::objMain) << "the lobby is hidden for the battle scene";
    EXPECT_EQ(store->mDungeonInfo.NumTicket, 2);
    EXPECT_EQ(store->mFieldInfo.PartyInfo.Size(), 4u);
    for (const auto& entry : log->Lines())
        EXPECT_NE(entry.level, platform::LogLevel::Error) << entry.text;
}

} // namespace
} // namespace velmora
