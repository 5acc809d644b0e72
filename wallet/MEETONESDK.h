#pragma once

#include "wallet/PluginBridge.h"

namespace velmora::MEETONE {

// The bridge to our plugin's MeetOne class; "init" gets the activity, and only when needSetup is true.
class MEETONESDK final : public PluginBridge {
public:
    // The Android class the calls go to.
    static constexpr const char* kAndroidClass = "com.quellin.velmoraapp.MeetOneSDK";
    // Takes the handle on the class and makes the "init" call that needSetup asks for.
    explicit MEETONESDK(bool needSetup)
        : PluginBridge(kAndroidClass, InitCall::ActivityWhenNeeded, needSetup)
    {
    }
};

} // namespace velmora::MEETONE
