/*
 * Hands out reusable copies of prototype objects and takes them back instead of destroying them. A
 * prototype needs a factory first; Preload and Spawn then make copies through MakeCopy, which
 * records them by id, and Despawn parks a recorded copy under the holder. The idle lists decide
 * what Spawn can reuse, the id records what Despawn accepts. Copies destroyed elsewhere show up as
 * references that resolve to null.
 */
#include "platform/ObjectPool.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Template.h"

#include <algorithm>
#include <string>

namespace velmora::platform {

ObjectPool::ObjectPool(Transform* holder)
{
    if (holder) {
        mHolder = &holder->gameObject();
        return;
    }
    // An inactive holder keeps the parked copies from running anything.
    GameObject* made = GameObject::Create("ObjectPool");
    made->SetActive(false);
    mHolder = made;
    mOwnsHolder = true;
}

ObjectPool::~ObjectPool()
{
    // A holder made by the pool takes its parked children along. A borrowed holder must survive,
    // so there the idle copies are destroyed one by one. Spawned copies are in no idle list and
    // are not visited.
    if (mOwnsHolder) {
        Destroy(mHolder.Get()); // the idle copies go with it
        return;
    }
    for (auto& kind : mKinds)
        for (auto& idle : kind->idle)
            Destroy(idle.Get());
}

Transform* ObjectPool::Holder() const
{
    GameObject* holder = mHolder.Get();
    return holder ? &holder->transform() : nullptr;
}

// MakeCopy calls this before adding a record. The next full sweep waits until the table has
// doubled, which spreads its cost over many copies: with 100 live records left the threshold
// becomes 200, with 10 left it is the floor of 64.
void ObjectPool::ForgetDestroyed()
{
    if (mMembers.size() < mNextSweep)
        return;
    std::erase_if(mMembers, [](const auto& entry) {
        const uint64_t key = entry.first;
        return !Object::Resolve(ObjectId { static_cast<uint32_t>(key >> 32), static_cast<uint32_t>(key) });
    });
    mNextSweep = std::max<size_t>(64, 2 * mMembers.size());
}

ObjectPool::Kind* ObjectPool::FindKind(const GameObject* prototype) const
{
    if (!prototype)
        return nullptr;
    for (auto& kind : mKinds)
        if (kind->prototype == prototype->Id())
            return kind.get();
    return nullptr;
}

const ObjectPool::Member* ObjectPool::FindMember(const GameObject* object) const
{
    if (!object || object->IsMarkedDestroyed())
        return nullptr;
    const auto found = mMembers.find(Key(object->Id()));
    return found == mMembers.end() ? nullptr : &found->second;
}

void ObjectPool::SetFactory(const GameObject* prototype, Factory factory)
{
    if (!prototype || !factory) {
        Log::Error("[ObjectPool] SetFactory needs a prototype and a factory");
        return;
    }
    // Replacing the factory in place keeps the kind's address and idle list, so records pointing
    // at it stay valid and parked copies are still reused.
    if (Kind* kind = FindKind(prototype)) {
        kind->factory = std::move(factory);
        return;
    }
    mKinds.push_back(std::make_unique<Kind>(Kind { prototype->Id(), std::move(factory), {} }));
}

void ObjectPool::SetFactory(GameObject* prototype)
{
    if (!prototype) {
        Log::Error("[ObjectPool] SetFactory needs a prototype");
        return;
    }
    // Capturing a reference rather than the pointer lets a destroyed prototype show up as null,
    // which MakeCopy reports as a failed copy.
    SetFactory(prototype, [source = Ref<GameObject>(prototype)](Transform* parent) -> GameObject* {
        GameObject* original = source.Get();
        return original ? Instantiate(*original, parent) : nullptr;
    });
}

// The record starts as not spawned and the copy is in no idle list yet; the caller must finish the
// job, Preload by parking it and Spawn by marking it.
GameObject* ObjectPool::MakeCopy(Kind& kind, Transform* parent)
{
    GameObject* made = kind.factory(parent);
    if (!made) {
        Log::Error("[ObjectPool] the factory made no copy");
        return nullptr;
    }
    ForgetDestroyed();
    // A factory may have made the copy anywhere; the caller moves it into place.
    mMembers[Key(made->Id())] = Member { &kind, false };
    return made;
}

bool ObjectPool::Preload(const GameObject* prototype, int count)
{
    Kind* kind = FindKind(prototype);
    if (!kind) {
        Log::Error("[ObjectPool] Preload of a prototype without a factory");
        return false;
    }
    Transform* holder = Holder();
    if (!holder) {
        Log::Error("[ObjectPool] Preload after the pool's holder was destroyed");
        return false;
    }
    // With 3 live idle copies and a count of 5, two are made; a count of 3 or less makes none and
    // still succeeds. If the factory fails midway, the copies already parked stay.
    int idle = static_cast<int>(IdleCount(prototype));
    for (; idle < count; ++idle) {
        GameObject* made = MakeCopy(*kind, holder);
        if (!made)
            return false;
        made->SetActive(false);
        made->transform().SetParent(holder, false);
        kind->idle.emplace_back(made);
    }
    return true;
}

GameObject* ObjectPool::Spawn(const GameObject* prototype, Transform* parent)
{
    Kind* kind = FindKind(prototype);
    if (!kind) {
        Log::Error("[ObjectPool] Spawn of a prototype without a factory");
        return nullptr;
    }
    GameObject* object = nullptr;
    // A parked copy destroyed by someone else is passed over and forgotten.
    while (!object && !kind->idle.empty()) {
        object = kind->idle.back().Get();
        kind->idle.pop_back();
    }
    if (!object) {
        // Made under the holder (when there is one) so that it wakes only once in place.
        Transform* holder = Holder();
        object = MakeCopy(*kind, holder ? holder : parent);
        if (!object)
            return nullptr;
    }
    mMembers[Key(object->Id())].spawned = true;
    // A parked copy is inactive already, but a new one comes as the factory left it. Switching it
    // off before the move lets the activation below happen under the final parent.
    object->SetActive(false);
    object->transform().SetParent(parent, false);
    if (object->transform().parent() != parent) {
        // A detached copy (a factory that kept it out of every scene) cannot be moved into place.
        Log::Error("[ObjectPool] the copy " + object->name() + " could not be placed under its parent");
    }
    object->SetActive(true);
    return object;
}

bool ObjectPool::Despawn(GameObject* object)
{
    if (!object) {
        Log::Warning("[ObjectPool] Despawn of nothing");
        return false;
    }
    Member* member = const_cast<Member*>(FindMember(object));
    if (!member) {
        Log::Warning("[ObjectPool] refused to despawn " + object->name() + ": not one of this pool's copies");
        return false;
    }
    // Without this early return a second Despawn would list the copy twice, and two later spawns
    // would hand out the same object.
    if (!member->spawned)
        return true;
    Transform* holder = Holder();
    if (!holder) {
        Log::Error("[ObjectPool] cannot park " + object->name() + ": the pool's holder was destroyed");
        return false;
    }
    member->spawned = false;
    member->kind->idle.emplace_back(object);
    object->SetActive(false);
    object->transform().SetParent(holder, false);
    return true;
}

bool ObjectPool::Owns(const GameObject* object) const { return FindMember(object) != nullptr; }

bool ObjectPool::IsSpawned(const GameObject* object) const
{
    const Member* member = FindMember(object);
    return member && member->spawned;
}

size_t ObjectPool::IdleCount(const GameObject* prototype) const
{
    const Kind* kind = FindKind(prototype);
    if (!kind)
        return 0;
    // The list can still hold references to destroyed copies, which Spawn drops as it meets them,
    // so its plain size could be too high.
    return static_cast<size_t>(std::count_if(kind->idle.begin(), kind->idle.end(), [](const Ref<GameObject>& idle) { return static_cast<bool>(idle); }));
}

} // namespace velmora::platform
