// The start-up road end to end, headless, over real loopback HTTP: the splash, the intro with
// server selection, a guest sign-in, hero creation where the account has none, and the lobby.
// The stand-in game server answers from the local server's own fixtures.
#include "foundation/DataManager.h"
#include "foundation/ModalInfo.h"
#include "foundation/net/QRXNetwork.h"
#include "foundation/PopupManager.h"
#include "IntroFixture.h"
#include "online/UICreateHeroPlaceholder.h"
#include "online/UIIntro.h"
#include "online/UIMain.h"
#include "platform/Button.h"
#include "platform/HttpClient.h"
#include "platform/Json.h"
#include "platform/PlayerPrefs.h"
#include "platform/Ui.h"
#include "support/LoopbackServer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>

extern char** environ;

namespace velmora {
namespace {

using platform::Json;
using test::LoopbackServer;

// A made-up access token: the server hands it out, the client must send it back.
constexpr const char* kToken = "loopback-access-token-0001";

class StartUpRoad : public testing::IntroFixture {
protected:
    void SetUp() override
    {
        IntroFixture::SetUp();
        ASSERT_TRUE(server.Listening());
        UseServerList(server.Url() + "/public/servers_live_v1.json");
        server.On("/ping", [](const LoopbackServer::Request&) { return std::string(R"({"result":true})"); });
        server.On("/getProducts", [](const LoopbackServer::Request&) { return Fixture("getProducts.json"); });
        server.On("/checkUpdate", [](const LoopbackServer::Request&) { return Fixture("checkUpdate.json"); });
        server.On("/auth/login", [this](const LoopbackServer::Request& request) {
            auto answer = nlohmann::json::parse(Fixture("auth_login.json"));
            const auto sent = nlohmann::json::parse(request.json, nullptr, false);
            if (sent.is_object() && sent.contains("userName"))
                answer["user"]["userName"] = sent["userName"];
            if (heroMade)
                answer["user"]["hero"] = nlohmann::json::parse(Fixture("hero_create.json"))["hero"];
            answer["token"] = kToken;
            return answer.dump();
        });
        server.On("/hero/create", [this](const LoopbackServer::Request&) {
            auto answer = nlohmann::json::parse(Fixture("hero_create.json"));
            answer["token"] = kToken;
            heroMade = true;
            return answer.dump();
        });
    }

