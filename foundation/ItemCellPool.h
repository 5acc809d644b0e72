#pragma once

#include "platform/Ref.h"

namespace velmora::platform {
class GameObject;
class ObjectPool;
}

namespace velmora {

// Where the screens below the lobby find the lobby's pool of item cells (the item grid, the
// reward dialogs, the battle's clear dialog), without knowing the lobby: the lobby publishes
// its pool here once it is filled and withdraws it when it goes.
//
// The pool lives under an owner object of the lobby's scene. Once that object is gone (the
// scene unloaded, even before the lobby's own OnDestroy has run) there is no pool: Pool()
// and Prototype() read null.
class ItemCellPool {
public:
    // Makes `pool`, which copies `prototype`, the published one for as long as `owner` lives.
    static void Publish(platform::ObjectPool* pool, platform::GameObject* prototype, platform::GameObject* owner);
    // Withdraws `pool` if it is the published one; another pool published since stays.
    static void Withdraw(const platform::ObjectPool* pool);
    // The published pool, or null when none is published or its owner is gone.
    static platform::ObjectPool* Pool();
    // The cell the published pool copies, or null with no pool.
    static platform::GameObject* Prototype();

private:
    static inline platform::ObjectPool* sPool = nullptr;
    static inline platform::Ref<platform::GameObject> sOwner;
    static inline platform::Ref<platform::GameObject> sPrototype;
};

} // namespace velmora
