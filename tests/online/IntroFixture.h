#pragma once

#include "foundation/PopupManager.h"
#include "foundation/PrefabLoader.h"
#include "platform/AndroidBridge.h"
#include "platform/Audio.h"
#include "platform/CommandLine.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/HttpClient.h"
#include "platform/Input.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/Screen.h"
#include "platform/TempFolder.h"
#include "platform/Template.h"
#include "support/GameFixture.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace velmora::testing {

// The start-up road as the game registers it, from the real scene files: "Splash" (0),
// "Intro" (1) and "CreateHero" (2); "Main" (3) is a stand-in holding one object "MainStandIn",
// so that reaching the lobby needs none of the lobby's requests. Preferences live in a file
// of the test's own, the language is English whatever the machine says, URLs the game opens
// are recorded instead of reaching a browser, and the log is captured.
class IntroFixture : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        platform::AndroidBridge::Reset();
        platform::HttpClient::Instance().CancelAll();
        platform::PlayerPrefs::SetFile(mPrefsFolder.Path() / "prefs.json");
        platform::Device::Overrides device;
        device.language = platform::SystemLanguage::English;
        device.region = "KR";
        platform::Device::SetOverrides(device);
        platform::Device::SetUrlOpener([this](const std::string& url) {
            openedUrls.push_back(url);
            return true;
        });
        platform::Template::InstallSceneLoader();
        platform::SceneManager::RegisterScene(0, "Splash");
        platform::SceneManager::RegisterScene(1, "Intro");
        platform::SceneManager::RegisterScene(2, "CreateHero");
        platform::SceneManager::RegisterScene(3, "Main",
            [](platform::Scene&) { platform::GameObject::Create("MainStandIn"); });
        log = std::make_unique<platform::LogCapture>();
    }

    void TearDown() override
    {
        log.reset();
        platform::HttpClient::Instance().CancelAll();
        platform::CommandLine::Set(std::vector<std::string> {});
        platform::Device::SetUrlOpener(nullptr);
        platform::Device::ClearOverrides();
        platform::AndroidBridge::Reset();
        GameFixture::TearDown();
    }

    static void UseServerList(const std::string& url)
    {
        platform::CommandLine::Set(std::vector<std::string> { "online_tests", "--server-list", url });
    }

    // A live object by name in the loaded scenes, active or not.
    static platform::GameObject* FindAnywhere(std::string_view name)
    {
        platform::GameObject* found = nullptr;
        platform::ForEachRootObject([&](platform::GameObject& root) {
            root.VisitTree(true, [&](const platform::GameObject& object) {
                if (object.name() == name)
                    found = const_cast<platform::GameObject*>(&object);
                return found == nullptr;
            });
            return found == nullptr;
        });
        return found;
    }

    std::vector<std::string> openedUrls;
    std::unique_ptr<platform::LogCapture> log;

private:
    tests::TempFolder mPrefsFolder;
};

} // namespace velmora::testing
