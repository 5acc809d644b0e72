#pragma once

#include "foundation/DataManager.h"
#include "foundation/EventManager.h"
#include "foundation/ModalInfo.h"
#include "foundation/net/APIService.h"
#include "foundation/net/QRXNetwork.h"
#include "foundation/PopupManager.h"
#include "foundation/PrefabLoader.h"
#include "localserver/LocalGame.h"
#include "platform/AndroidBridge.h"
#include "platform/Audio.h"
#include "platform/Canvas.h"
#include "platform/CanvasScaler.h"
#include "platform/CommandLine.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/HttpClient.h"
#include "platform/Input.h"
#include "platform/Json.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/Screen.h"
#include "platform/TempFolder.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "support/GameFixture.h"
#include "support/LocalGameRequests.h"
#include "support/LoopbackServer.h"
#include "support/ServeLocalGame.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <tuple>
#include <vector>

namespace velmora::testing {

// The account screens' world: the game's resources (or a copy of them with a click sound,
// for tests that listen), a portrait canvas whose screen is the popup root, preferences in a
// file of the test's own, English, no bridge stand-ins yet, the store with a signed-in user,
// scenes 1 ("Intro") and 3 ("Main") as stand-ins, and the log captured.
//
// No server selection runs unless a test asks for one (ConnectToServer), so requests stay in
// the queue where Sent() reads them, and answers are raised by hand (Answer). Tests that talk
// to the loopback server get the answers of a game model of their own, as the local server
// gives them; the sign-ins below sign the user in on it too.
class AccountFixture : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        platform::AndroidBridge::Reset();
        platform::HttpClient::Instance().CancelAll();
        platform::HttpClient::Instance().ClearCookies();
        platform::PlayerPrefs::SetFile(mPrefsFolder.Path() / "prefs.json");
        platform::Device::Overrides device;
        device.language = platform::SystemLanguage::English;
        device.region = std::string("KR");
        platform::Device::SetOverrides(device);
        platform::SceneManager::RegisterScene(1, "Intro", [](platform::Scene&) { platform::GameObject::Create("IntroStandIn"); });
        platform::SceneManager::RegisterScene(3, "Main", [](platform::Scene&) { platform::GameObject::Create("MainStandIn"); });
        BuildScreen();
        store = DataManager::Instance();
        log = std::make_unique<platform::LogCapture>();
        // A restart for the next case of a table keeps it, as a server the test still holds may use it.
        if (!game)
            game = std::make_unique<localserver::LocalGame>(test::QuietLocalGame(1));
    }

    void TearDown() override
    {
        log.reset();
        platform::HttpClient::Instance().CancelAll();
        platform::HttpClient::Instance().ClearCookies();
        platform::CommandLine::Set(std::vector<std::string> {});
        platform::Device::ClearOverrides();
        platform::AndroidBridge::Reset();
        GameFixture::TearDown();
        platform::AudioDevice::Set(nullptr);
    }

    // A fresh engine, store and preferences for the next case of a table.
    void Restart()
    {
        TearDown();
        SetUp();
    }

    void BuildScreen()
    {
        std::tie(canvas, screen) = BuildPopupScreen();
        popup = PopupManager::Instance();
    }

    // Uses a copy of the game's resources with a click sound in it, so button clicks reach
    // the audio device.
    void UseResourcesWithClick()
    {
        std::filesystem::copy(GameResources(), mResourceCopy.Path(), std::filesystem::copy_options::recursive);
        mResourceCopy.Write("sounds/click_2.ogg", "ogg");
        ASSERT_TRUE(platform::Resources::SetRoot(mResourceCopy.Path()));
        PrefabLoader::ResetCache();
    }

    // A wallet user of kind `wallet` signed in, as the login handler leaves the store.
    void SignInWallet(const std::string& wallet = "tp")
    {
        store->UserInfo = Parse(R"({"_id":"u1","userName":"velmoraplay1","wallet":")" + wallet
            + R"(","crystal":120,"numInventory":5,"hero":{"classCode":200,"level":3}})");
        store->Wallet = wallet;
        store->Account = { wallet, "velmoraplay1", test::kStandInWalletKey, "" };
        store->authToken = test::SignInOnLocalGame(*game, "velmoraplay1", wallet);
    }
    // A guest signed in.
    void SignInGuest()
    {
        store->UserInfo = Parse(R"({"_id":"u2","userName":"GUEST_123456","wallet":"GUEST","crystal":30,"numInventory":5,"hero":{"classCode":100}})");
        store->Wallet = "GUEST";
        store->Account = {};
        store->authToken = test::SignInOnLocalGame(*game, "GUEST_123456");
    }

    // The paths of the requests queued and not handed over yet, in order.
    static std::vector<std::string> Sent()
    {
        std::vector<std::string> paths;
        for (const auto& request : QRXNetwork::Instance()->QueuedRequests())
            paths.push_back(request.cmd);
        return paths;
    }
    static int SentCount(std::string_view path)
    {
        int count = 0;
        for (const auto& sent : Sent())
            count += sent == path ? 1 : 0;
        return count;
    }
    // How many requests are queued now, to read what a step adds with SentSince.
    static size_t QueueSize() { return QRXNetwork::Instance()->QueuedRequests().size(); }
    // The paths queued after the mark, in order.
    static std::vector<std::string> SentSince(size_t mark)
    {
        const auto all = Sent();
        return mark < all.size() ? std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(mark), all.end())
                                 : std::vector<std::string> {};
    }

    // Raises a server answer as the request queue would publish it.
    static void Answer(const std::string& path, std::string_view json)
    {
        PopupManager::CloseLoading();
        EventManager::TriggerEvent(path, path, Parse(json));
    }

    static platform::Json Parse(std::string_view text)
    {
        auto parsed = platform::Json::Parse(text);
        EXPECT_TRUE(parsed.Ok()) << parsed.error << " in " << text;
        return parsed.value;
    }

    // ---- The loopback game server ----

    // Makes the server answer from the fixture's game model, as the local server does.
    void ServeLocalGame(test::LoopbackServer& server) { test::ServeLocalGame(server, *game); }

    // Selects the server, after which every request goes to it over real HTTP.
    void ConnectToServer(test::LoopbackServer& server)
    {
        ASSERT_TRUE(server.Listening());
        platform::CommandLine::Set(
            std::vector<std::string> { "online_tests", "--server-list", server.Url() + "/public/servers_live_v1.json" });
        QRXNetwork::Instance()->CheckServers();
        ASSERT_TRUE(PumpUntil([] { return platform::HttpClient::Instance().InFlight() == 0; }, 0));
        platform::Engine::Step(1.0);
        ASSERT_EQ(QRXNetwork::Instance()->Host(), server.Url());
        server.ClearRequests();
    }

    // A new guest of the game model with a fighter, signed in over a loopback server that the
    // test holds: the store has the login and the inventory.
    void JoinAsNewHero(test::LoopbackServer& server, const std::string& guestId)
    {
        ServeLocalGame(server);
        ConnectToServer(server);
        const std::string token = test::SignInOnLocalGame(*game, guestId);
        test::AskLocalGame(*game, "/hero/create", { { "heroName", "Aria" }, { "classCode", 100 } }, token);
        const nlohmann::json login = test::AskLocalGame(*game, "/auth/login", test::LoginBody(guestId));
        store->OnLogin("/auth/login", Parse(login.dump()));
        APIService::GetInventory();
        ASSERT_TRUE(PumpUntil([this] { return store->InventoryInfo.IsArray(); }));
    }
    // A new guest hero as JoinAsNewHero makes it, ready for a run: the battle scene loads from
    // its file, no tutorial is due, and the store holds the products (the run's prices).
    void JoinForARun(test::LoopbackServer& server, const std::string& guestId)
    {
        platform::Template::InstallSceneLoader();
        platform::SceneManager::RegisterScene(4, "Battle");
        platform::PlayerPrefs::SetInt("Tutorial", -1);
        JoinAsNewHero(server, guestId);
        APIService::GetProducts();
        Settle();
    }
    // Runs frames until every request is answered and published, then one more to draw.
    static void Settle()
    {
        ASSERT_TRUE(PumpUntil([] {
            const QRXNetwork& queue = *QRXNetwork::Instance();
            return queue.QueuedRequests().empty() && queue.RequestsInFlight().empty() && queue.PendingAnswers() == 0;
        }));
        Frames(1);
    }
    // Frames of a tenth of a second until the condition holds, for the roads through a run;
    // false after ten minutes of game in frames. While a request is on its way the frames
    // follow the real clock (Settle), so that a slow answer is never taken for a lost one and
    // sent again.
    static bool RunUntil(const std::function<bool()>& condition)
    {
        for (int frame = 0; frame < 6000; ++frame) {
            if (condition())
                return true;
            const QRXNetwork& queue = *QRXNetwork::Instance();
            if (!queue.QueuedRequests().empty() || !queue.RequestsInFlight().empty() || queue.PendingAnswers() != 0)
                Settle();
            else
                Frames(1, 0.1);
        }
        return condition();
    }

    platform::GameObject* canvas = nullptr;
    platform::GameObject* screen = nullptr;
    PopupManager* popup = nullptr;
    DataManager* store = nullptr;
    std::unique_ptr<platform::LogCapture> log;
    // The game server's model; requests reach it once a test serves it on a loopback server,
    // which, declared in the test, stops before the model goes.
    std::unique_ptr<localserver::LocalGame> game;

private:
    tests::TempFolder mPrefsFolder;
    tests::TempFolder mResourceCopy;
};

} // namespace velmora::testing
