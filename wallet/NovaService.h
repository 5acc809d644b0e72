#pragma once

#include "foundation/Singleton.h"
#include "wallet/NOVASDK.h"
#include "wallet/PluginWalletService.h"

#include <optional>
#include <string_view>

namespace velmora {

// The wallet service of the NOVA wallet (kind "nova"), through our plugin's bridge.
// A saved NOVA account still links with "init"(activity, false); the referrer is always emptied.
// Its scene object "_NovaService" is where the plugin sends its answers.
class NovaService final : public Singleton<NovaService>, public PluginWalletService {
public:
    static constexpr std::string_view kClassName = "NovaService";
    // The running service, made on first use on its own scene object.
    static NovaService* instance() { return Instance(); }
    // What sets this wallet apart from the other plugin wallets.
    static const PluginWalletProfile kProfile;

    // Made by Instance() on its own scene object.
    NovaService()
        : PluginWalletService(kProfile)
    {
    }

    // The bridge of the last Setup, or null before any.
    PluginBridge* Bridge() override { return novaSDK ? &*novaSDK : nullptr; }

protected:
    // Registers the plugin's answer handlers on the scene object.
    void SetUp() override { RegisterHandlers(*this); }
    // A new bridge in place of the old one.
    PluginBridge& MakeBridge(bool needSetup) override
    {
        novaSDK.reset(); // the old link goes before the new one says "init"
        return novaSDK.emplace(needSetup);
    }

private:
    std::optional<NOVA::NOVASDK> novaSDK;
};

} // namespace velmora
