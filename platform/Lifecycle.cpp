/*
 * Takes components through Awake, OnEnable, Start, Update, OnDisable and OnDestroy, and destroys
 * objects in two steps. MarkDestroy only marks and records, while FreeMarked later detaches the
 * marked ones, runs their last callbacks and frees them. Flags on each component keep the
 * callbacks paired and unrepeated. The lists in Books are shared by all of this, and since
 * callbacks may change them, loops here walk by index or swap a list out first.
 */
#include "platform/Lifecycle.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Sequence.h"

#include <vector>

namespace velmora::platform {

namespace {

// Updating holds plain pointers, so a component has to give up its slot before it is freed. The
// marked lists hold ids, which can still be looked up after their object has gone.
struct Books {
    std::vector<Ref<Component>> pendingStart;
    std::vector<Component*> updating; // null where a component left
    std::vector<ObjectId> markedObjects;
    std::vector<ObjectId> markedComponents;
};

Books& TheBooks()
{
    // Never destroyed, so components freed during the program's exit still find it.
    static auto& books = *new Books;
    return books;
}

// The largest size_t, which can't be an index into the list.
constexpr size_t kNoSlot = static_cast<size_t>(-1);

} // namespace

void Lifecycle::WakeAndEnable(Component& component)
{
    GameObject& object = component.gameObject();
    if (!object.activeInHierarchy() || component.IsMarkedDestroyed())
        return;
    // The flag is set before the call, so a nested activation from inside Awake does not run Awake
    // again.
    if (!component.mAwoken) {
        component.mAwoken = true;
        component.Awake();
    }
    // Awake may have disabled or destroyed the component or deactivated its object, so the
    // conditions are tested again.
    if (component.mEnabled && !component.mEnabledCalled && object.activeInHierarchy() && !component.IsMarkedDestroyed()) {
        component.mEnabledCalled = true;
        component.OnEnable();
    }
}

// Leaves mEnabled alone: a component switched off with its object gets OnEnable again when the
// object is activated. OnDisable runs only if OnEnable ran before it.
void Lifecycle::DisableOne(Component& component)
{
    SequenceScheduler::CancelOwnedBy(&component);
    if (component.mEnabledCalled) {
        component.mEnabledCalled = false;
        component.OnDisable();
    }
}

// Marks the whole subtree and cancels its sequences at once, but runs no OnDisable or OnDestroy;
// those wait for FreeMarked.
void Lifecycle::MarkTree(GameObject& object)
{
    if (object.IsMarkedDestroyed())
        return;
    object.MarkDestroyed();
    for (auto& component : object.components()) {
        component->MarkDestroyed();
        SequenceScheduler::CancelOwnedBy(component.get());
    }
    for (auto& child : object.transform().children())
        MarkTree(*child);
}

namespace {

bool HasMarkedAncestor(const GameObject& object)
{
    for (auto* parent = object.transform().parent(); parent; parent = parent->parent())
        if (parent->gameObject().IsMarkedDestroyed())
            return true;
    return false;
}

} // namespace

void Lifecycle::Activate(GameObject& object)
{
    // Components may add components or children while waking: walk by index.
    for (size_t i = 0; i < object.mComponents.size(); ++i)
        WakeAndEnable(*object.mComponents[i]);
    // Children wake after their parent's components. The size is read again at each step, so
    // children added during the walk are reached too.
    auto& children = object.transform().mChildren;
    for (size_t i = 0; i < children.size(); ++i) {
        GameObject& child = *children[i];
        if (child.activeSelf() && !child.IsMarkedDestroyed())
            Activate(child);
    }
}

void Lifecycle::Deactivate(GameObject& object)
{
    for (size_t i = 0; i < object.mComponents.size(); ++i)
        DisableOne(*object.mComponents[i]);
    // A child that is itself inactive is left out, as its branch was not active to begin with.
    auto& children = object.transform().mChildren;
    for (size_t i = 0; i < children.size(); ++i)
        if (children[i]->activeSelf())
            Deactivate(*children[i]);
}

void Lifecycle::ComponentAdded(Component& component)
{
    auto& books = TheBooks();
    books.pendingStart.emplace_back(&component);
    component.mWantsUpdate = true;
    // The slot is the index the next line fills. Queue and slot are set before waking, because
    // Awake may add further components.
    component.mUpdateSlot = books.updating.size();
    books.updating.push_back(&component);
    WakeAndEnable(component);
}

// Unlike DisableOne, this leaves the component's sequences running.
void Lifecycle::EnabledChanged(Component& component)
{
    if (component.mEnabled)
        WakeAndEnable(component);
    else if (component.mEnabledCalled) {
        component.mEnabledCalled = false;
        component.OnDisable();
    }
}

void Lifecycle::ComponentFreed(Component& component)
{
    auto& books = TheBooks();
    // The slot is cleared rather than erased, since RunUpdates may be walking the list and erasing
    // would shift the slots behind it. The pointer comparison keeps a stale slot from clearing
    // another component's entry.
    if (component.mUpdateSlot != kNoSlot && component.mUpdateSlot < books.updating.size()
        && books.updating[component.mUpdateSlot] == &component)
        books.updating[component.mUpdateSlot] = nullptr;
    component.mUpdateSlot = kNoSlot;
    SequenceScheduler::CancelOwnedBy(&component);
}

void Lifecycle::MarkDestroy(GameObject& object)
{
    if (object.IsMarkedDestroyed())
        return;
    MarkTree(object);
    // Only the top of the marked tree is recorded; everything below is freed with it.
    TheBooks().markedObjects.push_back(object.Id());
}

void Lifecycle::MarkDestroy(Component& component)
{
    if (component.IsMarkedDestroyed())
        return;
    component.MarkDestroyed();
    SequenceScheduler::CancelOwnedBy(&component);
    TheBooks().markedComponents.push_back(component.Id());
}

void Lifecycle::FreeTree(std::unique_ptr<GameObject> object)
{
    if (!object)
        return;
    // Children go first, last to first, each detached before its callbacks run. An object's own
    // components therefore get OnDestroy after those of its whole subtree, and only if they ever
    // awoke.
    auto& children = object->transform().mChildren;
    while (!children.empty()) {
        std::unique_ptr<GameObject> child = std::move(children.back());
        children.pop_back();
        child->transform().mParent = nullptr;
        FreeTree(std::move(child));
    }
    for (auto& component : object->mComponents) {
        DisableOne(*component);
        if (component->mAwoken) {
            component->mAwoken = false;
            component->OnDestroy();
        }
    }
    object.reset();
}

void Lifecycle::RunUpdates()
{
    auto& books = TheBooks();

    // Working on a swapped-out list means that a component added during Start waits for the next
    // call. Those not active yet are put back and tried again.
    std::vector<Ref<Component>> starting;
    starting.swap(books.pendingStart);
    for (auto& ref : starting) {
        Component* component = ref.Get();
        if (!component || component->mStarted)
            continue;
        if (component->isActiveAndEnabled()) {
            component->mStarted = true;
            component->Start();
        } else {
            books.pendingStart.push_back(ref);
        }
    }

    // The count is fixed beforehand, so components added during an Update are not visited in this
    // pass.
    const size_t count = books.updating.size();
    bool holes = false;
    for (size_t i = 0; i < count; ++i) {
        Component* component = books.updating[i];
        if (!component) {
            holes = true;
            continue;
        }
        // A disabled or unstarted component keeps its slot and is merely passed over.
        if (!component->mStarted || !component->isActiveAndEnabled())
            continue;
        component->Update();
        // The base Update clears the flag: that class does no per-frame work.
        if (!component->mWantsUpdate && books.updating[i] == component) {
            books.updating[i] = nullptr;
            component->mUpdateSlot = kNoSlot;
            holes = true;
        }
    }
    if (holes) {
        // Closes the gaps after the pass, keeping the order and renumbering the slots: [A, null,
        // C] becomes [A, C] with C moved from slot 2 to slot 1. The loop covers the full list, so
        // entries added during the pass are kept.
        size_t out = 0;
        for (size_t i = 0; i < books.updating.size(); ++i) {
            if (Component* component = books.updating[i]) {
                component->mUpdateSlot = out;
                books.updating[out++] = component;
            }
        }
        books.updating.resize(out);
    }
}

void Lifecycle::FreeMarked()
{
    auto& books = TheBooks();
    // OnDestroy may destroy more: repeat until nothing is marked.
    while (!books.markedObjects.empty() || !books.markedComponents.empty()) {
        // Swapped out so that components marked by the callbacks below land in a fresh list for
        // the next round.
        std::vector<ObjectId> components;
        components.swap(books.markedComponents);
        for (ObjectId id : components) {
            auto* component = static_cast<Component*>(Object::ResolveIncludingMarked(id));
            if (!component)
                continue;
            GameObject& owner = component->gameObject();
            if (owner.IsMarkedDestroyed())
                continue; // goes with its object
            auto& list = owner.mComponents;
            for (auto it = list.begin(); it != list.end(); ++it) {
                if (it->get() != component)
                    continue;
                // Taken out of the owner's list before the callbacks, so they no longer find it
                // there and may change the list freely. The component is freed when this block
                // ends.
                std::unique_ptr<Component> taken = std::move(*it);
                list.erase(it);
                DisableOne(*taken);
                if (taken->mAwoken) {
                    taken->mAwoken = false;
                    taken->OnDestroy();
                }
                break;
            }
        }

        std::vector<ObjectId> objects;
        objects.swap(books.markedObjects);
        for (ObjectId id : objects) {
            auto* object = static_cast<GameObject*>(Object::ResolveIncludingMarked(id));
            // If a child is destroyed and then its parent, both ids are listed. The child is
            // skipped here and freed by its parent's FreeTree.
            if (!object || HasMarkedAncestor(*object))
                continue; // already freed, or freed with its ancestor
            std::unique_ptr<GameObject> taken;
            // Ownership lies with the parent's child list or, for a root, with the scene, so the
            // object is taken from whichever holds it.
            if (Transform* parent = object->transform().parent()) {
                auto& siblings = parent->mChildren;
                for (auto it = siblings.begin(); it != siblings.end(); ++it) {
                    if (it->get() == object) {
                        taken = std::move(*it);
                        siblings.erase(it);
                        break;
                    }
                }
                object->transform().mParent = nullptr;
            } else if (Scene* scene = object->mScene) {
                taken = scene->TakeRoot(object);
            }
            if (taken)
                FreeTree(std::move(taken));
        }
    }
}

// Includes slots already emptied but not yet closed up by RunUpdates.
size_t Lifecycle::UpdatingCount() { return TheBooks().updating.size(); }

// Forgets all bookkeeping without running callbacks or freeing anything. Components that still
// exist get no more updates, and their slots are cleared because the indices would otherwise point
// into a list that is filled anew.
void Lifecycle::Reset()
{
    auto& books = TheBooks();
    books.pendingStart.clear();
    for (Component* component : books.updating)
        if (component)
            component->mUpdateSlot = kNoSlot;
    books.updating.clear();
    books.markedObjects.clear();
    books.markedComponents.clear();
}

} // namespace velmora::platform
