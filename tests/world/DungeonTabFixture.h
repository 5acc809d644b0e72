#pragma once

#include "foundation/DataManager.h"
#include "foundation/DateTimeText.h"
#include "foundation/GameSceneManager.h"
#include "heroes/ItemsFixture.h"
#include "heroes/ObjHero.h"
#include "platform/Engine.h"
#include "platform/Ui.h"
#include "world/DungeonTab.h"

#include <chrono>
#include <string>
#include <vector>

namespace velmora::testing {

// The dungeon tab on its own template, activated in the page's order (the league panel, then
// the ranking list), on a server clock stopped at kServerNow.
class DungeonTabFixture : public ItemsFixture {
protected:
    static constexpr const char* kServerNow = "2024-03-07T12:00:00.000Z";

    void SetUp() override
    {
        ItemsFixture::SetUp();
        const auto frozen = std::chrono::steady_clock::now();
        DataManager::SetMonotonicClock([frozen] { return frozen; });
        ASSERT_TRUE(store->InitDBTime(kServerNow));
        store->UserInfo["hero"].Set("name", platform::Json("Aria"));
        store->Products = Parse(R"({"25":50})");
        dungeon = DungeonTab::Make(screen->transform());
        ASSERT_TRUE(dungeon.Whole());
        league = dungeon.league;
        ranking = dungeon.ranking;
        Frames(1);
    }
    void TearDown() override
    {
        // A test's clock may read its own locals, gone by now: the frames below run on the real one.
        DataManager::SetMonotonicClock(nullptr);
        if (GameSceneManager::objMain)
            GameSceneManager::GoMain();
        Frames(2);
        ItemsFixture::TearDown();
    }

    void Activate() { dungeon.Activate(); }

    // The server's present moved by `seconds`, as a date text.
    static std::string ServerTime(int64_t seconds)
    {
        return DateTimeText::Format(DataManager::Instance()->GetDBDateTime() + std::chrono::seconds(seconds));
    }

    // A "/dungeon/info" answer of a running league in that week, ending in `endsIn` seconds.
    static platform::Json LeagueAnswer(int week, int tickets, int64_t endsIn = 3600,
        const std::string& myRanking = "[[0,0,0],[0,0,0]]", const std::string& rankingList = "[]")
    {
        return Parse(R"({"result":true,"dungeonLeague":{"week":)" + std::to_string(week) + R"(,"endDate":")"
            + ServerTime(endsIn) + R"("},"dungeonId":"d-1","numTicket":)" + std::to_string(tickets)
            + R"(,"floor":0,"myRanking":)" + myRanking + R"(,"rankingList":)" + rankingList + "}");
    }
    // A "/dungeon/info" answer while the next league, starting in `startsIn` seconds, is awaited.
    static platform::Json WaitingAnswer(int64_t startsIn)
    {
        return Parse(R"({"result":true,"nextLeague":{"startDate":")" + ServerTime(startsIn)
            + R"("},"numTicket":0,"floor":0,"myRanking":[[0,0,0],[0,0,0]],"rankingList":[]})");
    }
    // Ranking rows of players "p1"... on floors 50, 49, ...
    static std::string Rows(int count)
    {
        std::string rows = "[";
        for (int i = 1; i <= count; ++i)
            rows += std::string(i > 1 ? "," : "") + R"({"floor":)" + std::to_string(51 - i) + R"(,"heroName":"Player )"
                + std::to_string(i) + R"(","crystal":)" + std::to_string(1000 - 100 * i) + R"(,"heroId":"p)"
                + std::to_string(i) + R"("})";
        return rows + "]";
    }

    template<class T>
    static bool Press(const platform::Ref<T>& target)
    {
        CloseAnyLoading();
        return platform::ui::Tap(target);
    }
    static std::string TextOf(const platform::Ref<platform::Text>& text) { return text ? text->text() : std::string(); }

    static std::vector<wgRankingParts*> Rows(const platform::Ref<platform::GameObject>& content) { return RankingRows(content); }

    DungeonTab dungeon;
    wgDungeonField* league = nullptr;
    wgRanking* ranking = nullptr;
};

} // namespace velmora::testing
