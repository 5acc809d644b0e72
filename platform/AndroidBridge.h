#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace velmora::platform {

// The current Android activity, passed as the first argument of most static calls.
struct AndroidActivity {
    bool operator==(const AndroidActivity&) const = default;
};

// One argument of a static call on an Android class.
using BridgeArg = std::variant<AndroidActivity, bool, int32_t, int64_t, double, std::string>;
using BridgeArgs = std::vector<BridgeArg>;

// The phone's bridge to Android classes. On the desktop and in tests there is no Android:
// a stand-in registered under a class name receives the calls instead. Answers come back
// the way the phone sends them: as a message with a handler name and a text to a scene
// object found by name, queued and delivered in the next frame's message phase, on the
// main thread, never inside the call that caused them.
class AndroidBridge {
public:
    // Receives the static calls made on one Android class.
    using StandIn = std::function<void(std::string_view method, const BridgeArgs& args)>;
    static void RegisterClass(std::string className, StandIn standIn);
    static void UnregisterClass(std::string_view className);
    static bool HasClass(std::string_view className);

    // A static call on an Android class; false (with a log line) when the class is missing.
    static bool CallStatic(std::string_view className, std::string_view method, BridgeArgs args = {});
    static AndroidActivity CurrentActivity() { return {}; }

    // Queues a message for the scene object of that name (what the Android side sends).
    static void SendMessage(std::string objectName, std::string handler, std::string text);
    // The message phase: delivers what was queued before it began. A message to an object
    // that does not exist, or that has no such handler, is dropped with a log line.
    static void DeliverQueued();
    static size_t PendingMessages();
    // Drops every stand-in and queued message (tests).
    static void Reset();
};

} // namespace velmora::platform
