#include "platform/AndroidBridge.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

#include <map>

namespace velmora::platform {

namespace {

struct Message {
    std::string objectName;
    std::string handler;
    std::string text;
};

struct BridgeState {
    // The transparent std::less<> lets find take a string_view without building a std::string.
    std::map<std::string, AndroidBridge::StandIn, std::less<>> classes;
    std::vector<Message> queue;
    // Zero until AddHook has returned a value. Reset leaves it alone, so clearing the bridge does
    // not hook delivery a second time.
    int hook = 0;
};

BridgeState& State()
{
    static BridgeState state;
    if (!state.hook)
        state.hook = Engine::AddHook(FramePhase::Messages, [] { AndroidBridge::DeliverQueued(); });
    return state;
}

} // namespace

void AndroidBridge::RegisterClass(std::string className, StandIn standIn)
{
    State().classes[std::move(className)] = std::move(standIn);
}

void AndroidBridge::UnregisterClass(std::string_view className)
{
    auto& classes = State().classes;
    if (auto it = classes.find(className); it != classes.end())
        classes.erase(it);
}

bool AndroidBridge::HasClass(std::string_view className)
{
    return State().classes.find(className) != State().classes.end();
}

bool AndroidBridge::CallStatic(std::string_view className, std::string_view method, BridgeArgs args)
{
    auto& classes = State().classes;
    auto it = classes.find(className);
    // An entry holding an empty function counts as missing too, since calling it would throw.
    if (it == classes.end() || !it->second) {
        Log::Warning("[AndroidBridge] no Android class " + std::string(className) + " for " + std::string(method));
        return false;
    }
    auto standIn = it->second; // the stand-in may register or drop classes while it runs
    standIn(method, args);
    return true;
}

void AndroidBridge::SendMessage(std::string objectName, std::string handler, std::string text)
{
    State().queue.push_back({ std::move(objectName), std::move(handler), std::move(text) });
}

void AndroidBridge::DeliverQueued()
{
    std::vector<Message> due;
    // Swapping first means a handler that calls SendMessage fills the new queue, not the list
    // being walked; its message waits for the next delivery.
    due.swap(State().queue);
    for (auto& message : due) {
        // The texts are wallet answers and may hold signatures: never logged here.
        GameObject* target = GameObject::Find(message.objectName);
        if (!target) {
            Log::Warning("[AndroidBridge] message " + message.handler + " dropped: no object " + message.objectName);
            continue;
        }
        if (!target->SendMessage(message.handler, message.text))
            Log::Warning("[AndroidBridge] message " + message.handler + " dropped: " + message.objectName + " has no such handler");
    }
}

size_t AndroidBridge::PendingMessages() { return State().queue.size(); }

void AndroidBridge::Reset()
{
    auto& state = State();
    state.classes.clear();
    state.queue.clear();
}

} // namespace velmora::platform
