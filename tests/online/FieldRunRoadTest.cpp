#include "AccountFixture.h"

#include "battle/ModalClearBonus.h"
#include "battle/ModalFieldClearReward.h"
#include "battle/UIBattle.h"
#include "battle/wgAutoField.h"
#include "battle/wgBattle.h"
#include "battle/wgBattleField.h"
#include "battle/wgBattleResult.h"
#include "foundation/wgChest.h"
#include "platform/Time.h"
#include "foundation/GameSceneManager.h"
#include "foundation/ModalYesNo.h"
#include "heroes/ModalLevelup.h"
#include "platform/Button.h"
#include "platform/PlayerPrefs.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/Template.h"
#include "platform/Ui.h"
#include "world/ModalFieldInfo.h"
#include "world/UIWorldMap.h"
#include "world/wgDungeonField.h"
#include "world/wgWorldField.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

namespace velmora {
namespace {

// A new guest hero of the local game model, from the world map page's easy button through a
// whole field run on auto-walk to the claim and back: the player's road over real HTTP, the
// battle scene loaded from its file over the lobby's screen.
class FieldRunRoadTest : public testing::AccountFixture {
protected:
    void SetUp() override
    {
        AccountFixture::SetUp();
        server = std::make_unique<test::LoopbackServer>();
        JoinForARun(*server, "GUEST_737373");
        page = PrefabLoader::GetPrefab("wgWorldMap")->InstantiateAs<UIWorldMap>(&screen->transform());
        ASSERT_NE(page, nullptr);
        Frames(1);
        page->OnActivate();
        Settle();
    }
    void TearDown() override
    {
        server.reset();
        GameSceneManager::objMain.Reset();
        AccountFixture::TearDown();
    }
    // Enters the week's dungeon from the league tab, whose showing asks for the league: the
    // start button sends the ticket entry.
    void EnterDungeon()
    {
        ASSERT_TRUE(platform::ui::Tap(page->btnTabs[UIWorldMap::kDungeonTab]));
        Settle();
        ASSERT_TRUE(platform::ui::Tap(page->worldMapDungeon.dungeonField->btnStart));
    }
    template<class T>
    static T* Open()
    {
        T* found = nullptr;
        RunUntil([&found] { return (found = platform::FindObjectOfType<T>()) != nullptr; });
        return found;
    }

