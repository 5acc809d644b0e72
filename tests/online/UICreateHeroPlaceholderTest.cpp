/*
 * Loads the CreateHero scene from its file and checks what its create button asks for and how the
 * screen takes the answers. No server takes part: the request is read from the network's queue,
 * and the answers are raised as events.
 */
#include "online/UICreateHeroPlaceholder.h"

#include "foundation/EventManager.h"
#include "foundation/net/QRXNetwork.h"
#include "foundation/PopupManager.h"
#include "IntroFixture.h"
#include "platform/Button.h"
#include "platform/Json.h"
#include "platform/PlayerPrefs.h"
#include "platform/SceneManager.h"
#include "platform/Ui.h"

#include <gtest/gtest.h>

#include <string>

namespace velmora {
namespace {

using platform::Json;

// The stand-in hero-creation scene from its file; the game's requests are caught at hand-over.
class UICreateHeroPlaceholderTest : public testing::IntroFixture {
protected:
    void SetUp() override
    {
        IntroFixture::SetUp();
        platform::SceneManager::LoadScene(2);
        Frames(2);
        screen = platform::FindObjectOfType<UICreateHeroPlaceholder>();
        ASSERT_NE(screen, nullptr);
    }

    // Two frames give a scene change started by the answer time to finish before the test looks.
    static void Answer(const char* json)
    {
        EventManager::TriggerEvent("/hero/create", "/hero/create", Json::Parse(json).value);
        Frames(2);
    }

    UICreateHeroPlaceholder* screen = nullptr;
};

TEST_F(UICreateHeroPlaceholderTest, ButtonAsksForTheSampleHeroUnderThisScreen)
{
    EXPECT_EQ(PopupManager::RootTransform(), &screen->transform());
    ASSERT_TRUE(platform::ui::Tap(screen->btnCreate));

    // No server was chosen in this test, so the request waits in the queue.
    const auto& queued = QRXNetwork::Instance()->QueuedRequests();
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].cmd, "/hero/create");
    EXPECT_EQ(queued[0].param.Dump(), R"({"heroName":"Adventurer","classCode":100})");
}

TEST_F(UICreateHeroPlaceholderTest, AcceptedHeroStartsTheTutorialAndLoadsTheLobby)
{
    // A finished tutorial is stored first, so the 0 read below must have been written by the
    // screen.
    platform::PlayerPrefs::SetInt("Tutorial", 3);
    Answer(R"({"result":true,"token":"t","hero":{"_id":"h","name":"Adventurer","classCode":100}})");
    EXPECT_EQ(LoadedScene(), "Main");
    EXPECT_EQ(platform::PlayerPrefs::GetInt("Tutorial", -1), 0);
}

TEST_F(UICreateHeroPlaceholderTest, RefusedHeroLeavesTheScreenAsItIs)
{
    // An explicit false, the text "true" and a missing result all count as refusals. They reach
    // the same screen in turn, so each one must leave it ready for the next.
    for (const char* refusal : { R"({"result":false,"message":"duplicated"})", R"({"result":"true"})", "{}" }) {
        Answer(refusal);
        EXPECT_EQ(LoadedScene(), "CreateHero") << refusal;
    }
    EXPECT_FALSE(platform::PlayerPrefs::HasKey("Tutorial"));
    EXPECT_TRUE(log->Contains("[UICreateHeroPlaceholder] the server refused the hero"));
}

} // namespace
} // namespace velmora
