#include "AccountFixture.h"

#include "foundation/GameSceneManager.h"
#include "foundation/TutorialManager.h"
#include "foundation/wgTutorial.h"
#include "online/ModalEvent.h"
#include "online/UIMain.h"
#include "platform/Button.h"
#include "platform/PlayerPrefs.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/Template.h"
#include "platform/Ui.h"
#include "world/ModalFieldInfo.h"
#include "world/UIWorldMap.h"
#include "world/wgDungeonField.h"
#include "world/wgMercenarySlot.h"
#include "world/wgWorldField.h"
#include "world/wgWorldMercenaryList.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace velmora {
namespace {

// A new guest hero of the local game model in the lobby of the "Main" scene, with an empty
// "Battle" scene to open: the battle menu, the world tab's field, its details and the start,
// the league tab's entry, and the party tutorial on the same road, each step answered by the
// model over real HTTP.
class WorldMapRoadTest : public testing::AccountFixture {
protected:
    void SetUp() override
    {
        AccountFixture::SetUp();
        platform::Template::InstallSceneLoader();
        platform::SceneManager::RegisterScene(3, "Main");
        platform::SceneManager::RegisterScene(4, "Battle", [](platform::Scene& scene) {
            scene.AddRoot(platform::GameObject::CreateDetached("UIBattle"));
        });
        platform::PlayerPrefs::SetInt("Tutorial", -1);
        // Neither today's banners nor the rewards waiting for a new player open over the road.
        platform::PlayerPrefs::SetString(ModalEvent::kDontShowKey, ModalEvent::TodayText());
        server = std::make_unique<test::LoopbackServer>();
        JoinAsNewHero(*server, "GUEST_616161");
        test::AskLocalGame(*game, "/battle/claimMercenaryRewards", nlohmann::json::object(), store->authToken);
        test::AskLocalGame(*game, "/battle/claimDungeonRewards", nlohmann::json::object(), store->authToken);

        platform::SceneManager::LoadScene("Main");
        ASSERT_TRUE(PumpUntil([this] { return (lobby = platform::FindObjectOfType<UIMain>()) != nullptr; }));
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
    // The battle menu's page once its slide is over and its requests are answered.
    UIWorldMap* OpenWorldMap()
    {
        if (!platform::ui::Tap(lobby->btnMenus[4]))
            return nullptr;
        if (!PumpUntil([this] { return !lobby->mAnimation; }, 0.1))
            return nullptr;
        Settle();
        auto* page = dynamic_cast<UIWorldMap*>(lobby->Page(4));
        return page && page->mActivation ? page : nullptr;
    }

    std::unique_ptr<test::LoopbackServer> server;
    UIMain* lobby = nullptr;
};

TEST_F(WorldMapRoadTest, TheBattleMenuOpensTheWorldTabWhoseDetailsStartAFieldRun)
{
    UIWorldMap* page = OpenWorldMap();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->mTabIndex, UIWorldMap::kWorldTab);
    wgWorldField* field = page->worldMapInfo.worldField.Get();
    wgWorldMercenaryList* list = page->worldMapInfo.worldMercenaryList.Get();
    ASSERT_NE(field, nullptr);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(field->mFieldCode, 1010001) << "the model's first field, open on easy";
    EXPECT_TRUE(field->btnEasy->interactable());

    // One hired hero goes with the party into the details and the run.
    ASSERT_FALSE(list->lstMercenarySlot.empty());
    wgMercenarySlot* card = list->lstMercenarySlot[0].Get();
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(card->mHeroInfo);
    ASSERT_TRUE(platform::ui::Tap(card->btnCard));
    const std::string hired = card->mHeroInfo["_id"].AsString();

    store->mIsDungeon = true;
    ASSERT_TRUE(platform::ui::Tap(field->btnEasy));
    // The dialog asks for the field's details when it starts.
    ModalFieldInfo* details = nullptr;
    ASSERT_TRUE(PumpUntil([&details] {
        details = platform::FindObjectOfType<ModalFieldInfo>();
        return details && details->mFieldInfo && !PopupManager::IsLoadingShown();
    }));
    EXPECT_EQ(details->mFieldCode, 1010001);
    EXPECT_EQ(details->mDifficulty, static_cast<int>(Common::DIFFICULTY::easy));
    ASSERT_EQ(details->mParties.Size(), 1u);
    ASSERT_TRUE(platform::ui::Tap(details->btnStart));
    ASSERT_TRUE(PumpUntil([] { return BattleOpen(); }, 0.1));

