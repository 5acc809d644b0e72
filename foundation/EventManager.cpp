/*
 * Keeps listener lists by name and calls them synchronously when an event is raised. A second map
 * remembers what each owner subscribed, so that one call can remove it. Subscribing goes through
 * Instance(), while removal, raising and inspection use Existing() and do nothing, or report
 * nothing, without a bus. Lists are copied on write, which lets listeners change subscriptions
 * during a raise.
 */
#include "foundation/EventManager.h"

#include "foundation/JsonFlag.h"

#include <algorithm>

namespace velmora {

using platform::Component;
using platform::Json;
using platform::Object;
using platform::ObjectId;

bool EventManager::OperationId::operator==(const OperationId& other) const
{
    // A named identity never equals a member function. Member functions compare by class and by
    // pointer bytes; the array starts zeroed, so bytes a shorter pointer leaves unused match.
    if ((mType == nullptr) != (other.mType == nullptr))
        return false;
    if (mType == nullptr)
        return mName == other.mName;
    return *mType == *other.mType && mBytes == other.mBytes;
}

bool EventManager::Listener::operator==(const Listener& other) const
{
    // Free listeners all carry the same empty id, so the operation name alone decides between
    // them.
    return mReceiver.Id() == other.mReceiver.Id() && mOperation == other.mOperation;
}

EventManager::NetworkEvent::List& EventManager::NetworkEvent::Writable()
{
    // A raise in progress holds the current list; it must keep seeing exactly that one.
    if (mList.use_count() > 1)
        mList = std::make_shared<List>(*mList);
    return *mList;
}

void EventManager::NetworkEvent::Add(Entry entry)
{
    Writable().push_back(std::move(entry));
}

size_t EventManager::NetworkEvent::RemoveAll(const Listener& listener)
{
    auto equal = [&](const Entry& entry) { return entry.listener == listener; };
    if (std::none_of(mList->begin(), mList->end(), equal))
        return 0; // no copy for a miss, even during a raise
    return std::erase_if(Writable(), equal);
}

EventManager::ProcessToken EventManager::ProcessToken::FromAnswer(std::string cmd, Json json)
{
    ProcessToken token;
    token.cmd = std::move(cmd);
    // Must be read before json is moved from on the next line.
    token.result = AnswerSucceeded(json);
    token.json = std::move(json);
    return token;
}

void EventManager::SetUp()
{
    eventDictionary.clear();
    eventDictionary2.clear();
}

EventManager::NetworkEvent* EventManager::FindEvent(std::string_view name)
{
    // An unknown name yields null and is not added to the map.
    auto found = eventDictionary.find(name);
    return found == eventDictionary.end() ? nullptr : &found->second;
}

void EventManager::StartListening(std::string_view name, Listener listener)
{
    EventManager* bus = Instance();
    auto [slot, made] = bus->eventDictionary.try_emplace(std::string(name));
    // The empty id means no owner, so TriggerEvent skips the owner test for this entry.
    slot->second.Add({ std::move(listener), ObjectId {} });
}

void EventManager::StartListening(Component* owner, std::string_view name, Listener listener)
{
    if (!owner) {
        StartListening(name, std::move(listener));
        return;
    }
    EventManager* bus = Instance();
    auto& records = bus->eventDictionary2[owner->Id()];
    // Copies the listener, which is still needed for the event below. If an owner subscribes A and
    // then B under one name, only A is recorded: StopListening(owner) removes A, and B stays until
    // it is stopped by name.
    if (records.find(name) == records.end())
        records.emplace(std::string(name), listener);
    auto [slot, made] = bus->eventDictionary.try_emplace(std::string(name));
    slot->second.Add({ std::move(listener), owner->Id() });
}

void EventManager::StopListening(std::string_view name, const Listener& listener)
{
    EventManager* bus = Existing();
    if (!bus)
        return;
    if (NetworkEvent* event = bus->FindEvent(name))
        event->RemoveAll(listener);
}

void EventManager::StopListening(Component* owner)
{
    EventManager* bus = Existing();
    if (!bus || !owner)
        return;
    auto found = bus->eventDictionary2.find(owner->Id());
    if (found == bus->eventDictionary2.end())
        return;
    // Taken out first: nothing below may reach the record while it is being walked.
    auto records = std::move(found->second);
    bus->eventDictionary2.erase(found);
    for (const auto& [name, listener] : records)
        if (NetworkEvent* event = bus->FindEvent(name))
            event->RemoveAll(listener);
}

void EventManager::TriggerEvent(std::string_view name, const std::string& cmd, const Json& json)
{
    EventManager* bus = Existing();
    if (!bus)
        return;
    NetworkEvent* event = bus->FindEvent(name);
    if (!event)
        return;
    // The snapshot keeps the list alive and unchanged whatever the listeners subscribe,
    // remove or raise: changes made meanwhile go to a new list, seen from the next raise.
    const std::shared_ptr<const NetworkEvent::List> listeners = event->Snapshot();
    for (const NetworkEvent::Entry& entry : *listeners) {
        const Listener& listener = entry.listener;
        // Tested right before each call, so a receiver destroyed by an earlier listener of this
        // raise is skipped. A listener merely unsubscribed meanwhile is still called, being in the
        // snapshot.
        if (listener.HasReceiver() && !listener.Receiver())
            continue;
        if (entry.owner.index != 0 && !Object::Resolve(entry.owner))
            continue;
        // Calling an empty std::function would throw.
        if (const Callback& callback = listener.GetCallback())
            callback(cmd, json);
    }
}

size_t EventManager::ListenerCount(std::string_view name)
{
    EventManager* bus = Existing();
    NetworkEvent* event = bus ? bus->FindEvent(name) : nullptr;
    // Counts entries, so a listener added twice counts twice, and entries whose receiver is gone
    // count until removed.
    return event ? event->Count() : 0;
}

bool EventManager::HasEvent(std::string_view name)
{
    EventManager* bus = Existing();
    // Stays true after the last listener is removed, since the entry remains with an empty list.
    return bus && bus->FindEvent(name) != nullptr;
}

bool EventManager::HasOwnerRecord(const Component* owner)
{
    return owner && HasOwnerRecord(owner->Id());
}

bool EventManager::HasOwnerRecord(ObjectId owner)
{
    // Takes only the id, so the owner itself is not touched.
    EventManager* bus = Existing();
    return bus && bus->eventDictionary2.count(owner) != 0;
}

} // namespace velmora
