#pragma once

#include <memory>

namespace velmora::platform {

class Component;
class GameObject;

// The engine's bookkeeping of component lifecycles (see the order in Component.h).
// Engine-internal: game code uses GameObject, Component and Destroy.
class Lifecycle {
public:
    // The subtree of an object that just became active in the hierarchy: Awake and OnEnable,
    // parents before children.
    static void Activate(GameObject& object);
    // The subtree of an object that just stopped being active: OnDisable, sequences end.
    static void Deactivate(GameObject& object);
    static void ComponentAdded(Component& component);
    static void EnabledChanged(Component& component);
    static void ComponentFreed(Component& component);

    static void MarkDestroy(GameObject& object);
    static void MarkDestroy(Component& component);
    // Frees an object's tree now: OnDisable and OnDestroy, children last to first, then the
    // object. The objects must already be detached from their parent or scene.
    static void FreeTree(std::unique_ptr<GameObject> object);

    // The frame's update phase: pending Starts, then Update of every active component.
    static void RunUpdates();
    // The end of the frame: frees what Destroy marked.
    static void FreeMarked();
    static size_t UpdatingCount();
    static void Reset();

private:
    static void WakeAndEnable(Component& component);
    static void DisableOne(Component& component);
    static void MarkTree(GameObject& object);
};

} // namespace velmora::platform
