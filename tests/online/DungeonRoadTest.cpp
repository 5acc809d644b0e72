#include "AccountFixture.h"

#include "battle/UIBattle.h"
#include "battle/wgBattle.h"
#include "battle/wgBattleField.h"
#include "foundation/GameSceneManager.h"
#include "foundation/JsonFlag.h"
#include "foundation/ModalYesNo.h"
#include "foundation/Subscriptions.h"
#include "heroes/ObjHero.h"
#include "platform/Button.h"
#include "platform/PlayerPrefs.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/Template.h"
#include "platform/Time.h"
#include "platform/Ui.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace velmora {
namespace {

// A new guest hero of the local game model enters the week's dungeon as the league page does
// ("/dungeon/info", then "/dungeon/enter", and on its true answer a dungeon run on the battle
// scene), over real HTTP, the scene loaded from its file over the lobby's screen.
class DungeonRoadTest : public testing::AccountFixture {
protected:
    void SetUp() override
    {
        AccountFixture::SetUp();
        server = std::make_unique<test::LoopbackServer>();
        JoinForARun(*server, "GUEST_848484");
        league.Listen("/dungeon/info", EventManager::Listener("DungeonRoadTest.OnDungeonInfo", [](const std::string&, const platform::Json& json) {
            if (AnswerSucceeded(json))
                APIService::EnterDungeon();
        }));
        league.Listen("/dungeon/enter", EventManager::Listener("DungeonRoadTest.OnDungeonEnter", [this](const std::string&, const platform::Json& json) {
            if (!AnswerSucceeded(json))
                return;
            store->mIsDungeon = true;
            GameSceneManager::GoBattle();
        }));
    }
    void TearDown() override
    {
        league.Reset();
        server.reset();
        GameSceneManager::objMain.Reset();
        AccountFixture::TearDown();
    }
    int Floor() const { return store->mDungeonInfo.DungeonFloor["floor"].AsInt(); }
    // Member i's entry of the run's tally: [max HP, HP, status, damage, tank, heal].
    int64_t Tally(int member, size_t entry) const
    {
        return store->mFieldInfo.CurrentPartyInfo[static_cast<size_t>(member)][entry].AsLong();
    }

    std::unique_ptr<test::LoopbackServer> server;
    Subscriptions league;
};

TEST_F(DungeonRoadTest, AHeroRevivedInAFightWalksAndFightsTheNextFloor)
{
    APIService::GetDungeonInfo();
    UIBattle* battle = nullptr;
    ASSERT_TRUE(RunUntil([&battle] { return (battle = platform::FindObjectOfType<UIBattle>()) != nullptr; }));
    EXPECT_TRUE(store->mIsDungeon);
    ASSERT_NE(battle->mBattle.Get(), nullptr);
    wgBattleField* engine = battle->mBattle->_wgBattleField.Get();
    ASSERT_NE(engine, nullptr);
    engine->SetRandom(BattleRandom(20241230));
    // The party goes into the first floor as if it had fought its way there: the own hero
    // with one hit point left, the others fallen. The floor's monster fells the own hero, and
    // the engine offers the dungeon's retry.
    store->SetBattleHP(0, 1);
    for (int member = 1; member < static_cast<int>(store->mFieldInfo.CurrentPartyInfo.Size()); ++member)
        store->SetBattleHP(member, 0);

    ModalYesNo* defeat = nullptr;
    ASSERT_TRUE(RunUntil([&defeat] { return (defeat = platform::FindObjectOfType<ModalYesNo>()) != nullptr; }))
        << "the own hero did not fall on the first floor: floor " << Floor() << ", tally "
        << store->mFieldInfo.CurrentPartyInfo.Dump() << ", retries " << store->mDungeonInfo.NumRetry;
    EXPECT_EQ(Floor(), 1);
    EXPECT_EQ(Tally(0, 2), static_cast<int64_t>(Common::HERO_STATUS::dead));
    EXPECT_TRUE(battle->mBattle->Covering()) << "the dialog opens over the stage";
    const int64_t crystals = store->UserInfo["crystal"].AsLong();
    Settle();
    ASSERT_TRUE(platform::ui::Tap(defeat->btnCP));
    ASSERT_TRUE(RunUntil([this] { return store->mDungeonInfo.NumRetry == 1; }));
    EXPECT_LT(store->UserInfo["crystal"].AsLong(), crystals) << "the retry was paid for";
    for (int member = 0; member < 4; ++member)
        EXPECT_EQ(Tally(member, 2), static_cast<int64_t>(Common::HERO_STATUS::live)) << "member " << member << " revived";

    // The fight goes on to a win; the next floor comes up.
    ASSERT_TRUE(RunUntil([this] { return Floor() == 2; })) << "the first floor was not won";
    const int64_t dealt = Tally(0, 3);
    ASSERT_TRUE(RunUntil([battle] {
        for (int member = 0; member < 4; ++member) {
            const ObjHero* hero = battle->mObjHero[static_cast<size_t>(member)].Get();
            if (!hero || !hero->gameObject().activeInHierarchy()
                || hero->mHeroAnimation != Common::HERO_ANIMATION::HERO_ANIMATION_WALK)
                return false;
        }
        return true;
    })) << "the revived party does not walk into the second floor";
    EXPECT_FALSE(battle->mBattle->Covering()) << "the walk view shows between the floors";
    ASSERT_TRUE(RunUntil([battle] { return battle->mBattle->gameObject().activeSelf(); }));
    ASSERT_TRUE(RunUntil([this] { return Floor() == 3; })) << "the second floor was not won";
    EXPECT_GT(Tally(0, 3), dealt) << "the revived hero fought the second floor";
    EXPECT_EQ(Tally(0, 2), static_cast<int64_t>(Common::HERO_STATUS::live));

    // Between two fights the player leaves: the lobby at normal speed.
    ASSERT_TRUE(RunUntil([battle] {
        return !battle->mBattle->gameObject().activeSelf() && !battle->objPanelfade->activeSelf();
    }));
    Settle();
    auto* giveup = battle->transform().Find("TopBar/btnGiveup");
    ASSERT_NE(giveup, nullptr);
    ASSERT_TRUE(platform::ui::Tap(&giveup->gameObject()));
    auto* question = platform::FindObjectOfType<ModalYesNo>();
    ASSERT_NE(question, nullptr);
    question->OnClickYes();
    ASSERT_TRUE(RunUntil([] {
        platform::Scene* scene = platform::SceneManager::GetSceneByName("Battle");
        return !scene || !scene->isLoaded();
    }));
    EXPECT_EQ(platform::Time::timeScale(), 1);
}

} // namespace
} // namespace velmora
