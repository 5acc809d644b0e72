#pragma once

#include "foundation/DataManager.h"
#include "foundation/EventManager.h"
#include "foundation/ModalInfo.h"
#include "foundation/PopupManager.h"
#include "foundation/PrefabLoader.h"
#include "platform/AndroidBridge.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Json.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Resources.h"
#include "platform/TempFolder.h"
#include "platform/Text.h"
#include "support/GameFixture.h"
#include "wallet/WalletPrefs.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

namespace velmora::testing {

// One wallet outcome as a listener on the bus saw it.
struct RaisedEvent {
    std::string name;
    std::string cmd;
    platform::Json payload;
};

// Subscribes to every wallet outcome and keeps what arrives, in order.
class WalletEventRecorder : public platform::Component {
public:
    static constexpr const char* kEvents[] = { "/scatter/setup", "/scatter/login", "/scatter/bid", "/scatter/buycp",
        "/scatter/stake", "/scatter/unstake", "/scatter/zero" };

    std::vector<RaisedEvent> raised;
    // Runs after an event is recorded (a sign-in listener calls Login from here).
    std::function<void(const RaisedEvent&)> then;

    void Awake() override
    {
        for (const char* name : kEvents)
            EventManager::StartListening(this, name,
                EventManager::Listener(this, "record", [this, name](const std::string& cmd, const platform::Json& json) {
                    raised.push_back({ name, cmd, json });
                    if (then)
                        then(raised.back());
                }));
    }
    void OnDestroy() override { EventManager::StopListening(this); }
};

// An empty engine with the game's resources, a popup root ("Screen") for the overlay and
// the info dialog, preferences in a file of the test's own, no bridge stand-ins yet, the
// store, a recorder of the wallet outcomes, and the log captured.
class WalletFixture : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        platform::AndroidBridge::Reset();
        platform::PlayerPrefs::SetFile(mPrefsFolder.Path() / "prefs.json");

        auto* canvas = platform::GameObject::Create("Canvas");
        canvas->AddComponent<platform::Canvas>();
        screen = platform::GameObject::Create("Screen", &canvas->transform());
        PopupManager::SetRootTransform(&screen->transform());
        store = DataManager::Instance();
        recorder = platform::GameObject::Create("Recorder")->AddComponent<WalletEventRecorder>();
        WalletPrefs::SetChangeListener([this](std::string_view key, bool deleted) {
            prefChanges.push_back(std::string(deleted ? "delete " : "set ") + std::string(key));
        });
        log = std::make_unique<platform::LogCapture>();
    }
    void TearDown() override
    {
        log.reset();
        WalletPrefs::SetChangeListener(nullptr);
        platform::AndroidBridge::Reset();
        GameFixture::TearDown();
    }

    // A fresh engine, store, preferences and stand-ins for the next case of a table.
    void Restart()
    {
        TearDown();
        SetUp();
    }

    // The saved sign-in, as a player who signed in before left it.
    static void SaveAccount(const std::string& wallet, const std::string& name, const std::string& publicKey)
    {
        platform::PlayerPrefs::SetString(WalletPrefs::kWallet, wallet);
        platform::PlayerPrefs::SetString(WalletPrefs::kAccountName, name);
        platform::PlayerPrefs::SetString(WalletPrefs::kPublicKey, publicKey);
    }
    static bool HasAnySavedKey()
    {
        return platform::PlayerPrefs::HasKey(WalletPrefs::kWallet) || platform::PlayerPrefs::HasKey(WalletPrefs::kAccountName)
            || platform::PlayerPrefs::HasKey(WalletPrefs::kPublicKey);
    }

    static platform::Json Parse(std::string_view text)
    {
        auto parsed = platform::Json::Parse(text);
        EXPECT_TRUE(parsed.Ok()) << parsed.error;
        return parsed.value;
    }

    static const std::vector<std::string> kSavedKeysWritten;
    static const std::vector<std::string> kSavedKeysDeleted;

    platform::GameObject* screen = nullptr;
    DataManager* store = nullptr;
    WalletEventRecorder* recorder = nullptr;
    std::vector<std::string> prefChanges;
    std::unique_ptr<platform::LogCapture> log;

private:
    tests::TempFolder mPrefsFolder;
};

inline const std::vector<std::string> WalletFixture::kSavedKeysWritten { "set vlm_wallet", "set vlm_account_name",
    "set vlm_public_key" };
inline const std::vector<std::string> WalletFixture::kSavedKeysDeleted { "delete vlm_account_name",
    "delete vlm_public_key", "delete vlm_wallet" };

} // namespace velmora::testing
