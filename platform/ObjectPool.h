#pragma once

#include "platform/Ref.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace velmora::platform {

class GameObject;
class Transform;

// Reusable copies of prototype objects (damage numbers, list rows): spawning hands out an
// idle copy when there is one and makes a new one otherwise; despawning deactivates a copy
// and parks it under the pool's holder for the next spawn. The pool knows its own copies and
// refuses to park anything else. A copy destroyed by anyone is forgotten and never handed out.
class ObjectPool {
public:
    // Makes one copy of a prototype under the given parent (the pool then moves and activates it).
    using Factory = std::function<GameObject*(Transform* parent)>;

    // Parks idle copies under the holder; without one the pool makes an inactive top-level
    // holder object in the active scene (and destroys it with the pool). The idle copies go
    // with the holder: a pool that outlives a scene needs a holder that does too.
    explicit ObjectPool(Transform* holder = nullptr);
    ~ObjectPool();
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    // Names the factory that copies a prototype; a second call replaces it for later copies.
    void SetFactory(const GameObject* prototype, Factory factory);
    // Copies the live prototype itself (Instantiate of an object: its components' types must
    // be registered). A destroyed prototype makes no more copies.
    void SetFactory(GameObject* prototype);
    // Makes copies until `count` idle ones of the prototype wait (none beyond that).
    // False (logged) when the prototype has no factory or the factory made nothing.
    bool Preload(const GameObject* prototype, int count);
    // An active copy of the prototype under parent (null: the top level of the active scene),
    // placed in the parent's local space and last among its siblings. Null (logged) when the
    // prototype has no factory or the factory made nothing.
    GameObject* Spawn(const GameObject* prototype, Transform* parent);
    // Deactivates one of the pool's copies and parks it under the holder. A foreign or
    // destroyed object is refused (logged) and left alone; an idle copy stays as it is.
    bool Despawn(GameObject* object);

    // The object is a live copy made by this pool (spawned or idle).
    bool Owns(const GameObject* object) const;
    // The object is a live copy of this pool that is handed out now.
    bool IsSpawned(const GameObject* object) const;
    // Live idle copies of the prototype.
    size_t IdleCount(const GameObject* prototype) const;
    // The transform idle copies are parked under (null once the holder was destroyed).
    Transform* Holder() const;

private:
    struct Kind {
        ObjectId prototype;
        Factory factory;
        std::vector<Ref<GameObject>> idle; // parked copies; the last one parked goes out first
    };
    struct Member {
        Kind* kind = nullptr;
        bool spawned = false;
    };
    static uint64_t Key(ObjectId id) { return (static_cast<uint64_t>(id.index) << 32) | id.generation; }

    Kind* FindKind(const GameObject* prototype) const;
    // The record of a live copy of this pool; null for anything else.
    const Member* FindMember(const GameObject* object) const;
    GameObject* MakeCopy(Kind& kind, Transform* parent);
    // Drops the records of copies destroyed by someone else, once they have piled up.
    void ForgetDestroyed();

    Ref<GameObject> mHolder;
    bool mOwnsHolder = false;
    std::vector<std::unique_ptr<Kind>> mKinds; // boxed: a factory may name more prototypes
    // Every copy made, by id: a look-up by object costs the same for a pool of any size.
    std::unordered_map<uint64_t, Member> mMembers;
    size_t mNextSweep = 64;
};

} // namespace velmora::platform
