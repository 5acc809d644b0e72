// The start-up road end to end, headless, over real loopback HTTP: the splash, the intro with
// server selection, a guest sign-in, hero creation where the account has none, and the lobby.
// The loopback server answers from the local game model, the one the run command's server runs.
#include "IntroFixture.h"
#include "foundation/DataManager.h"
#include "foundation/ModalInfo.h"
#include "foundation/net/QRXNetwork.h"
#include "foundation/PopupManager.h"
#include "heroes/UICreateHero.h"
#include "localserver/LocalGame.h"
#include "online/ModalEvent.h"
#include "online/UIIntro.h"
#include "online/UIMain.h"
#include "platform/Button.h"
#include "platform/HttpClient.h"
#include "platform/Image.h"
#include "platform/InputField.h"
#include "platform/Json.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/TempFolder.h"
#include "platform/Text.h"
#include "platform/Texture.h"
#include "platform/Ui.h"
#include "support/LocalGameRequests.h"
#include "support/LocalServerProcess.h"
#include "support/LoopbackServer.h"
#include "support/ServeLocalGame.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <regex>
#include <string>

namespace velmora {
namespace {

using platform::Json;
using test::LoopbackServer;

class StartUpRoad : public testing::IntroFixture {
protected:
    void SetUp() override
    {
        IntroFixture::SetUp();
        ASSERT_TRUE(server.Listening());
        UseServerList(server.Url() + "/public/servers_live_v1.json");
        test::ServeLocalGame(server, game);
    }

    static platform::Ref<platform::Button> ButtonNamed(std::string_view name)
    {
        platform::GameObject* object = FindAnywhere(name);
        return object ? object->GetComponent<platform::Button>() : nullptr;
    }

    // Splash, then the intro until its first requests are answered and the overlay is gone.
    void ReachTheIntroReady()
    {
        platform::SceneManager::LoadScene(0);
        ASSERT_TRUE(PumpUntil([] { return LoadedScene() == "Intro"; })) << "the splash hands over to the intro";
        WaitUntilTheIntroIsReady();
        EXPECT_TRUE(DataManager::Instance()->GetProductCP(Common::CRYSTAL_CODE::gold_chest).has_value());
    }

    // A server chosen, nothing left in flight or unpublished (so the products and the update
    // check were answered), and the overlay gone, as a player waits for it.
    void WaitUntilTheIntroIsReady()
    {
        Frames(2); // the intro's start, which shows the overlay and starts the selection
        ASSERT_TRUE(PumpUntil([] {
            QRXNetwork* net = QRXNetwork::Instance();
            return net->ReqState() == QRXNetwork::eReqState::Idle && platform::HttpClient::Instance().InFlight() == 0
                && net->PendingAnswers() == 0 && !PopupManager::IsLoadingShown();
        })) << "server selection, products and the update check: host " << QRXNetwork::Instance()->Host() << ", "
            << platform::HttpClient::Instance().InFlight() << " in flight, overlay " << PopupManager::IsLoadingShown();
    }

    // The guest button and the OK of its notice, as a player presses them.
    void SignInAsGuest()
    {
        ASSERT_TRUE(platform::ui::Tap(ButtonNamed("wgWallet6")));
        Frames(1);
        auto* notice = platform::FindObjectOfType<ModalInfo>();
        ASSERT_NE(notice, nullptr);
        ASSERT_TRUE(platform::ui::Tap(notice->btnOK));
    }

    // The creation screen as a player uses it: the name typed, checked (the answer's notice
    // read and closed), then the create button.
    void CreateHeroOnTheScreen(const std::string& name)
    {
        auto* screen = platform::FindObjectOfType<UICreateHero>();
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(platform::ui::Tap(screen->ifHeroName));
        ASSERT_TRUE(platform::ui::Type(name));
        ASSERT_TRUE(platform::ui::Tap(screen->btnCheckDuplicated));
        ASSERT_TRUE(PumpUntil([] { return platform::FindObjectOfType<ModalInfo>() != nullptr; }));
        auto* notice = platform::FindObjectOfType<ModalInfo>();
        EXPECT_EQ(notice->txtInfo->text(), platform::Localization::Get("info_name_ok"));
        ASSERT_TRUE(platform::ui::Tap(notice->btnOK));
        Frames(1);
        ASSERT_TRUE(platform::ui::Tap(screen->btnCreate));
    }

