#pragma once

#include "platform/Object.h"
#include "platform/Ref.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velmora::platform {

class Binder;
class GameObject;
class Sequence;
class SequenceHandle;
class Transform;

// Base of every behaviour attached to a scene object.
//
// Lifecycle, in this order (tested in ComponentTest):
//   Awake      once, when the component is added to an object that is active in the hierarchy,
//              or at the object's first activation; for a copied template, after every object
//              of the copy exists and its references are bound.
//   OnEnable   each time the component becomes enabled while its object is active in the
//              hierarchy (right after Awake the first time).
//   Start      once, before the first Update, in the first frame the component is active
//              and enabled (in the frame's update phase, not inside AddComponent).
//   Update     every frame while active and enabled (only for classes that override it).
//   OnDisable  when it stops being active and enabled (deactivation, disabling, destruction).
//   OnDestroy  once, when the object or component is freed at the end of the frame in which
//              Destroy was called; children are freed last to first, then the parent.
// Destroy marks at once: from then on Refs read empty, no Update, listener or message
// reaches the component, and its timed sequences end at their next suspension.
// Deactivating the object also ends the component's timed sequences.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *mGameObject; }
    Transform& transform() const;

    bool enabled() const { return mEnabled; }
    void SetEnabled(bool enabled);
    // Enabled and its object active in the hierarchy, and not marked destroyed.
    bool isActiveAndEnabled() const;

    // Runs the sequence at once up to its first wait; it then resumes in the frame's
    // sequence phase. It ends with this component (destruction or deactivation).
    SequenceHandle StartSequence(Sequence sequence);
    void StopAllSequences();

    // Registers a handler for messages sent to this object by name (the Android bridge's
    // answers arrive this way). A second registration of a name replaces the first.
    void OnMessage(std::string handler, std::function<void(const std::string&)> callback);
    // Calls the handler registered under the name; false when there is none.
    bool ReceiveMessage(std::string_view handler, const std::string& text);

    // Template fields: a component names its references and values once; instantiation
    // fills them and copying writes them out.
    virtual void Bind(Binder&) { }

    // Name of the type as the template registry knows it (empty for unregistered types).
    virtual std::string_view TypeName() const { return {}; }

protected:
    virtual void Awake() { }
    virtual void OnEnable() { }
    virtual void Start() { }
    // Classes that do per-frame work override it; the engine stops calling the base one.
    virtual void Update();
    virtual void OnDisable() { }
    virtual void OnDestroy() { }

private:
    friend class GameObject;
    friend class Engine;
    friend class Lifecycle;

    GameObject* mGameObject = nullptr;
    bool mEnabled = true;
    bool mAwoken = false;
    bool mStarted = false;
    bool mEnabledCalled = false; // OnEnable ran and OnDisable has not run since
    bool mWantsUpdate = false;
    size_t mUpdateSlot = static_cast<size_t>(-1);
    std::vector<std::pair<std::string, std::function<void(const std::string&)>>> mMessageHandlers;
};

} // namespace velmora::platform
