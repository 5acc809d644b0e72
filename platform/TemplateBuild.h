#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::platform {

class GameObject;
class Scene;
class Template;
class Transform;

// Internal to the template module (Template.cpp and ObjectCopy.cpp): the steps a template copy
// and a live-object copy share.

// Where build errors go: always to the log, and to a list when one is given (validation).
struct BuildReport {
    std::vector<std::string>* errors = nullptr;
    void Error(const std::string& line);
    void Warning(const std::string& line);
};

// The object a ref path names from a component's object: "" or "." is the object itself, a
// path starting with "/" goes from the root. Null when a step is missing.
GameObject* FindByPath(std::string_view path, GameObject& self, GameObject& root);

// Sets the local z and keeps the anchored position exactly as it was.
void SetLocalZ(Transform& transform, float z);

// The template's tree built and bound, attached nowhere; null (reported) when the template is
// malformed.
std::unique_ptr<GameObject> BuildDetached(const Template& source, BuildReport& report);

// Hands a detached tree to a parent, or to the top level of a scene (the active one when
// none is given); the tree's components wake now if it ends up active.
GameObject* AttachBuilt(std::unique_ptr<GameObject> root, Transform* parent, bool worldPositionStays,
    Scene* scene = nullptr);

} // namespace velmora::platform
