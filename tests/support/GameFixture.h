#pragma once

#include "foundation/ModalInfo.h"
#include "foundation/PopupManager.h"
#include "foundation/PrefabLoader.h"
#include "platform/Audio.h"
#include "platform/Canvas.h"
#include "platform/CanvasScaler.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Localization.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/Screen.h"
#include "platform/Text.h"
#include "support/EngineFixture.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace velmora::testing {

// The game's own resources (templates, scenes, tables) on a clean engine: a 1080 x 1920
// screen, the null audio device, no input, no loading overlay and empty template caches.
// The resource root of the test before is put back afterwards.
class GameFixture : public EngineFixture {
public:
    // The repository's resource folder (VELMORA_RESOURCES, or "resources" where the tests run).
    static std::filesystem::path GameResources()
    {
        if (const char* env = std::getenv("VELMORA_RESOURCES"); env && *env)
            return env;
        return std::filesystem::current_path() / "resources";
    }

protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        mPreviousRoot = platform::Resources::Root();
        ASSERT_TRUE(platform::Resources::SetRoot(GameResources()));
        PrefabLoader::ResetCache();
        platform::Localization::Reset();
        platform::Input::Reset();
        platform::AudioDevice::Set(nullptr);
        platform::Screen::SetSize(1080, 1920);
        CloseAnyLoading();
    }

    void TearDown() override
    {
        CloseAnyLoading();
        platform::Input::Reset();
        EngineFixture::TearDown();
        PrefabLoader::ResetCache();
        std::error_code ec;
        if (!mPreviousRoot.empty() && std::filesystem::is_directory(mPreviousRoot, ec))
            platform::Resources::SetRoot(mPreviousRoot);
    }

    // A forced overlay of an earlier test leaves the class-wide flag set: one ordinary close
    // clears it, a forced one hides whatever is left.
    static void CloseAnyLoading()
    {
        PopupManager::CloseLoading(false);
        PopupManager::CloseLoading(true);
    }

    // A canvas ("Canvas") holding one screen ("Screen") that fills it and is made the popup
    // root, where the dialogs of a test open. Returns the canvas and the screen.
    static std::pair<platform::GameObject*, platform::GameObject*> BuildPopupScreen()
    {
        platform::GameObject* canvas = platform::GameObject::Create("Canvas");
        canvas->AddComponent<platform::Canvas>();
        canvas->AddComponent<platform::CanvasScaler>();
        platform::GameObject* screen = platform::GameObject::Create("Screen", &canvas->transform());
        screen->transform().SetAnchors({ 0, 0 }, { 1, 1 });
        screen->transform().SetSizeDelta({ 0, 0 });
        PopupManager::SetRootTransform(&screen->transform());
        return { canvas, screen };
    }

    // Runs frames of `step` real seconds until the condition holds, giving the loopback
    // server's threads a moment between frames; the cap only stops a broken test.
    static bool PumpUntil(const std::function<bool()>& condition, double step = 1.0 / 60)
    {
        const auto cap = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > cap)
                return false;
            platform::Engine::Step(step);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // The name of the one loaded scene, or "" when none or several are loaded.
    static std::string LoadedScene()
    {
        const auto scenes = platform::SceneManager::LoadedScenes();
        return scenes.size() == 1 ? scenes.front()->name() : std::string();
    }

    // The texts of the info dialogs open now.
    static std::vector<std::string> InfoDialogTexts()
    {
        std::vector<std::string> texts;
        platform::ForEachRootObject([&texts](platform::GameObject& root) {
            for (auto* info : root.GetComponentsInChildren<ModalInfo>())
                if (!info->IsMarkedDestroyed())
                    if (auto* text = info->txtInfo.Get())
                        texts.push_back(text->text());
            return true;
        });
        return texts;
    }

private:
    std::filesystem::path mPreviousRoot;
};

} // namespace velmora::testing