    const auto entered = server->RequestsTo("/battle/enter/field");
    ASSERT_EQ(entered.size(), 1u);
    EXPECT_NE(entered[0].json.find(hired), std::string::npos) << entered[0].json;
    EXPECT_FALSE(store->mIsDungeon);
    EXPECT_FALSE(store->mFieldInfo.FieldId.empty()) << "the store holds the run the model entered";
    EXPECT_FALSE(lobby->gameObject().activeSelf()) << "the lobby is hidden under the battle scene";
    Frames(1);
    EXPECT_EQ(platform::FindObjectOfType<ModalFieldInfo>(), nullptr) << "the dialog closed";
}

TEST_F(WorldMapRoadTest, TheLeagueTabEntersTheWeeksDungeonWithATicket)
{
    UIWorldMap* page = OpenWorldMap();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(platform::ui::Tap(page->btnTabs[UIWorldMap::kDungeonTab]));
    Settle();
    wgDungeonField* league = page->worldMapDungeon.dungeonField.Get();
    ASSERT_NE(league, nullptr);
    ASSERT_TRUE(platform::ui::Tap(league->btnStart));
    ASSERT_TRUE(PumpUntil([] { return BattleOpen(); }, 0.1));
    EXPECT_EQ(server->RequestsTo("/dungeon/enter").size(), 1u);
    EXPECT_TRUE(store->mIsDungeon);
    EXPECT_FALSE(store->mDungeonInfo.DungeonId.empty());
    EXPECT_FALSE(lobby->gameObject().activeSelf());
}

// A new player's party tutorial, played on the lobby as the player would: its button steps
// point at the battle menu, the world tab's easy button and the start of the field details,
// and the last one starts the run.
TEST_F(WorldMapRoadTest, ThePartyTutorialLeadsFromTheBattleMenuIntoAFieldRun)
{
    // The lobby loaded again for a player due the party tutorial: it takes the overlay, which
    // starts the tutorial on its first frame.
    platform::PlayerPrefs::SetInt(TutorialManager::kPrefKey, static_cast<int>(TutorialManager::TUTORIAL::TUTORIAL_PARTY));
    const platform::Ref<UIMain> before = lobby;
    platform::SceneManager::LoadScene("Main");
    ASSERT_TRUE(PumpUntil([this, &before] {
        lobby = platform::FindObjectOfType<UIMain>();
        return lobby && !before && !lobby->IsMarkedDestroyed();
    }));
    Settle();
    wgTutorial* overlay = TutorialManager::Instance()->mWgTutorial.Get();
    ASSERT_NE(overlay, nullptr);
    ASSERT_EQ(overlay->transform().parent(), &lobby->transform());

    TutorialManager* tutorials = TutorialManager::Instance();
    int buttonSteps = 0;
    for (int step = 0; step < 40 && tutorials->mTutorial == TutorialManager::TUTORIAL::TUTORIAL_PARTY && !BattleOpen(); ++step) {
        SCOPED_TRACE(tutorials->mCurStep);
        const bool button = tutorials->GetTutorialData()["type"].AsInt() != 0;
        ASSERT_TRUE(platform::ui::Tap(button ? overlay->objTargetBtnImg : platform::Ref<platform::GameObject>(&overlay->btnOK->gameObject())));
        buttonSteps += button ? 1 : 0;
        // What the step opened starts in the next frame; the slide to the page, the page's
        // answers and the details' answer come before the next step is played.
        Frames(1);
        ASSERT_TRUE(PumpUntil([this] {
            const QRXNetwork& queue = *QRXNetwork::Instance();
            return !lobby->mAnimation && queue.QueuedRequests().empty() && queue.RequestsInFlight().empty()
                && queue.PendingAnswers() == 0 && !PopupManager::IsLoadingShown();
        }, 0.1));
    }
    EXPECT_EQ(buttonSteps, 3);
    ASSERT_TRUE(PumpUntil([] { return BattleOpen(); }, 0.1));
    EXPECT_EQ(server->RequestsTo("/battle/enter/field").size(), 1u);
    EXPECT_FALSE(store->mFieldInfo.FieldId.empty());
}

// Back from the battle menu to another page and again: the world tab asks the model again
// and handles its answers once.
TEST_F(WorldMapRoadTest, ComingBackToThePageFetchesTheWorldTabAgain)
{
    ASSERT_NE(OpenWorldMap(), nullptr);
    ASSERT_TRUE(platform::ui::Tap(lobby->btnMenus[0]));
    ASSERT_TRUE(PumpUntil([this] { return !lobby->mAnimation; }, 0.1));
    Settle();
    UIWorldMap* page = OpenWorldMap();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(server->RequestsTo("/worldmap/getFields").size(), 2u);
    EXPECT_EQ(EventManager::ListenerCount("/worldmap/getFields"), 1u);
    EXPECT_EQ(EventManager::ListenerCount("/worldmap/getFieldInfo"), 2u) << "the carousel and the list";
    EXPECT_EQ(page->worldMapInfo.worldField->mFieldCode, 1010001);
}

} // namespace
} // namespace velmora
