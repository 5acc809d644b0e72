#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

#include <string>
#include <string_view>
#include <type_traits>

namespace velmora {

// The two ways a manager component reaches its one instance. Each manager names itself
// once, for the scene object "_" + name:
//
//     class DataManager : public Singleton<DataManager> {
//     public:
//         static constexpr std::string_view kClassName = "DataManager";
//     protected:
//         void SetUp() override; // subscriptions, tables...
//     };
//
// The instance is held as a Ref, so a destroyed manager is no longer "recorded" and the
// next use makes a new one (after an engine reset in tests, for instance).

// Create on first use; a duplicate destroys its own scene object before any set-up.
// The creation hook (Awake) belongs to this base: a manager does its set-up in SetUp().
// A manager that must record itself only after its set-up declares
//     static constexpr bool kRecordAfterSetUp = true;
template<class T>
class Singleton : public platform::Component {
public:
    static constexpr bool kRecordAfterSetUp = false;

    // The one instance: the recorded one, else a new "_" + class name object kept across loads.
    static T* Instance()
    {
        if (T* recorded = sInstance.Get())
            return recorded;
        auto* object = platform::GameObject::Create("_" + std::string(T::kClassName));
        T* created = object->template AddComponent<T>();
        // A component that found a live instance in Awake has marked its object already.
        if (!created->IsMarkedDestroyed())
            sInstance = created;
        return sInstance.Get();
    }
    // Whether a live instance is recorded; never creates one.
    static bool HasInstance() { return sInstance.Get() != nullptr; }
    // The recorded instance or null; never creates one.
    static T* Existing() { return sInstance.Get(); }

protected:
    // Runs once, on the instance that survives, after it was marked to survive scene loads.
    virtual void SetUp() { }

    void Awake() final
    {
        static_assert(std::is_base_of_v<Singleton<T>, T>, "T must derive from Singleton<T>");
        T* self = static_cast<T*>(this);
        if (T* recorded = sInstance.Get(); recorded && recorded != self) {
            // Destroyed before any set-up, so subscriptions and loads happen once.
            platform::Destroy(&gameObject());
            return;
        }
        platform::DontDestroyOnLoad(&gameObject());
        if constexpr (!T::kRecordAfterSetUp)
            sInstance = self;
        SetUp();
        sInstance = self;
    }

private:
    static inline platform::Ref<T> sInstance;
};

// Find or create: the first component of the class in the loaded scenes is taken as it is;
// only when there is none a "_" + class name object is made and kept across loads. There is
// no duplicate test. When the recorded one goes (its scene unloaded), the next use looks again.
template<class T>
class FindOrCreateSingleton : public platform::Component {
public:
    // The one instance: the recorded one, else the first found in the scenes, else a new one.
    static T* Instance()
    {
        if (T* recorded = sInstance.Get())
            return recorded;
        if (T* found = platform::FindObjectOfType<T>()) {
            sInstance = found;
            return found;
        }
        auto* object = platform::GameObject::Create("_" + std::string(T::kClassName));
        T* created = object->template AddComponent<T>();
        sInstance = created;
        platform::DontDestroyOnLoad(object);
        // Called through the base, so a manager may keep its override protected.
        static_cast<FindOrCreateSingleton<T>*>(created)->OnMadeByAccessor();
        return created;
    }
    // Whether a live instance is recorded; never searches and never creates.
    static bool HasInstance() { return sInstance.Get() != nullptr; }
    // The recorded instance or null; never searches and never creates.
    static T* Existing() { return sInstance.Get(); }

protected:
    // Runs on a component the accessor had to make itself (not on one found in a scene),
    // after it was recorded: the sound manager adds its audio source here.
    virtual void OnMadeByAccessor() { }

private:
    static inline platform::Ref<T> sInstance;
};

} // namespace velmora
