#include "AccountFixture.h"

#include "foundation/GameSceneManager.h"
#include "online/UIWorldMap.h"
#include "platform/Button.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/Template.h"
#include "platform/Ui.h"
#include "world/ModalFieldInfo.h"

#include <gtest/gtest.h>

#include <memory>

namespace velmora {
namespace {

// A new guest hero of the local game model on the world map page's stand-in, with an empty
// "Battle" scene to open: the two ways into a run, each step answered by the model.
class WorldMapRoadTest : public testing::AccountFixture {
protected:
    void SetUp() override
    {
        AccountFixture::SetUp();
        platform::SceneManager::RegisterScene(4, "Battle", [](platform::Scene& scene) {
            scene.AddRoot(platform::GameObject::CreateDetached("UIBattle"));
        });
        server = std::make_unique<test::LoopbackServer>();
        JoinAsNewHero(*server, "GUEST_616161");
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
    static bool BattleOpen()
    {
        platform::Scene* battle = platform::SceneManager::GetSceneByName("Battle");
        return battle && battle->isLoaded();
    }

    std::unique_ptr<test::LoopbackServer> server;
    UIWorldMap* page = nullptr;
};

TEST_F(WorldMapRoadTest, TheFieldButtonsStartAFieldRun)
{
    store->mIsDungeon = true;
    ASSERT_TRUE(platform::ui::Tap(page->btnEasy));
    Frames(1);
    auto* details = platform::FindObjectOfType<ModalFieldInfo>();
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->mFieldCode, 1010001);
    EXPECT_EQ(details->mDifficulty, static_cast<int>(Common::DIFFICULTY::easy));
    ASSERT_TRUE(platform::ui::Tap(details->btnStart));
    ASSERT_TRUE(PumpUntil([] { return BattleOpen(); }, 0.1));
    EXPECT_FALSE(store->mIsDungeon);
    EXPECT_FALSE(store->mFieldInfo.FieldId.empty()) << "the store holds the run the model entered";
    EXPECT_EQ(store->mFieldInfo.PartyInfo.Size(), 4u);
    Frames(1);
    EXPECT_EQ(platform::FindObjectOfType<ModalFieldInfo>(), nullptr) << "the dialog closed";
}

TEST_F(WorldMapRoadTest, TheDungeonButtonAsksForTheWeeksDungeonAndEntersIt)
{
    ASSERT_TRUE(platform::ui::Tap(page->btnDungeon));
    ASSERT_TRUE(PumpUntil([] { return BattleOpen(); }, 0.1));
    EXPECT_TRUE(store->mIsDungeon);
    EXPECT_FALSE(store->mDungeonInfo.DungeonId.empty());
    EXPECT_EQ(store->mFieldInfo.PartyInfo.Size(), 4u);
}

} // namespace
} // namespace velmora
