#pragma once

#include "platform/Asset.h"
#include "platform/GameObject.h"
#include "platform/Json.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::platform {

class Scene;
class Transform;

// A tree of objects to copy into a scene, read from "Prefabs/<Name>" under the resource root:
//   {"kind":"template","root":<object>}
// with each <object>
//   {"name":"Body", "active":true,
//    "rect":{"anchorMin":[x,y], "anchorMax":[x,y], "pivot":[x,y], "size":[w,h], "pos":[x,y],
//            "z":0, "scale":[x,y,z], "rotation":degrees, "stretch":true},
//    "components":[{"type":"Image", "enabled":true, <values>..., "refs":{<field>:<path>}}],
//    "children":[<object>...]}
// Every member but the component "type" is optional. In "rect", "size" is the size beyond
// the anchored area (the sizeDelta: the whole size with equal anchors), "pos" the anchored
// position, and "stretch" stands for anchors (0,0)-(1,1) with size [0,0], written before the
// other members so that they can still adjust it. A component's values are read by its Bind
// (see Binder.h); a ref path is relative to the component's own object ("Body/Text"; "" or
// "." is the object itself), or from the template root when it starts with "/". A ref list
// is an array of paths.
//
// An object entry may instead place another template by name, with values for this use:
//   {"template":"Cell", "name":"First", "rect":{...}, "active":true,
//    "values":{"<component type>":{<field>:<value>, ...}}}
// The object becomes a copy of that template's root and its tree: the entry's name (else the
// root's), rect members and active flag go over the root's, and each "values" object goes
// over the members of the root's first component of that type. The copy's refs resolve in
// the copy ("/" is its root); refs of the placing template may reach into it by path. Such an
// entry has no "components" or "children" of its own.
//
// The tree's shape is checked when the template is read: a template whose shape is wrong
// (a member of the wrong kind, an unknown member, a component without a type) cannot be
// instantiated. Unknown component types and refs that do not resolve are found while
// instantiating: they are logged, and the copy is made without them.
class Template {
public:
    static constexpr std::string_view kAssetKind = "template";
    // The template of a "template" asset; nullptr (logged with the file and the fault) when
    // its shape is wrong.
    static std::shared_ptr<Template> FromAsset(const Asset& asset);
    // Reads a template document ({"kind":"template","root":...}); name is used in error lines.
    // A document of the wrong shape gives a template that is not ok() (not logged here).
    Template(std::string name, const Json& document);
    // A template of a single object entry (the shape of "root"), as scene files list them.
    static Template FromObject(std::string name, const Json& object);
    ~Template();
    Template(Template&&) noexcept;
    Template& operator=(Template&&) noexcept;

    // "Prefabs/<name>" through Resources; nullptr (logged) when it is missing or malformed.
    static std::shared_ptr<Template> Load(std::string_view name);

    const std::string& name() const { return mName; }
    bool ok() const { return mError.empty(); }
    // Why the shape is wrong, with the object path; empty when ok().
    const std::string& error() const { return mError; }

    // See the free Instantiate below.
    GameObject* Instantiate(Transform* parent = nullptr, bool worldPositionStays = false) const;
    // The copy's root component of type T; null (logged, and the copy destroyed) when the
    // root has none.
    template<class T>
    T* InstantiateAs(Transform* parent = nullptr, bool worldPositionStays = false) const
    {
        GameObject* root = Instantiate(parent, worldPositionStays);
        return root ? RootComponent<T>(*root) : nullptr;
    }

    // Makes SceneManager build a scene without a registered builder from the scene file
    // "Scenes/<scene name>": {"kind":"scene","objects":[<object>...]}. Every object is
    // built and bound before any of them is attached, then they are attached in order.
    // Installing twice is harmless.
    static void InstallSceneLoader();

    struct Node; // the checked tree, internal

private:
    friend struct TemplateAccess;
    Template() = default;

    template<class T>
    T* RootComponent(GameObject& root) const
    {
        if (T* found = root.GetComponent<T>())
            return found;
        ReportMissingRootComponent(root, typeid(T));
        return nullptr;
    }
    void ReportMissingRootComponent(GameObject& root, const std::type_info& type) const;

    std::string mName;
    std::string mError;
    std::unique_ptr<Node> mRoot;
};

// Copies a template: builds the whole tree detached, binds every component's fields (refs
// resolved in the new tree), then attaches it under parent (or at the top level of the
// active scene), so that Awake and OnEnable of the copy run after every object exists and
// every reference is bound. With worldPositionStays the template's placement is taken as a
// world placement. Null (logged) when the template is not ok(); a bad ref or an unknown
// component type is logged and the copy is still made without it.
GameObject* Instantiate(const Template& source, Transform* parent = nullptr, bool worldPositionStays = false);

// Copies a live object with its children and components, sharing no state with it: every
// component is made anew through the registry by its type name and gets the original's
// Bind fields (values copied, a Json value shared like any JSON handle, refs into the
// copied tree remapped to the copy, refs outside it kept). Rect, active flags, enabled
// flags, names and sibling order are copied; objects marked for destruction are not. A
// component of an unregistered type is logged and left out. The copy is attached like a
// template copy; with worldPositionStays it keeps the original's world placement, otherwise
// its local one. Null for an object marked for destruction.
GameObject* Instantiate(GameObject& original, Transform* parent = nullptr, bool worldPositionStays = false);

// The copy's root component of type T; null (logged, and the copy destroyed) when it has none.
template<class T>
T* InstantiateAs(const Template& source, Transform* parent = nullptr, bool worldPositionStays = false)
{
    return source.InstantiateAs<T>(parent, worldPositionStays);
}

// Every fault of a template, without touching any scene: its shape, unknown component types,
// refs that do not resolve or name no field, values of the wrong kind, template members no
// component field reads. Empty for a sound template.
std::vector<std::string> ValidateTemplate(const Template& source);

} // namespace velmora::platform
