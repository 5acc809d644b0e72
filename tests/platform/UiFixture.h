#pragma once

#include "platform/Canvas.h"
#include "platform/CanvasScaler.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Screen.h"
#include "support/EngineFixture.h"

#include <string>

namespace velmora::testing {

// A reference-size screen with one scaled canvas; Box makes rectangles on it.
class UiFixture : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        platform::Screen::SetSize(1080, 1920);
        mCanvasObject = platform::GameObject::Create("Canvas");
        mCanvas = mCanvasObject->AddComponent<platform::Canvas>();
        mCanvasObject->AddComponent<platform::CanvasScaler>();
    }
    void TearDown() override
    {
        platform::Screen::SetSize(1080, 1920);
        EngineFixture::TearDown();
    }

    // A rectangle centred at pos (from the parent's centre) with an Image unless told not to.
    static platform::GameObject* Box(const std::string& name, platform::GameObject* parent, platform::Vec2 pos,
        platform::Vec2 size, bool image = true)
    {
        platform::GameObject* object = platform::GameObject::Create(name, &parent->transform());
        object->transform().SetAnchoredPosition(pos);
        object->transform().SetSizeDelta(size);
        if (image)
            object->AddComponent<platform::Image>();
        return object;
    }

    platform::GameObject* mCanvasObject = nullptr;
    platform::Canvas* mCanvas = nullptr;
};

} // namespace velmora::testing
