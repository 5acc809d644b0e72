#pragma once

#include "foundation/DataManager.h"
#include "foundation/EventManager.h"
#include "foundation/PopupFixture.h"
#include "foundation/PrefabLoader.h"
#include "foundation/ResourcesManager.h"
#include "foundation/ScriptManager.h"
#include "foundation/net/QRXNetwork.h"
#include "platform/Audio.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Json.h"
#include "platform/NullAudioDevice.h"
#include "platform/Resources.h"
#include "platform/Text.h"
#include "platform/TempFolder.h"
#include "platform/Template.h"
#include "platform/Transform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::testing {

// The item screens on the game's own templates, tables and terms, with the button sound
// audible: the resource root is a folder that links the game's resource folders and adds the
// click, and a recording audio device counts what is played. The store starts with a
// fighter's user record of its own and no inventory.
class ItemsFixture : public PopupFixture {
protected:
    void SetUp() override
    {
        PopupFixture::SetUp();
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(GameResources(), ec))
            if (entry.is_directory())
                std::filesystem::create_directory_symlink(entry.path(), mResources.Path() / entry.path().filename(), ec);
        mResources.Write("sounds/click_2.ogg", "ogg");
        ASSERT_TRUE(platform::Resources::SetRoot(mResources.Path()));
        platform::Resources::ClearCache();
        ResourcesManager::ResetCache();
        PrefabLoader::ResetCache();
        auto device = std::make_unique<platform::NullAudioDevice>();
        mDevice = device.get();
        platform::AudioDevice::Set(std::move(device));
        store = DataManager::Instance();
        store->UserInfo = Parse(R"({"_id":"me","crystal":100,"numInventory":5,
            "hero":{"classCode":100,"equippedGears":[],"equippedPets":[]}})");
        store->InventoryInfo = platform::Json();
        store->PetInventoryInfo = platform::Json();
        store->mItemSorting = Common::ITEM_SORTING::grade;
        store->Products = Parse(R"({"1":50})");
        QRXNetwork::Instance();
    }
    void TearDown() override
    {
        platform::AudioDevice::Set(nullptr);
        ResourcesManager::ResetCache();
        PopupFixture::TearDown();
    }

    static platform::Json Parse(std::string_view text)
    {
        auto parsed = platform::Json::Parse(text);
        EXPECT_TRUE(parsed.Ok()) << parsed.error << " in " << text;
        return parsed.value;
    }

    // A copy of a template under the screen, its root component T (null when it has none).
    template<class T>
    T* Make(std::string_view templateName)
    {
        auto prefab = PrefabLoader::GetPrefab(templateName);
        EXPECT_NE(prefab, nullptr) << templateName;
        return prefab ? prefab->InstantiateAs<T>(&screen->transform()) : nullptr;
    }

    // The button sounds played since the last call.
    int TakeButtonSounds()
    {
        int sounds = 0;
        for (const auto& entry : mDevice->Entries())
            sounds += entry.kind == platform::NullAudioDevice::Entry::Kind::Effect && entry.clipPath == "sounds/click_2" ? 1 : 0;
        mDevice->Clear();
        return sounds;
    }

    // The requests of a path waiting in the queue.
    static std::vector<platform::Json> Queued(std::string_view path)
    {
        std::vector<platform::Json> bodies;
        for (const auto& request : QRXNetwork::Instance()->QueuedRequests())
            if (request.cmd == path)
                bodies.push_back(request.param);
        return bodies;
    }
    // The paths waiting in the queue, in order.
    static std::vector<std::string> QueuedPaths()
    {
        std::vector<std::string> paths;
        for (const auto& request : QRXNetwork::Instance()->QueuedRequests())
            paths.push_back(request.cmd);
        return paths;
    }

    // Publishes an answer as the request queue does: the store's handler first.
    static void Answer(const std::string& path, const platform::Json& json) { EventManager::TriggerEvent(path, path, json); }

    // Whether the object is shown (itself and its parents).
    template<class T>
    static bool Shown(const platform::Ref<T>& ref)
    {
        if constexpr (std::is_same_v<T, platform::GameObject>)
            return ref && ref->activeInHierarchy();
        else
            return ref && ref->gameObject().activeInHierarchy();
    }

    // The game objects named `name` open under the screen's root now.
    int OpenDialogs(std::string_view name) const
    {
        int count = 0;
        for (const auto& child : canvas->transform().children())
            count += !child->IsMarkedDestroyed() && child->name() == name ? 1 : 0;
        return count;
    }

    DataManager* store = nullptr;
    platform::NullAudioDevice* mDevice = nullptr;

private:
    velmora::tests::TempFolder mResources;
};

} // namespace velmora::testing