    std::unique_ptr<test::LoopbackServer> server;
    UIWorldMap* page = nullptr;
};

TEST_F(FieldRunRoadTest, AutoWalkThroughTheFieldToTheClaimAndBackToTheLobby)
{
    const size_t held = store->InventoryInfo.Size();
    ASSERT_TRUE(platform::ui::Tap(page->worldMapInfo.worldField->btnEasy));
    auto* details = Open<ModalFieldInfo>();
    ASSERT_NE(details, nullptr);
    ASSERT_TRUE(platform::ui::Tap(details->btnStart));
    UIBattle* battle = Open<UIBattle>();
    ASSERT_NE(battle, nullptr);
    // The same road every time: seeded fights and a seeded walker.
    ASSERT_NE(battle->mBattle.Get(), nullptr);
    battle->mBattle->_wgBattleField->SetRandom(BattleRandom(20241230));
    battle->wgAutofield->SetRandomIndex([walk = std::make_shared<std::mt19937>(7)](int count) {
        return std::uniform_int_distribution<int>(0, count - 1)(*walk);
    });
    ASSERT_TRUE(RunUntil([battle] { return battle->objArrowBtn[1]->gameObject().activeInHierarchy(); }));
    Settle();
    ASSERT_TRUE(platform::ui::Tap(battle->wgAutofield->btnAuto));

    // Every area on the way, the fights on the stage, up to the boss: the end banner, then the
    // first-clear dialog.
    auto* bonus = Open<ModalClearBonus>();
    ASSERT_NE(bonus, nullptr) << "the run did not end in a first clear: area " << store->mFieldInfo.CurrentAreaId
        << ", run over " << battle->mRunOver << ", clear " << battle->mIsClear << ", tally "
        << store->mFieldInfo.CurrentPartyInfo.Dump() << ", dialogs " << popup->ModalCount() << ", pending " << battle->mStepPending;
    EXPECT_TRUE(battle->mIsClear);
    // The server ranked the tally the engine kept, as the last fight's report carried it.
    const platform::Json ranked = battle->mClearData["curPartyInfo"];
    const platform::Json tally = store->mFieldInfo.CurrentPartyInfo;
    ASSERT_EQ(ranked.Size(), tally.Size());
    for (size_t member = 0; member < tally.Size(); ++member)
        for (size_t k = 0; k < 6; ++k)
            EXPECT_EQ(ranked[member][k].AsLong(), tally[member][k].AsLong()) << "member " << member << ", entry " << k;
    Settle();
    ASSERT_TRUE(platform::ui::Tap(bonus->btnClaim));
    ASSERT_TRUE(RunUntil([battle] { return battle->BattleResult->gameObject().activeInHierarchy(); }));
    ASSERT_TRUE(platform::ui::Tap(battle->BattleResult->btnGoReward));
    auto* reward = Open<ModalFieldClearReward>();
    ASSERT_NE(reward, nullptr);
    Settle();
    ASSERT_TRUE(platform::ui::Tap(reward->objOpenChest));
    ASSERT_TRUE(RunUntil([reward] { return reward->mState == 1; }));
    for (const auto& child : reward->objContent->transform().children())
        EXPECT_TRUE(child->IsMarkedDestroyed() || !child->GetComponent<wgChest>()) << "no chest icon after the claim";

    // After a level-up the town button leads through the level-up dialog, whose claim returns
    // to the lobby at normal speed; otherwise it returns at once.
    const bool levelledUp = battle->mClearData["levelup"].AsBool();
    ASSERT_TRUE(platform::ui::Tap(reward->btnTown));
    if (levelledUp) {
        auto* levelup = Open<ModalLevelup>();
        ASSERT_NE(levelup, nullptr);
        ASSERT_TRUE(platform::ui::Tap(levelup->btnClaim));
    }
    ASSERT_TRUE(RunUntil([] {
        platform::Scene* scene = platform::SceneManager::GetSceneByName("Battle");
        return !scene || !scene->isLoaded();
    }));
    EXPECT_EQ(platform::Time::timeScale(), 1);

    // The lobby's inventory, asked again as the lobby does after a run, holds what was claimed.
    APIService::GetInventory();
    Settle();
    EXPECT_GT(store->InventoryInfo.Size(), held) << "the claimed items are in the inventory";
}


// The give-up button of the top bar, in a field and in a dungeon: the question, then the lobby
// at normal speed, nothing sent.
void GiveUp(UIBattle& battle)
{
    auto* giveup = battle.transform().Find("TopBar/btnGiveup");
    ASSERT_NE(giveup, nullptr);
    ASSERT_TRUE(platform::ui::Tap(&giveup->gameObject()));
    auto* question = platform::FindObjectOfType<ModalYesNo>();
    ASSERT_NE(question, nullptr);
    question->OnClickYes();
}

bool BattleClosed()
{
    platform::Scene* scene = platform::SceneManager::GetSceneByName("Battle");
    return !scene || !scene->isLoaded();
}

TEST_F(FieldRunRoadTest, AFieldRunGivenUpReturnsToTheLobby)
{
    ASSERT_TRUE(platform::ui::Tap(page->worldMapInfo.worldField->btnEasy));
    auto* details = Open<ModalFieldInfo>();
    ASSERT_NE(details, nullptr);
    ASSERT_TRUE(platform::ui::Tap(details->btnStart));
    UIBattle* battle = Open<UIBattle>();
    ASSERT_NE(battle, nullptr);
    ASSERT_TRUE(RunUntil([battle] { return battle->objArrowBtn[1]->gameObject().activeInHierarchy(); }));
    Settle();
    GiveUp(*battle);
    ASSERT_TRUE(RunUntil(BattleClosed));
    EXPECT_EQ(platform::Time::timeScale(), 1);
}

TEST_F(FieldRunRoadTest, ADungeonGoesFloorByFloorUntilThePlayerGivesUp)
{
    EnterDungeon();
    UIBattle* battle = Open<UIBattle>();
    ASSERT_NE(battle, nullptr);
    ASSERT_NE(battle->mBattle.Get(), nullptr);
    battle->mBattle->_wgBattleField->SetRandom(BattleRandom(20241230));
    EXPECT_TRUE(store->mIsDungeon);
    EXPECT_FALSE(battle->objMinimap->activeInHierarchy());
    ASSERT_TRUE(RunUntil([this] { return store->mDungeonInfo.DungeonFloor["floor"].AsInt() == 3; }))
        << "two floors fought and won";
    EXPECT_EQ(battle->txtDifficulty->text(), "3F");
    // Between two fights (the stage covers the screen during one), out of the fade.
    ASSERT_TRUE(RunUntil([battle] {
        return !battle->mBattle->gameObject().activeSelf() && !battle->objPanelfade->activeSelf();
    }));
    Settle();
    GiveUp(*battle);
    ASSERT_TRUE(RunUntil(BattleClosed));
    EXPECT_EQ(platform::Time::timeScale(), 1);
}

} // namespace
} // namespace velmora
