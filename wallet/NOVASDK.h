#pragma once

#include "wallet/PluginBridge.h"

namespace velmora::NOVA {

// The bridge to our plugin's NOVA class; "init" gets the activity and needSetup, always.
class NOVASDK final : public PluginBridge {
public:
    // The Android class the calls go to.
    static constexpr const char* kAndroidClass = "com.quellin.velmoraapp.NovaSDK";
    // Takes the handle on the class and makes the "init" call that needSetup asks for.
    explicit NOVASDK(bool needSetup)
        : PluginBridge(kAndroidClass, InitCall::ActivityAndFlag, needSetup)
    {
    }
};

} // namespace velmora::NOVA
