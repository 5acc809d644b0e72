#pragma once

#include "wallet/PluginBridge.h"

namespace velmora::MYKEY {

// The bridge to our plugin's MyKey class; "init" gets the activity, and only when needSetup is true.
class MYKEYSDK final : public PluginBridge {
public:
    // The Android class the calls go to.
    static constexpr const char* kAndroidClass = "com.quellin.velmoraapp.MyKeySDK";
    // Takes the handle on the class and makes the "init" call that needSetup asks for.
    explicit MYKEYSDK(bool needSetup)
        : PluginBridge(kAndroidClass, InitCall::ActivityWhenNeeded, needSetup)
    {
    }
};

} // namespace velmora::MYKEY
