#pragma once

#include "foundation/EventManager.h"
#include "platform/Json.h"

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace velmora {

// The bus subscriptions of one component, held as a member of it:
//
//     mSubscriptions.Listen("/auth/login", this, &UIIntro::OnLogin);
//     ...
//     mSubscriptions.Reset(); // or nothing: the member drops what is left with its component
//
// Listening to a name with a listener the set already holds does nothing, so a screen that
// subscribes again (a lobby page activated after every run without being deactivated) never
// runs a handler twice. The bus itself keeps its own rules; this only remembers what to undo.
class Subscriptions {
public:
    Subscriptions() = default;
    Subscriptions(const Subscriptions&) = delete;
    Subscriptions& operator=(const Subscriptions&) = delete;
    ~Subscriptions() { Reset(); }

    // Subscribes the listener to the name, unless the set holds an equal one for that name.
    void Listen(std::string_view name, EventManager::Listener listener);
    // Subscribes receiver->method under the name (the receiver is normally the owner).
    template<class R, class C>
        requires std::is_base_of_v<C, R> && std::is_base_of_v<platform::Component, R>
    void Listen(std::string_view name, R* receiver, void (C::*method)(const std::string&, const platform::Json&))
    {
        Listen(name, EventManager::Listener(receiver, method));
    }
    // Drops the set's subscriptions to the name only (also from a handler of that name).
    void Stop(std::string_view name);
    // Drops every subscription the set made; it can be used again afterwards.
    void Reset();
    // Whether the set holds a subscription to the name.
    bool IsListening(std::string_view name) const;
    // The subscriptions the set holds.
    size_t Count() const { return mEntries.size(); }

private:
    std::vector<std::pair<std::string, EventManager::Listener>> mEntries;
};

} // namespace velmora