    // The road's log, line by line: a normal game from the start to the lobby has no error in it.
    void ExpectNoErrorLine() const
    {
        for (const auto& line : log->Lines())
            EXPECT_NE(line.level, platform::LogLevel::Error) << line.text;
    }

    localserver::LocalGame game { test::QuietLocalGame(3) };
    // Declared after the model, so that it stops before the model goes.
    LoopbackServer server;
};

TEST_F(StartUpRoad, NewGuestCreatesAHeroAndReachesTheLobby)
{
    ReachTheIntroReady();
    EXPECT_EQ(QRXNetwork::Instance()->Host(), server.Url());
    EXPECT_EQ(server.RequestsTo("/checkUpdate").size(), 1u);
    SignInAsGuest();
    ASSERT_TRUE(PumpUntil([] { return LoadedScene() == "CreateHero"; }));

    const auto logins = server.RequestsTo("/auth/login");
    ASSERT_EQ(logins.size(), 1u);
    const Json body = Json::Parse(logins[0].json).value;
    const std::string identity = platform::PlayerPrefs::GetString("vlm_guest_id");
    EXPECT_TRUE(std::regex_match(identity, std::regex("GUEST_[0-8]{6}"))) << identity;
    EXPECT_EQ(body["publicKey"].AsString(), identity);
    EXPECT_EQ(body["userName"].AsString(), identity);
    EXPECT_EQ(body["wallet"].AsString(), "GUEST");
    EXPECT_EQ(body["country"].AsString(), "KOR");
    EXPECT_EQ(body["server"].AsInt(), 0);
    EXPECT_TRUE(logins[0].accessToken.empty()) << "no token before the first sign-in";

    CreateHeroOnTheScreen("Adventurer");
    ASSERT_TRUE(PumpUntil([] { return LoadedScene() == "Main"; }));

    const auto creations = server.RequestsTo("/hero/create");
    ASSERT_EQ(creations.size(), 1u);
    const std::string token = DataManager::Instance()->authToken;
    EXPECT_FALSE(token.empty());
    EXPECT_EQ(creations[0].accessToken, token) << "the token of the sign-in comes back";
    const Json hero = Json::Parse(creations[0].json).value;
    EXPECT_EQ(hero["heroName"].AsString(), "Adventurer");
    EXPECT_EQ(hero["classCode"].AsInt(), 100);
    EXPECT_TRUE(DataManager::Instance()->UserInfo["hero"].IsObject());
    EXPECT_EQ(platform::PlayerPrefs::GetInt("Tutorial", -1), 0) << "a new hero starts the tutorial";
    EXPECT_NE(FindAnywhere("MainStandIn"), nullptr);
    EXPECT_FALSE(log->Contains(token)) << "the access token stays out of the log";

    // The hero is the account's on the server: the next sign-in brings it.
    EXPECT_EQ(test::AskLocalGame(game, "/auth/login", test::LoginBody(identity))["user"]["hero"]["name"], "Adventurer");
}

TEST_F(StartUpRoad, ReturningGuestWithAHeroGoesStraightToTheLobby)
{
    platform::PlayerPrefs::SetString("vlm_guest_id", "GUEST_654321");
    const std::string earlier = test::SignInOnLocalGame(game, "GUEST_654321");
    ASSERT_EQ(test::AskLocalGame(game, "/hero/create", { { "heroName", "Kai" }, { "classCode", 200 } }, earlier)["result"], true);

    ReachTheIntroReady();
    SignInAsGuest();
    ASSERT_TRUE(PumpUntil([] { return LoadedScene() == "Main"; }));

    const auto logins = server.RequestsTo("/auth/login");
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(Json::Parse(logins[0].json).value["userName"].AsString(), "GUEST_654321");
    EXPECT_TRUE(server.RequestsTo("/hero/create").empty());
    EXPECT_EQ(DataManager::Instance()->UserInfo["hero"]["name"].AsString(), "Kai");
    EXPECT_FALSE(DataManager::Instance()->authToken.empty());
    EXPECT_NE(DataManager::Instance()->authToken, earlier) << "a sign-in of its own";
}

TEST_F(StartUpRoad, ReturningGuestSeesTheEventBannerOfTheLocalServerAndTheLogHasNoError)
{
    platform::PlayerPrefs::SetString("vlm_guest_id", "GUEST_654321");
    const std::string earlier = test::SignInOnLocalGame(game, "GUEST_654321");
    ASSERT_EQ(test::AskLocalGame(game, "/hero/create", { { "heroName", "Kai" }, { "classCode", 200 } }, earlier)["result"], true);
    // The real lobby, whose banner dialog fetches the local game's event picture; the test's
    // own bytes stand for it, so the picture shown is known to come from this server.
    platform::SceneManager::RegisterScene(3, "Main");
    const std::string banner = std::string("\x89PNG\r\n\x1a\n", 8) + "welcome banner";
    server.SetFile("welcome_en.png", banner);

    ReachTheIntroReady();
    SignInAsGuest();
    ASSERT_TRUE(PumpUntil([] { return LoadedScene() == "Main"; }));
    ModalEvent* events = nullptr;
    ASSERT_TRUE(PumpUntil([&] {
        events = platform::FindObjectOfType<ModalEvent>();
        return events && events->imgEvent && events->imgEvent->texture();
    })) << "the banner dialog shows its picture";

    ASSERT_EQ(server.RequestsTo("/tmp/welcome_en.png").size(), 1u) << "from the server the game is pointed at";
    EXPECT_EQ(*events->imgEvent->texture()->encoded, banner);
    ExpectNoErrorLine();
}

// The local server of the run command as its own process, its state in a file of the test's
// own: the hero made in one run is there in the next, and the real lobby plays on its answers.
TEST_F(StartUpRoad, LocalServerOfTheRunCommandKeepsTheGuestsHeroAcrossARestart)
{
    if (!test::LocalServerProcess::Exists())
        GTEST_SKIP() << "velmora-localserver is not built beside this test program";
    tests::TempFolder stateFolder;
    const std::vector<std::string> arguments { "--state", (stateFolder.Path() / "localserver.json").string() };
    auto local = std::make_unique<test::LocalServerProcess>(arguments);
    ASSERT_FALSE(local->Url().empty());
    UseServerList(local->Url() + "/public/servers_live_v1.json");
    // The real lobby this time, on the local server's answers, as the run command shows it.
    platform::SceneManager::RegisterScene(3, "Main");

    ReachTheIntroReady();
    EXPECT_EQ(QRXNetwork::Instance()->Host(), local->Url());
    SignInAsGuest();
    ASSERT_TRUE(PumpUntil([] { return LoadedScene() == "CreateHero"; }));
    CreateHeroOnTheScreen("Adventurer");
    ASSERT_TRUE(PumpUntil([] { return LoadedScene() == "Main"; }));
    EXPECT_EQ(DataManager::Instance()->UserInfo["hero"]["name"].AsString(), "Adventurer");
    EXPECT_NE(platform::FindObjectOfType<UIMain>(), nullptr);
    // The lobby's own requests: the starting items of the new hero come with its inventory.
    ASSERT_TRUE(PumpUntil([] { return DataManager::Instance()->InventoryInfo.IsArray(); }));
    const DataManager& store = *DataManager::Instance();
    EXPECT_EQ(store.InventoryInfo.Size() + store.PetInventoryInfo.Size(), test::SeedStartingInventory().size());
    ASSERT_TRUE(PumpUntil([] { return platform::HttpClient::Instance().InFlight() == 0; }));

    // The server stops and starts again on its state, at the address the game knows; the
    // player comes back through the intro.
    const std::string url = local->Url();
    EXPECT_EQ(local->Stop(), 0);
    std::vector<std::string> again = arguments;
    again.insert(again.end(), { "--port", url.substr(url.rfind(':') + 1) });
    local = std::make_unique<test::LocalServerProcess>(again);
    ASSERT_EQ(local->Url(), url);
    platform::SceneManager::LoadScene(1);
    ASSERT_TRUE(PumpUntil([] { return LoadedScene() == "Intro"; }));
    WaitUntilTheIntroIsReady();
    SignInAsGuest();
    ASSERT_TRUE(PumpUntil([] { return LoadedScene() == "Main"; }));
    EXPECT_EQ(DataManager::Instance()->UserInfo["hero"]["classCode"].AsInt(), 100);
    EXPECT_EQ(DataManager::Instance()->UserInfo["userName"].AsString(), platform::PlayerPrefs::GetString("vlm_guest_id"));
    EXPECT_EQ(DataManager::Instance()->UserInfo["loginCount"].AsInt(), 2);
    ExpectNoErrorLine();
}

} // namespace
} // namespace velmora
