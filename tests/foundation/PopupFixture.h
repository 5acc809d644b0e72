#pragma once

#include "foundation/DataManager.h"
#include "foundation/PopupManager.h"
#include "foundation/PrefabLoader.h"
#include "platform/Audio.h"
#include "platform/Canvas.h"
#include "platform/CanvasScaler.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Localization.h"
#include "platform/Resources.h"
#include "platform/Screen.h"
#include "support/EngineFixture.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace velmora::testing {

// The game's own resources, a portrait canvas holding one screen ("Screen") that is the
// popup root, and a clean loading overlay: what every dialog test starts from.
class PopupFixture : public EngineFixture {
protected:
    static std::filesystem::path GameResources()
    {
        if (const char* env = std::getenv("VELMORA_RESOURCES"); env && *env)
            return env;
        return std::filesystem::current_path() / "resources";
    }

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
        // A forced overlay of an earlier test leaves the class-wide flag set: one ordinary
        // close clears it, a forced one hides whatever is left.
        PopupManager::CloseLoading(false);
        PopupManager::CloseLoading(true);

        canvas = platform::GameObject::Create("Canvas");
        canvas->AddComponent<platform::Canvas>();
        canvas->AddComponent<platform::CanvasScaler>();
        screen = platform::GameObject::Create("Screen", &canvas->transform());
        screen->transform().SetAnchors({ 0, 0 }, { 1, 1 });
        screen->transform().SetSizeDelta({ 0, 0 });
        PopupManager::SetRootTransform(&screen->transform());
        popup = PopupManager::Instance();
        Frames(1);
    }
    void TearDown() override
    {
        PopupManager::CloseLoading(false);
        PopupManager::CloseLoading(true);
        platform::Input::Reset();
        EngineFixture::TearDown();
        PrefabLoader::ResetCache();
        std::error_code ec;
        if (!mPreviousRoot.empty() && std::filesystem::is_directory(mPreviousRoot, ec))
            platform::Resources::SetRoot(mPreviousRoot);
    }

    // The names of the canvas's live children in drawing order.
    std::vector<std::string> CanvasChildren() const
    {
        std::vector<std::string> names;
        for (const auto& child : canvas->transform().children())
            if (!child->IsMarkedDestroyed())
                names.push_back(child->name());
        return names;
    }

    // Presses the back key for `frames` frames: down in the first, held in the others.
    static void HoldBackKey(int frames)
    {
        platform::Input::QueueKeyDown(platform::KeyCode::Escape);
        Frames(frames);
        platform::Input::QueueKeyUp(platform::KeyCode::Escape);
        Frames(1);
    }

    platform::GameObject* canvas = nullptr;
    platform::GameObject* screen = nullptr;
    PopupManager* popup = nullptr;

private:
    std::filesystem::path mPreviousRoot;
};

} // namespace velmora::testing
