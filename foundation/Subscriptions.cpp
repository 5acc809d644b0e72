#include "foundation/Subscriptions.h"

#include <algorithm>

namespace velmora {

void Subscriptions::Listen(std::string_view name, EventManager::Listener listener)
{
    const bool held = std::any_of(mEntries.begin(), mEntries.end(),
        [&](const auto& entry) { return entry.first == name && entry.second == listener; });
    if (held)
        return;
    EventManager::StartListening(name, listener);
    mEntries.emplace_back(std::string(name), std::move(listener));
}

void Subscriptions::Stop(std::string_view name)
{
    std::erase_if(mEntries, [&](const auto& entry) {
        if (entry.first != name)
            return false;
        EventManager::StopListening(entry.first, entry.second);
        return true;
    });
}

void Subscriptions::Reset()
{
    // StopListening never makes a bus, so a set destroyed while the engine is torn down
    // (the bus already gone) only forgets its entries.
    for (const auto& [name, listener] : mEntries)
        EventManager::StopListening(name, listener);
    mEntries.clear();
}

bool Subscriptions::IsListening(std::string_view name) const
{
    return std::any_of(mEntries.begin(), mEntries.end(), [&](const auto& entry) { return entry.first == name; });
}

} // namespace velmora
