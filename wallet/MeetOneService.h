#pragma once

#include "foundation/Singleton.h"
#include "wallet/MEETONESDK.h"
#include "wallet/PluginWalletService.h"

#include <optional>
#include <string_view>

namespace velmora {

// The wallet service of the MeetOne wallet (kind "meetone"), through our plugin's bridge.
// A saved MeetOne account skips the plugin's "init"; its answers carry a "code" that must be 0.
// Its scene object "_MeetOneService" is where the plugin sends its answers.
class MeetOneService final : public Singleton<MeetOneService>, public PluginWalletService {
public:
    static constexpr std::string_view kClassName = "MeetOneService";
    // The running service, made on first use on its own scene object.
    static MeetOneService* instance() { return Instance(); }
    // What sets this wallet apart from the other plugin wallets.
    static const PluginWalletProfile kProfile;

    // Made by Instance() on its own scene object.
    MeetOneService()
        : PluginWalletService(kProfile)
    {
    }

    // The bridge of the last Setup, or null before any.
    PluginBridge* Bridge() override { return meetOneSDK ? &*meetOneSDK : nullptr; }

protected:
    // Registers the plugin's answer handlers on the scene object.
    void SetUp() override { RegisterHandlers(*this); }
    // A new bridge in place of the old one.
    PluginBridge& MakeBridge(bool needSetup) override
    {
        meetOneSDK.reset(); // the old link goes before the new one says "init"
        return meetOneSDK.emplace(needSetup);
    }

private:
    std::optional<MEETONE::MEETONESDK> meetOneSDK;
};

} // namespace velmora
