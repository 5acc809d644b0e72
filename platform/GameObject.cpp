/*
 * Builds, finds, activates and retires scene objects. Ownership runs downward: a scene holds its
 * top-level objects, and each object holds its children and components through unique pointers.
 * The scene pointer is kept on the top-level object, so questions about scene or activity climb to
 * the root first. Changes that make an object active or inactive are passed to Lifecycle, and
 * Destroy merely marks there, leaving the object in place until marked ones are freed.
 */
#include "platform/GameObject.h"

#include "platform/Lifecycle.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"

namespace velmora::platform {

GameObject::GameObject(std::string name)
    : mName(std::move(name))
    , mTransform(*this)
{
}

GameObject::~GameObject()
{
    // Children go first (last to first), then the components.
    auto& children = mTransform.mChildren;
    while (!children.empty())
        children.pop_back();
    while (!mComponents.empty())
        mComponents.pop_back();
}

GameObject* GameObject::Create(std::string name, Transform* parent)
{
    auto object = CreateDetached(std::move(name));
    GameObject* raw = object.get();
    if (parent) {
        parent->mChildren.push_back(std::move(object));
        // The parent link must be set before activeInHierarchy is asked, since that climbs through
        // it; without it the new object would look detached and not be activated.
        raw->mTransform.mParent = parent;
        if (raw->activeInHierarchy())
            Lifecycle::Activate(*raw);
    } else {
        SceneManager::GetActiveScene()->AddRoot(std::move(object));
    }
    return raw;
}

std::unique_ptr<GameObject> GameObject::CreateDetached(std::string name)
{
    return std::make_unique<GameObject>(std::move(name));
}

GameObject* GameObject::Parent() const
{
    return mTransform.parent() ? &mTransform.parent()->gameObject() : nullptr;
}

bool GameObject::activeInHierarchy() const
{
    const GameObject* object = this;
    while (true) {
        if (!object->mActiveSelf)
            return false;
        GameObject* parent = object->Parent();
        if (!parent)
            break;
        object = parent;
    }
    // Here object is the topmost ancestor, the one that carries the scene pointer. A detached tree
    // has none and counts as inactive.
    return object->mScene && object->mScene->isLoaded();
}

void GameObject::SetActive(bool active)
{
    if (active == mActiveSelf)
        return;
    // Activity is sampled on both sides of the change, so Lifecycle hears only of real
    // transitions. Under an inactive parent both samples are false and just the flag changes.
    const bool was = activeInHierarchy();
    mActiveSelf = active;
    const bool now = activeInHierarchy();
    if (IsMarkedDestroyed())
        return;
    if (!was && now)
        Lifecycle::Activate(*this);
    else if (was && !now)
        Lifecycle::Deactivate(*this);
}

Scene* GameObject::scene() const
{
    return const_cast<GameObject&>(mTransform.root().gameObject()).mScene;
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component)
{
    Component* raw = component.get();
    // The owner is set and the component stored before Lifecycle is told, so anything it triggers
    // can already reach the object and find the component.
    raw->mGameObject = this;
    mComponents.push_back(std::move(component));
    Lifecycle::ComponentAdded(*raw);
    return raw;
}

GameObject* GameObject::Find(std::string_view name)
{
    GameObject* found = nullptr;
    const auto slash = name.find('/');
    ForEachRootObject([&](GameObject& root) {
        // For "Menu/Panel/Title" the root must be named "Menu" and "Panel/Title" is looked up
        // below it. Returning true moves on to the next root, so a second "Menu" is tried when the
        // first has no active match.
        if (slash != std::string_view::npos) {
            if (root.name() != name.substr(0, slash) || !root.activeInHierarchy())
                return true;
            Transform* target = root.transform().Find(name.substr(slash + 1));
            if (target && target->gameObject().activeInHierarchy())
                found = &target->gameObject();
            return found == nullptr;
        }
        root.VisitTree(false, [&](const GameObject& object) {
            if (object.name() == name)
                found = const_cast<GameObject*>(&object);
            return found == nullptr;
        });
        return found == nullptr;
    });
    return found;
}

bool GameObject::SendMessage(std::string_view handler, const std::string& text)
{
    if (IsMarkedDestroyed())
        return false;
    // Walks by index and rereads the size, because a handler may add components and make the
    // vector reallocate. Whether the object is active is not checked.
    for (size_t i = 0; i < mComponents.size(); ++i)
        if (mComponents[i]->ReceiveMessage(handler, text))
            return true;
    return false;
}

// Passes top-level objects to the visitor, inactive ones included, and leaves descendants to it. A
// false return ends the whole walk, and the kept scene comes last.
void ForEachRootObject(const std::function<bool(GameObject&)>& visitor)
{
    auto visitScene = [&](Scene& scene) {
        for (size_t i = 0; i < scene.rootObjects().size(); ++i) {
            GameObject& root = *scene.rootObjects()[i];
            if (!root.IsMarkedDestroyed() && !visitor(root))
                return false;
        }
        return true;
    };
    for (Scene* scene : SceneManager::LoadedScenes())
        if (!visitScene(*scene))
            return;
    visitScene(SceneManager::DontDestroyOnLoadScene());
}

void Destroy(GameObject* object)
{
    if (object)
        Lifecycle::MarkDestroy(*object);
}

void Destroy(Component* component)
{
    if (component)
        Lifecycle::MarkDestroy(*component);
}

void DontDestroyOnLoad(GameObject* object)
{
    if (!object || object->IsMarkedDestroyed())
        return;
    GameObject& root = object->transform().root().gameObject();
    // Scenes own top-level objects only, so a child has to leave its parent before it can be
    // handed over.
    if (&root != object)
        object->transform().SetParent(nullptr, true);
    Scene& kept = SceneManager::DontDestroyOnLoadScene();
    // A repeated call stops here, as the object already lies in the kept scene.
    if (object->mScene == &kept)
        return;
    if (Scene* from = object->mScene) {
        // TakeRoot's result goes straight into AdoptRoot, passing the object from one scene to the
        // other.
        kept.AdoptRoot(from->TakeRoot(object));
    }
    object->mDontDestroyOnLoad = true;
}

} // namespace velmora::platform
