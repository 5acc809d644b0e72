#pragma once

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Ref.h"
#include "platform/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::platform {

class Scene;

// A named scene object with its transform and components. A parent owns its children and
// a scene owns its top-level objects; everything else refers to an object through Ref.
class GameObject : public Object {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    // Makes an object under a parent, or at the top level of the active scene.
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    // Makes an object that belongs to no scene yet: nothing of its components runs until it
    // is attached (SetParent, or Scene::AddRoot). Templates are built this way.
    static std::unique_ptr<GameObject> CreateDetached(std::string name);

    const std::string& name() const { return mName; }
    void SetName(std::string name) { mName = std::move(name); }
    Transform& transform() { return mTransform; }
    const Transform& transform() const { return mTransform; }

    bool activeSelf() const { return mActiveSelf; }
    // Active itself, every ancestor active, and placed in a loaded scene.
    bool activeInHierarchy() const;
    void SetActive(bool active);
    // The scene the object's top-level ancestor lies in; null for a detached object.
    Scene* scene() const;

    template<class T, class... Args>
    T* AddComponent(Args&&... args)
    {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        AddComponent(std::move(component));
        return raw;
    }
    Component* AddComponent(std::unique_ptr<Component> component);

    template<class T>
    T* GetComponent() const
    {
        for (const auto& component : mComponents)
            if (auto* typed = dynamic_cast<T*>(component.get()); typed && !component->IsMarkedDestroyed())
                return typed;
        return nullptr;
    }
    // The component of type T when it is enabled; nullptr otherwise.
    template<class T>
    T* GetEnabledComponent() const
    {
        auto* component = GetComponent<T>();
        return component && component->enabled() ? component : nullptr;
    }
    // Depth-first over this object and its descendants, in sibling order.
    template<class T>
    T* GetComponentInChildren(bool includeInactive = false) const
    {
        T* found = nullptr;
        VisitTree(includeInactive, [&](const GameObject& object) {
            found = object.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template<class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const
    {
        std::vector<T*> found;
        VisitTree(includeInactive, [&](const GameObject& object) {
            for (const auto& component : object.mComponents)
                if (auto* typed = dynamic_cast<T*>(component.get()); typed && !component->IsMarkedDestroyed())
                    found.push_back(typed);
            return true;
        });
        return found;
    }
    template<class T>
    T* GetComponentInParent() const
    {
        for (const GameObject* object = this; object; object = object->Parent())
            if (auto* typed = object->GetComponent<T>())
                return typed;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return mComponents; }

    // A live object, active in the hierarchy, by name across the loaded scenes (a name with
    // "/" is a path from a top-level object). Null when there is none.
    static GameObject* Find(std::string_view name);
    // Delivers a message to the first component of this object with a handler of that name.
    bool SendMessage(std::string_view handler, const std::string& text);

    // Visits this object and its descendants depth-first in sibling order; the visitor
    // returns false to stop. Inactive subtrees are skipped unless includeInactive.
    template<class Visitor>
    bool VisitTree(bool includeInactive, Visitor&& visitor) const
    {
        if (IsMarkedDestroyed() || (!includeInactive && !mActiveSelf))
            return true;
        if (!visitor(*this))
            return false;
        for (const auto& child : mTransform.children())
            if (!child->VisitTree(includeInactive, visitor))
                return false;
        return true;
    }

private:
    friend class Transform;
    friend class Scene;
    friend class SceneManager;
    friend class Lifecycle;
    friend void DontDestroyOnLoad(GameObject* object);

    GameObject* Parent() const;

    std::string mName;
    bool mActiveSelf = true;
    Transform mTransform;
    std::vector<std::unique_ptr<Component>> mComponents;
    Scene* mScene = nullptr; // set on top-level objects only
    bool mDontDestroyOnLoad = false;
};

// Marks an object (with its children) or a component for destruction at the end of the frame.
void Destroy(GameObject* object);
void Destroy(Component* component);
// Keeps a top-level object (moved to the top level first) across scene loads.
void DontDestroyOnLoad(GameObject* object);

// Visits every live object of the loaded scenes (including the kept ones).
void ForEachRootObject(const std::function<bool(GameObject&)>& visitor);

// The first component of a type among the active objects of the loaded scenes.
template<class T>
T* FindObjectOfType(bool includeInactive = false)
{
    T* found = nullptr;
    ForEachRootObject([&](GameObject& root) {
        found = root.GetComponentInChildren<T>(includeInactive);
        return found == nullptr;
    });
    return found;
}

} // namespace velmora::platform
