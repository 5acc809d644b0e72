/*
 * Drives the switch between a lobby scene and a battle scene through GoBattle and GoMain, and
 * checks what each call leaves behind: the lobby's visibility, the time scale, the loaded scenes
 * and a lent tutorial overlay. The fixture registers both scenes with loaders that build one root
 * each, loads "Main" and makes its root the popup root. The lobby's active flag changes within the
 * call itself, while scene loads and unloads are checked only after frames have run. The static
 * objMain joins the two calls: GoBattle stores the lobby there and GoMain shows it again.
 */
#include "foundation/GameSceneManager.h"
#include "foundation/PopupManager.h"
#include "foundation/TutorialManager.h"
#include "foundation/wgTutorial.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "support/EngineFixture.h"

using namespace velmora;
using velmora::platform::GameObject;
using velmora::platform::LogCapture;
using velmora::platform::Ref;
using velmora::platform::SceneManager;
using velmora::platform::Time;

namespace {

// "Main" holds the lobby's UI root, which is the popup root while it is shown; "Battle" is
// an empty scene whose loads are counted.
class GameSceneManagerTest : public velmora::testing::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        Time::SetTimeScale(1);
        // The loader runs when the scene is loaded, not when it is registered, so lobby stays
        // empty until LoadScene and the frame after it; the assertion below depends on that order.
        SceneManager::RegisterScene(3, "Main", [this](platform::Scene& scene) {
            lobby = scene.AddRoot(GameObject::CreateDetached("UIMain"));
        });
        SceneManager::RegisterScene(4, "Battle", [this](platform::Scene& scene) {
            ++battleLoads;
            scene.AddRoot(GameObject::CreateDetached("UIBattle"));
        });
        SceneManager::LoadScene("Main");
        Frames(1);
        ASSERT_TRUE(lobby);
        // The lobby is the popup root while it shows; GoBattle finds it there.
        PopupManager::SetRootTransform(&lobby->transform());
    }
    void TearDown() override
    {
        // The popup root and objMain are static and would otherwise carry this test's lobby into
        // the next one.
        PopupManager::SetRootTransform(nullptr);
        GameSceneManager::objMain.Reset();
        Time::SetTimeScale(1);
        EngineFixture::TearDown();
    }
    static bool BattleOpen()
    {
        // Both halves are needed: the lookup can give null, and a scene found by name counts as
        // open only once it has loaded.
        platform::Scene* battle = SceneManager::GetSceneByName("Battle");
        return battle && battle->isLoaded();
    }

    Ref<GameObject> lobby;
    int battleLoads = 0;
};

} // namespace

TEST_F(GameSceneManagerTest, GoBattleHidesTheLobbyAndOpensBattleOnTopOfMain)
{
    GameSceneManager::GoBattle();
    EXPECT_FALSE(lobby->activeSelf()) << "hidden at once";
    EXPECT_EQ(GameSceneManager::objMain, lobby);
    Frames(1);
    EXPECT_TRUE(BattleOpen());
    EXPECT_NE(SceneManager::GetSceneByName("Main"), nullptr) << "loaded additively";
    EXPECT_EQ(battleLoads, 1);
}

TEST_F(GameSceneManagerTest, GoMainRestoresTimeScaleShowsTheLobbyAndUnloadsBattle)
{
    GameSceneManager::GoBattle();
    Frames(1);
    Time::SetTimeScale(3); // the bought double speed
    GameSceneManager::GoMain();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(lobby->activeSelf());
    Frames(1);
    EXPECT_FALSE(BattleOpen());
    EXPECT_NE(SceneManager::GetSceneByName("Main"), nullptr);
}

TEST_F(GameSceneManagerTest, SecondGoBattleIsIgnoredWithALogLine)
{
    struct Case {
        const char* when;
        int framesBetween;
    };
    // With 0 frames between, the second call meets a load that is still pending; with 1 it meets
    // an open battle. Either way one log line is expected, from the repeated call, and the loader
    // has run once.
    for (const Case c : { Case { "same frame, load still pending", 0 }, Case { "battle already open", 1 } }) {
        LogCapture log;
        GameSceneManager::GoBattle();
        Frames(c.framesBetween);
        GameSceneManager::GoBattle();
        Frames(1);
        EXPECT_EQ(log.Count("[GameSceneManager::GoBattle]"), 1) << c.when;
        EXPECT_EQ(battleLoads, 1) << c.when;
        EXPECT_EQ(GameSceneManager::objMain, lobby) << c.when << ": the lobby is still remembered";

        // The cases share one fixture, so each must end back in the lobby with the load counter at
        // zero.
        GameSceneManager::GoMain();
        Frames(1);
        EXPECT_TRUE(lobby->activeSelf());
        battleLoads = 0;
    }
}

TEST_F(GameSceneManagerTest, RunAfterRunShowsTheLobbyEachTime)
{
    for (int run = 0; run < 2; ++run) {
        GameSceneManager::GoBattle();
        Frames(1);
        EXPECT_TRUE(BattleOpen()) << "run " << run;
        GameSceneManager::GoMain();
        Frames(1);
        EXPECT_FALSE(BattleOpen()) << "run " << run;
        EXPECT_TRUE(lobby->activeSelf()) << "run " << run;
    }
    EXPECT_EQ(battleLoads, 2);
}

TEST_F(GameSceneManagerTest, GoMainWithoutGoBattleOnlyLogs)
{
    LogCapture log;
    // The lobby was never hidden here, so objMain is empty. A scale of 1.5 shows that GoMain still
    // puts the time scale back to 1 on this path.
    Time::SetTimeScale(1.5f);
    GameSceneManager::GoMain();
    Frames(1);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(log.Contains("[GameSceneManager::GoMain] no lobby object to show"));
    EXPECT_TRUE(lobby->activeSelf());
}

TEST_F(GameSceneManagerTest, TutorialOverlayLentToTheBattleComesBackToTheLobby)
{
    GameSceneManager::GoBattle();
    Frames(1);
    TutorialManager* tutorials = TutorialManager::Instance();
    GameObject* battleRoot = SceneManager::GetSceneByName("Battle")->rootObjects().front().get();
    // A run left during the battle tutorial: the overlay is still under the battle scene.
    GameObject* overlay = GameObject::Create("wgTutorial", &battleRoot->transform());
    tutorials->mWgTutorial = overlay->AddComponent<wgTutorial>();

    GameSceneManager::GoMain();
    Frames(2);
    // An overlay left under the battle root would be destroyed with that scene and its reference
    // would read null, so GoMain has to move it under the lobby before the unload.
    ASSERT_FALSE(BattleOpen());
    ASSERT_NE(tutorials->mWgTutorial.Get(), nullptr) << "the next run shows it again";
    EXPECT_TRUE(tutorials->mWgTutorial->transform().IsChildOf(lobby->transform()));
    EXPECT_FALSE(tutorials->mWgTutorial->gameObject().activeSelf());
    platform::Destroy(&tutorials->gameObject());
}
