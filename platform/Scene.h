#pragma once

#include <memory>
#include <string>
#include <vector>

namespace velmora::platform {

class GameObject;

// A loaded scene: its top-level objects, in order.
class Scene {
public:
    Scene(int buildIndex, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    int buildIndex() const { return mBuildIndex; }
    const std::string& name() const { return mName; }
    bool isLoaded() const { return mLoaded; }
    const std::vector<std::unique_ptr<GameObject>>& rootObjects() const { return mRoots; }

    // Takes ownership of a detached object as the last top-level object; its components
    // wake up now if it is active.
    GameObject* AddRoot(std::unique_ptr<GameObject> object);

    // Engine internals: take a top-level object out of the scene (no lifecycle calls), and
    // take one in that moves between scenes while staying active.
    std::unique_ptr<GameObject> TakeRoot(GameObject* object);
    void AdoptRoot(std::unique_ptr<GameObject> object);

private:
    friend class SceneManager;
    friend class Transform;
    friend class Lifecycle;

    int mBuildIndex;
    std::string mName;
    bool mLoaded = true;
    std::vector<std::unique_ptr<GameObject>> mRoots;
};

} // namespace velmora::platform
