/*
 * Owns a scene's top-level objects and moves them in and out. AddRoot activates an active object
 * after listing it, while AdoptRoot and TakeRoot only transfer ownership and the scene pointer.
 */
#include "platform/Scene.h"

#include "platform/GameObject.h"
#include "platform/Lifecycle.h"

namespace velmora::platform {

Scene::Scene(int buildIndex, std::string name)
    : mBuildIndex(buildIndex)
    , mName(std::move(name))
{
}

Scene::~Scene()
{
    mLoaded = false;
    // Popping from the back fixes the order of destruction as last to first.
    while (!mRoots.empty())
        mRoots.pop_back();
}

GameObject* Scene::AddRoot(std::unique_ptr<GameObject> object)
{
    if (!object)
        return nullptr;
    GameObject* raw = object.get();
    raw->transform().mParent = nullptr;
    raw->mScene = this;
    mRoots.push_back(std::move(object));
    if (raw->activeInHierarchy())
        Lifecycle::Activate(*raw);
    return raw;
}

void Scene::AdoptRoot(std::unique_ptr<GameObject> object)
{
    if (!object)
        return;
    object->mScene = this;
    mRoots.push_back(std::move(object));
}

std::unique_ptr<GameObject> Scene::TakeRoot(GameObject* object)
{
    for (auto it = mRoots.begin(); it != mRoots.end(); ++it) {
        if (it->get() == object) {
            // Ownership moves out before the erase, which would otherwise destroy the object.
            std::unique_ptr<GameObject> taken = std::move(*it);
            mRoots.erase(it);
            taken->mScene = nullptr;
            return taken;
        }
    }
    return nullptr;
}

} // namespace velmora::platform
