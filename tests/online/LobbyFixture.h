#pragma once

#include "foundation/DataManager.h"
#include "foundation/GameSceneManager.h"
#include "foundation/net/QRXNetwork.h"
#include "foundation/PopupManager.h"
#include "foundation/PrefabLoader.h"
#include "online/ModalEvent.h"
#include "online/UIMain.h"
#include "platform/Audio.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Json.h"
#include "platform/Localization.h"
#include "platform/PlayerPrefs.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/Screen.h"
#include "platform/TempFolder.h"
#include "platform/Template.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "support/GameFixture.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace velmora::testing {

// The game's resources, preferences in a file of the test's own, the store holding a hero,
// and the "Main" scene registered as the app registers it. Nothing is handed to a server:
// requests stay in the queue, where the test reads what the lobby asked for, and answers are
// published on the bus as the queue would publish them.
class LobbyFixture : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        platform::PlayerPrefs::SetFile(mPrefsFolder.Path() / "prefs.json");
        platform::Template::InstallSceneLoader();
        platform::SceneManager::RegisterScene(3, "Main");
        platform::SceneManager::RegisterScene(4, "Battle", [](platform::Scene&) { platform::GameObject::Create("BattleScreen"); });
        SetHero(1, 100);
    }
    void TearDown() override
    {
        ModalEvent::SetBannerLoader(nullptr);
        platform::Time::SetWallClock(nullptr);
        GameFixture::TearDown();
        platform::PlayerPrefs::SetFile({});
    }

    // The user record's hero: a level and a class code (numbers or texts, as an answer may send them).
    static void SetHero(platform::Json level, platform::Json classCode)
    {
        platform::Json hero = platform::Json::Object();
        hero.Set("name", "Aria");
        hero.Set("level", level);
        hero.Set("classCode", classCode);
        platform::Json user = platform::Json::Object();
        user.Set("userName", "player1");
        user.Set("crystal", 1200);
        user.Set("wallet", "GUEST");
        user.Set("hero", hero);
        DataManager::Instance()->UserInfo = user;
    }

    // Loads "Main" (it takes effect at the end of a frame) and runs the lobby's first frame,
    // Start included; the lobby or null.
    UIMain* LoadLobby()
    {
        platform::SceneManager::LoadScene("Main");
        Frames(2);
        CloseOverlay();
        return Lobby();
    }
    // No answer comes here: hides the loading overlay the requests raised, as publishing
    // their answers would, so that taps reach the lobby.
    static void CloseOverlay() { CloseAnyLoading(); }
    static UIMain* Lobby()
    {
        UIMain* found = nullptr;
        platform::ForEachRootObject([&found](platform::GameObject& root) {
            if (auto* lobby = root.GetComponent<UIMain>(); lobby && !lobby->IsMarkedDestroyed())
                found = lobby;
            return found == nullptr;
        });
        return found;
    }

    // The paths of the queued requests, in order.
    static std::vector<std::string> Queued()
    {
        std::vector<std::string> paths;
        for (const auto& request : QRXNetwork::Instance()->QueuedRequests())
            paths.push_back(request.cmd);
        return paths;
    }
    // The paths queued after the first `mark` requests.
    static std::vector<std::string> QueuedSince(size_t mark)
    {
        std::vector<std::string> paths = Queued();
        paths.erase(paths.begin(), paths.begin() + static_cast<std::ptrdiff_t>(std::min(mark, paths.size())));
        return paths;
    }
    static size_t QueueMark() { return QRXNetwork::Instance()->QueuedRequests().size(); }
    static size_t CountOf(const std::vector<std::string>& paths, const std::string& path)
    {
        return static_cast<size_t>(std::count(paths.begin(), paths.end(), path));
    }

    // Publishes an answer as the queue does after it arrived.
    static void Answer(const std::string& path, const std::string& text)
    {
        auto parsed = platform::Json::Parse(text);
        ASSERT_TRUE(parsed.value.IsValid()) << text;
        EventManager::TriggerEvent(path, path, parsed.value);
    }

    // The names of the live dialogs under the lobby, in drawing order.
    static std::vector<std::string> Dialogs(const UIMain& lobby)
    {
        std::vector<std::string> names;
        for (const auto& child : lobby.transform().children())
            if (!child->IsMarkedDestroyed() && child->name().rfind("Modal", 0) == 0)
                names.push_back(child->name());
        return names;
    }

    // Sets the device clock to noon of a local calendar day.
    static void SetLocalDay(int year, int month, int day)
    {
        std::tm local {};
        local.tm_year = year - 1900;
        local.tm_mon = month - 1;
        local.tm_mday = day;
        local.tm_hour = 12;
        local.tm_isdst = -1;
        const auto when = std::chrono::system_clock::from_time_t(std::mktime(&local));
        platform::Time::SetWallClock([when] { return when; });
    }

    tests::TempFolder mPrefsFolder;
};

} // namespace velmora::testing
