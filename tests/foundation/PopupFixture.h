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
#include "support/GameFixture.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <tuple>
#include <vector>

namespace velmora::testing {

// The game's own resources, a portrait canvas holding one screen ("Screen") that is the
// popup root, and a clean loading overlay: what every dialog test starts from.
class PopupFixture : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        std::tie(canvas, screen) = BuildPopupScreen();
        popup = PopupManager::Instance();
        Frames(1);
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
};

} // namespace velmora::testing