    // A fixture of the local server, as its file holds it.
    static std::string Fixture(const std::string& name)
    {
        std::ifstream in(FixtureFolder() / name);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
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

    LoopbackServer server;
    std::atomic<bool> heroMade { false };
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

    auto* create = platform::FindObjectOfType<UICreateHeroPlaceholder>();
    ASSERT_NE(create, nullptr);
    ASSERT_TRUE(platform::ui::Tap(create->btnCreate));
    ASSERT_TRUE(PumpUntil([] { return LoadedScene() == "Main"; }));

    const auto creations = server.RequestsTo("/hero/create");
    ASSERT_EQ(creations.size(), 1u);
    EXPECT_EQ(creations[0].accessToken, kToken) << "the token of the sign-in comes back";
    const Json hero = Json::Parse(creations[0].json).value;
    EXPECT_EQ(hero["heroName"].AsString(), "Adventurer");
    EXPECT_EQ(hero["classCode"].AsInt(), 100);
    EXPECT_TRUE(DataManager::Instance()->UserInfo["hero"].IsObject());
    EXPECT_EQ(platform::PlayerPrefs::GetInt("Tutorial", -1), 0) << "a new hero starts the tutorial";
    EXPECT_NE(FindAnywhere("MainStandIn"), nullptr);
    EXPECT_FALSE(log->Contains(kToken)) << "the access token stays out of the log";
}

TEST_F(StartUpRoad, ReturningGuestWithAHeroGoesStraightToTheLobby)
{
    platform::PlayerPrefs::SetString("vlm_guest_id", "GUEST_654321");
    heroMade = true;

    ReachTheIntroReady();
    SignInAsGuest();
    ASSERT_TRUE(PumpUntil([] { return LoadedScene() == "Main"; }));

    const auto logins = server.RequestsTo("/auth/login");
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(Json::Parse(logins[0].json).value["userName"].AsString(), "GUEST_654321");
    EXPECT_TRUE(server.RequestsTo("/hero/create").empty());
    EXPECT_EQ(DataManager::Instance()->authToken, kToken);
}

// The local server of the run command, started as its own process from beside this program.
class LocalServerProcess {
public:
    LocalServerProcess()
    {
        std::error_code ec;
        const auto program = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path() / "velmora-localserver";
        if (ec || !std::filesystem::exists(program, ec))
            return;
        int out[2];
        if (::pipe(out) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        const std::string path = program.string();
        char* argv[] = { const_cast<char*>(path.c_str()), nullptr };
        if (posix_spawn(&mPid, path.c_str(), &actions, nullptr, argv, environ) != 0)
            mPid = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        if (mPid > 0)
            mUrl = ReadLine(out[0]);
        ::close(out[0]);
    }
    ~LocalServerProcess()
    {
        if (mPid <= 0)
            return;
        ::kill(mPid, SIGTERM);
        int status = 0;
        ::waitpid(mPid, &status, 0);
    }
    LocalServerProcess(const LocalServerProcess&) = delete;
    LocalServerProcess& operator=(const LocalServerProcess&) = delete;

    // "http://127.0.0.1:PORT", or empty when the program is missing or said nothing.
    const std::string& Url() const { return mUrl; }

private:
    static std::string ReadLine(int fd)
    {
        std::string line;
        for (;;) {
            pollfd ready { fd, POLLIN, 0 };
            if (::poll(&ready, 1, 10000) <= 0)
                return {};
            char c = 0;
            if (::read(fd, &c, 1) != 1)
                return {};
            if (c == '\n')
                return line;
            line.push_back(c);
        }
    }

    pid_t mPid = -1;
    std::string mUrl;
};

TEST_F(StartUpRoad, LocalServerOfTheRunCommandRemembersTheGuestsHeroForItsRun)
{
    LocalServerProcess local;
    if (local.Url().empty())
        GTEST_SKIP() << "velmora-localserver is not built beside this test program";
    UseServerList(local.Url() + "/public/servers_live_v1.json");
    // The real lobby this time, on the local server's answers, as the run command shows it.
    platform::SceneManager::RegisterScene(3, "Main");

    ReachTheIntroReady();
    EXPECT_EQ(QRXNetwork::Instance()->Host(), local.Url());
    SignInAsGuest();
    ASSERT_TRUE(PumpUntil([] { return LoadedScene() == "CreateHero"; }));
    ASSERT_TRUE(platform::ui::Tap(platform::FindObjectOfType<UICreateHeroPlaceholder>()->btnCreate));
    ASSERT_TRUE(PumpUntil([] { return LoadedScene() == "Main"; }));
    EXPECT_EQ(DataManager::Instance()->UserInfo["hero"]["name"].AsString(), "Adventurer");
    EXPECT_NE(platform::FindObjectOfType<UIMain>(), nullptr);
    ASSERT_TRUE(PumpUntil([] { return platform::HttpClient::Instance().InFlight() == 0; }));

    // A logout: the intro again, and the same guest now has a hero.
    platform::SceneManager::LoadScene(1);
    ASSERT_TRUE(PumpUntil([] { return LoadedScene() == "Intro"; }));
    WaitUntilTheIntroIsReady();
    SignInAsGuest();
    ASSERT_TRUE(PumpUntil([] { return LoadedScene() == "Main"; }));
    EXPECT_EQ(DataManager::Instance()->UserInfo["hero"]["classCode"].AsInt(), 100);
    EXPECT_EQ(DataManager::Instance()->UserInfo["userName"].AsString(), platform::PlayerPrefs::GetString("vlm_guest_id"));
}

} // namespace
} // namespace velmora
