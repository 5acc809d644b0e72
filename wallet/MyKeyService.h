#pragma once

#include "foundation/Singleton.h"
#include "wallet/MYKEYSDK.h"
#include "wallet/PluginWalletService.h"

#include <optional>
#include <string_view>

namespace velmora {

// The wallet service of the MyKey wallet (kind "mykey"), through our plugin's bridge.
// Every Setup authorises anew: a saved account is never used.
// Its scene object "_MyKeyService" is where the plugin sends its answers.
class MyKeyService final : public Singleton<MyKeyService>, public PluginWalletService {
public:
    static constexpr std::string_view kClassName = "MyKeyService";
    // The running service, made on first use on its own scene object.
    static MyKeyService* instance() { return Instance(); }
    // What sets this wallet apart from the other plugin wallets.
    static const PluginWalletProfile kProfile;

    // Made by Instance() on its own scene object.
    MyKeyService()
        : PluginWalletService(kProfile)
    {
    }

    // The bridge of the last Setup, or null before any.
    PluginBridge* Bridge() override { return myKeySDK ? &*myKeySDK : nullptr; }

protected:
    // Registers the plugin's answer handlers on the scene object.
    void SetUp() override { RegisterHandlers(*this); }
    // A new bridge in place of the old one.
    PluginBridge& MakeBridge(bool needSetup) override
    {
        myKeySDK.reset(); // the old link goes before the new one says "init"
        return myKeySDK.emplace(needSetup);
    }

private:
    std::optional<MYKEY::MYKEYSDK> myKeySDK;
};

} // namespace velmora
