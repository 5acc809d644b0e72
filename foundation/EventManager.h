#pragma once

#include "foundation/Singleton.h"
#include "platform/Json.h"
#include "platform/Object.h"
#include "platform/Ref.h"

#include <array>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace velmora {

// The event bus: server answers (under their request path) and a few client-side happenings
// are published by name to the listeners subscribed to that name. Publishing is synchronous
// and calls the listeners in subscription order.
//
// A listener is bound to a receiver (the component whose operation it calls) and to an
// operation identity; two listeners are equal when both match, whatever callback objects
// they hold. That is what lets a screen unsubscribe with a freshly made listener.
//
//     EventManager::StartListening(this, "/auth/login", EventManager::Listener(this, &UIIntro::OnLogin));
//     ...
//     EventManager::StopListening(this); // in OnDeactivate / OnDestroy
//
// Client-side names: "/start/network" (empty command, no object), "/ui/refresh/crystal"
// (no object), the "/task/<id>/..." paths and the "/scatter/..." wallet outcomes.
class EventManager : public Singleton<EventManager> {
public:
    static constexpr std::string_view kClassName = "EventManager";

    // Signature of every listener: the command text and the answer (an empty handle when absent).
    using Callback = std::function<void(const std::string& cmd, const platform::Json& json)>;

    // Which operation of its receiver a listener calls: a member-function pointer, or an
    // explicit name for callbacks that are not member functions.
    class OperationId {
    public:
        OperationId() = default;
        // Identity of a member function (virtual or not) of class C.
        template<class C, class M>
        static OperationId Of(M C::*method)
        {
            static_assert(std::is_member_function_pointer_v<M C::*>);
            static_assert(sizeof(method) <= kMaxBytes, "member-function pointer larger than expected");
            OperationId id;
            id.mType = &typeid(C);
            std::memcpy(id.mBytes.data(), &method, sizeof(method));
            return id;
        }
        // Identity given by a name (for lambdas and other callbacks).
        static OperationId Named(std::string_view name)
        {
            OperationId id;
            id.mName = std::string(name);
            return id;
        }
        bool operator==(const OperationId& other) const;

    private:
        static constexpr size_t kMaxBytes = 2 * sizeof(void*);
        const std::type_info* mType = nullptr; // null for named identities
        std::array<unsigned char, kMaxBytes> mBytes {};
        std::string mName;
    };

    // A callback bound to a receiver and an operation.
    class Listener {
    public:
        Listener() = default;
        // Calls receiver->method(cmd, json). Receiver of class R, method of R or of a base of it.
        template<class R, class C>
        Listener(R* receiver, void (C::*method)(const std::string&, const platform::Json&))
            requires std::is_base_of_v<C, R> && std::is_base_of_v<platform::Component, R>
            : mReceiver(static_cast<platform::Component*>(receiver))
            , mOperation(OperationId::Of(method))
            , mCallback([receiver, method](const std::string& cmd, const platform::Json& json) { (receiver->*method)(cmd, json); })
        {
        }
        // Any callback on behalf of a receiver; equality goes by receiver and the given name.
        Listener(platform::Component* receiver, std::string_view operationName, Callback callback)
            : mReceiver(receiver)
            , mOperation(OperationId::Named(operationName))
            , mCallback(std::move(callback))
        {
        }
        // A callback without a receiver (never skipped); equality goes by the name alone.
        Listener(std::string_view operationName, Callback callback)
            : mOperation(OperationId::Named(operationName))
            , mCallback(std::move(callback))
        {
        }

        // Same receiver and same operation.
        bool operator==(const Listener& other) const;
        // Whether it was bound to a receiver at all (a free listener is always called).
        bool HasReceiver() const { return mReceiver.Id().index != 0; }
        // The receiver, or null when it is gone (or for a free listener).
        platform::Component* Receiver() const { return mReceiver.Get(); }
        const Callback& GetCallback() const { return mCallback; }

    private:
        // Its id stays readable after the receiver is gone, so equality still holds then.
        platform::Ref<platform::Component> mReceiver;
        OperationId mOperation;
        Callback mCallback;
    };

    // The listeners of one name, in subscription order; the same listener may stand several times.
    class NetworkEvent {
    public:
        struct Entry {
            Listener listener;
            platform::ObjectId owner; // the owner it was subscribed under; index 0 for none
        };
        using List = std::vector<Entry>;

        // The list as it is now; a raise keeps this snapshot while later changes make a new list.
        std::shared_ptr<const List> Snapshot() const { return mList; }
        void Add(Entry entry);
        // Removes every entry equal to the listener; the number removed.
        size_t RemoveAll(const Listener& listener);
        size_t Count() const { return mList->size(); }

    private:
        List& Writable();
        std::shared_ptr<List> mList = std::make_shared<List>();
    };

    // One finished game-server request, handed from the HTTP completion to the per-frame dispatch.
    struct ProcessToken {
        std::string cmd;    // the request path, and the name the answer is published under
        bool result = false; // whether the answer's "result" is the JSON true; false when it has none
        platform::Json json; // the parsed answer

        // A token for an answer, its flag read from the answer's "result".
        static ProcessToken FromAnswer(std::string cmd, platform::Json json);
    };

    // Appends the listener to the name's event (made when the name is new); records no owner.
    static void StartListening(std::string_view name, Listener listener);
    // As above, and records the listener under the owner and name unless the owner already
    // has a record for that name (the listener is then appended but not recorded).
    static void StartListening(platform::Component* owner, std::string_view name, Listener listener);
    // Removes every entry of the name equal to the listener; nothing when there is none.
    static void StopListening(std::string_view name, const Listener& listener);
    // Removes what the owner recorded (every equal entry of each recorded name) and forgets
    // the owner. Safe from the owner's OnDisable and OnDestroy.
    static void StopListening(platform::Component* owner);
    // Calls the name's listeners as they stood when the raise began, with (cmd, json). A
    // listener whose receiver or owner is destroyed is skipped. Nothing for an unknown name.
    static void TriggerEvent(std::string_view name, const std::string& cmd, const platform::Json& json = {});

    // Inspection for the store and tests: listeners under a name now (0 for an unknown name),
    // whether the name has an event entry, and whether the owner has records.
    static size_t ListenerCount(std::string_view name);
    static bool HasEvent(std::string_view name);
    static bool HasOwnerRecord(const platform::Component* owner);
    // The same by id, for an owner that may already be freed.
    static bool HasOwnerRecord(platform::ObjectId owner);

protected:
    void SetUp() override;

private:
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view> {}(text); }
    };
    struct ObjectIdLess {
        bool operator()(platform::ObjectId a, platform::ObjectId b) const
        {
            return a.index != b.index ? a.index < b.index : a.generation < b.generation;
        }
    };

    NetworkEvent* FindEvent(std::string_view name);

    // Name -> its event. An entry, once made, is never removed.
    std::unordered_map<std::string, NetworkEvent, NameHash, std::equal_to<>> eventDictionary;
    // Owner -> (name -> the first listener the owner subscribed under that name). Owners are
    // keyed by id, so a freed owner's address reused by a new object never matches.
    std::map<platform::ObjectId, std::map<std::string, Listener, std::less<>>, ObjectIdLess> eventDictionary2;
};

} // namespace velmora
