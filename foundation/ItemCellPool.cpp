/*
 * Keeps a single published pool in static fields and hands it out only while its owner lives.
 */
#include "foundation/ItemCellPool.h"

#include "platform/GameObject.h"

namespace velmora {

void ItemCellPool::Publish(platform::ObjectPool* pool, platform::GameObject* prototype, platform::GameObject* owner)
{
    sPool = pool;
    sPrototype = prototype;
    sOwner = owner;
}

void ItemCellPool::Withdraw(const platform::ObjectPool* pool)
{
    if (pool != sPool)
        return;
    sPool = nullptr;
    sPrototype.Reset();
    sOwner.Reset();
}

platform::ObjectPool* ItemCellPool::Pool()
{
    // sPool is a plain pointer that does not notice destruction; the Ref to the owner does, so it
    // decides.
    return sOwner ? sPool : nullptr;
}

platform::GameObject* ItemCellPool::Prototype()
{
    return Pool() ? sPrototype.Get() : nullptr;
}

} // namespace velmora
