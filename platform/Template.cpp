/*
 * Turns template JSON into live objects in two stages. Parsing checks the shape of the whole tree
 * and keeps it as plain nodes, so a malformed template is refused before an object is made.
 * Building then creates a detached tree of objects and components, binds each component's fields
 * and refs once all objects exist, and only after that attaches the tree to a scene or parent.
 * Shape mistakes spoil the whole template, while an unknown component type or a bad field value is
 * reported and the rest is still built. Scene files and validation run through the same build, so
 * they report the same mistakes.
 */
#include "platform/Template.h"

#include "platform/Binder.h"
#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/TemplateBuild.h"

#include <cmath>
#include <limits>
#include <optional>
#include <set>

namespace velmora::platform {

// The checked form of one object of the tree. It holds no live objects, so one parsed template can
// be built many times.
struct Template::Node {
    struct RectPlan {
        bool stretch = false;
        // An empty optional means the template did not give the member, and ApplyRect then leaves
        // the transform's own value alone. That keeps a missing "pos" apart from a given [0,0].
        std::optional<Vec2> anchorMin, anchorMax, pivot, size, pos;
        std::optional<Vec3> scale;
        std::optional<float> z, rotation;
    };
    // The type is only known to be a non-empty text here. Whether it is registered is asked in
    // BuildNode, so a template with an unknown type still parses.
    struct ComponentPlan {
        std::string type;
        bool enabled = true;
        Json entry; // the whole component entry: its members are the values
        Json refs;  // the "refs" object; empty handle when there is none
    };

    std::string name = "GameObject";
    bool active = true;
    RectPlan rect;
    std::vector<ComponentPlan> components;
    std::vector<Node> children;
};

// Lets the build code of this file reach a template's checked tree.
struct TemplateAccess {
    static const Template::Node* Root(const Template& source) { return source.mRoot.get(); }
    // Fills the target with either a whole tree or an error text, never with part of a tree.
    static void Set(Template& target, std::string name, const Json& object);
};

namespace {

std::string Quote(std::string_view text) { return "\"" + std::string(text) + "\""; }

// ---- Reading the tree's shape ----

std::optional<Vec2> ReadVec2(const Json& value)
{
    if (!value.IsArray() || value.Size() != 2 || !value[0].IsNumber() || !value[1].IsNumber())
        return std::nullopt;
    return Vec2 { value[0].AsFloat(), value[1].AsFloat() };
}

// Takes two or three numbers; a missing third becomes 0, so [4,5] reads as (4,5,0).
std::optional<Vec3> ReadVec3(const Json& value)
{
    if (!value.IsArray() || (value.Size() != 2 && value.Size() != 3))
        return std::nullopt;
    for (const Json& item : value.Items())
        if (!item.IsNumber())
            return std::nullopt;
    return Vec3 { value[0].AsFloat(), value[1].AsFloat(), value.Size() == 3 ? value[2].AsFloat() : 0.0f };
}

// Stops at the first bad member and may leave `out` partly filled. That does no harm, because the
// failure travels up through ParseNode and the whole tree is dropped.
bool ParseRect(const Json& rect, Template::Node::RectPlan& out, std::string& error)
{
    if (!rect.IsObject()) {
        error = "\"rect\" is not an object";
        return false;
    }
    for (const auto& member : rect.Members()) {
        // Plain references, not a structured binding: clang 14 cannot capture one in the lambdas below.
        const std::string& key = member.first;
        const Json& value = member.second;
        // Reads the current member into the target and words the error itself, so each branch
        // below only has to pass on whether it worked.
        auto vec2 = [&](std::optional<Vec2>& target) {
            target = ReadVec2(value);
            if (!target)
                error = "rect " + Quote(key) + " is not [x,y]: " + value.Dump();
            return target.has_value();
        };
        auto number = [&](std::optional<float>& target) {
            if (!value.IsNumber()) {
                error = "rect " + Quote(key) + " is not a number: " + value.Dump();
                return false;
            }
            target = value.AsFloat();
            return true;
        };
        bool good = true;
        if (key == "stretch") {
            good = value.IsBool();
            if (!good)
                error = "rect \"stretch\" is not true or false: " + value.Dump();
            out.stretch = value.AsBool();
        } else if (key == "anchorMin") {
            good = vec2(out.anchorMin);
        } else if (key == "anchorMax") {
            good = vec2(out.anchorMax);
        } else if (key == "pivot") {
            good = vec2(out.pivot);
        } else if (key == "size") {
            good = vec2(out.size);
        } else if (key == "pos") {
            good = vec2(out.pos);
        } else if (key == "scale") {
            out.scale = ReadVec3(value);
            good = out.scale.has_value();
            if (!good)
                error = "rect \"scale\" is not [x,y,z]: " + value.Dump();
        } else if (key == "z") {
            good = number(out.z);
        } else if (key == "rotation") {
            good = number(out.rotation);
        } else {
            // An unknown member is an error and not skipped, so a misspelt "pivto" makes the
            // template fail instead of quietly having no effect.
            error = "unknown rect member " + Quote(key);
            good = false;
        }
        if (!good)
            return false;
    }
    return true;
}

// Checks only "type", "enabled" and "refs". The other members are fields that only the component's
// own Bind knows, so they are judged later by TemplateBinder.
bool ParseComponent(const Json& entry, Template::Node::ComponentPlan& out, std::string& error)
{
    if (!entry.IsObject()) {
        error = "a component entry is not an object: " + entry.Dump();
        return false;
    }
    // One test covers a missing type, a type that is not a text and an empty text.
    auto type = entry["type"].GetString();
    if (!type || type->empty()) {
        error = "a component entry has no \"type\" text";
        return false;
    }
    out.type = *type;
    if (Json enabled = entry["enabled"]; enabled.IsValid()) {
        if (!enabled.IsBool()) {
            error = "component " + out.type + ": \"enabled\" is not true or false";
            return false;
        }
        out.enabled = enabled.AsBool();
    }
    if (Json refs = entry["refs"]; refs.IsValid()) {
        if (!refs.IsObject()) {
            error = "component " + out.type + ": \"refs\" is not an object";
            return false;
        }
        out.refs = refs;
    }
    out.entry = entry;
    return true;
}

// Reads one object and, by recursion, everything below it. On failure `error` names the faulty
// object by its path and `out` must not be used.
bool ParseNode(const Json& object, const std::string& parentPath, Template::Node& out, std::string& error)
{
    // The object has no name of its own yet at this point, so the message can only point to its
    // parent.
    if (!object.IsObject()) {
        error = (parentPath.empty() ? "the root" : "a child of " + Quote(parentPath)) + " is not an object";
        return false;
    }
    // The name is read ahead of the member loop because every later error needs the path, and
    // "name" may stand anywhere in the JSON object.
    if (Json name = object["name"]; name.IsValid()) {
        if (!name.IsString()) {
            error = (parentPath.empty() ? "the root" : "a child of " + Quote(parentPath)) + " has a name that is not a text";
            return false;
        }
        out.name = name.AsString();
    }
    // The path is for messages: a child "Title" of "Menu" becomes "Menu/Title". An object without
    // a name appears under the default "GameObject".
    const std::string path = parentPath.empty() ? out.name : parentPath + "/" + out.name;
    // Returns false so that a caller can report and leave in one statement.
    auto fail = [&](std::string why) {
        error = "object " + Quote(path) + ": " + std::move(why);
        return false;
    };
    for (const auto& [key, value] : object.Members()) {
        if (key == "name")
            continue;
        if (key == "active") {
            if (!value.IsBool())
                return fail("\"active\" is not true or false");
            out.active = value.AsBool();
        } else if (key == "rect") {
            std::string why;
            if (!ParseRect(value, out.rect, why))
                return fail(why);
        } else if (key == "components") {
            if (!value.IsArray())
                return fail("\"components\" is not an array");
            for (const Json& entry : value.Items()) {
                Template::Node::ComponentPlan plan;
                std::string why;
                if (!ParseComponent(entry, plan, why))
                    return fail(why);
                out.components.push_back(std::move(plan));
            }
        } else if (key == "children") {
            if (!value.IsArray())
                return fail("\"children\" is not an array");
            for (const Json& child : value.Items()) {
                Template::Node node;
                // The child has already put its own full path into `error`, so it is passed on as
                // it is; going through fail would add this object's path in front of it.
                if (!ParseNode(child, path, node, error))
                    return false;
                out.children.push_back(std::move(node));
            }
        } else {
            return fail("unknown member " + Quote(key));
        }
    }
    return true;
}

// ---- Values from template JSON ----

std::optional<Color> ReadColor(const Json& value)
{
    // Array form: three or four numbers from 0 to 255. With three, the alpha stays at the preset
    // 255, so [255,128,0] is opaque.
    if (value.IsArray()) {
        if (value.Size() != 3 && value.Size() != 4)
            return std::nullopt;
        int bytes[4] = { 0, 0, 0, 255 };
        for (size_t i = 0; i < value.Size(); ++i) {
            const Json item = value[i];
            // The range is checked before rounding: 254.6 is taken as 255, but 255.2 is refused.
            if (!item.IsNumber() || item.AsDouble() < 0 || item.AsDouble() > 255)
                return std::nullopt;
            bytes[i] = static_cast<int>(std::lround(item.AsDouble()));
        }
        return Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
    }
    auto text = value.GetString();
    // A '#' and six or eight hex digits make 7 or 9 characters; every other length is refused.
    if (!text || text->empty() || (*text)[0] != '#' || (text->size() != 7 && text->size() != 9))
        return std::nullopt;
    int bytes[4] = { 0, 0, 0, 255 };
    // Each step takes the two digits after position i, and i / 2 is the channel. For "#FF8000", i
    // = 2 reads "80", which is 8 * 16 + 0 = 128 and goes to bytes[1]. The loop ends after i = 4,
    // so the alpha keeps its 255.
    for (size_t i = 0; i + 1 < text->size(); i += 2) {
        int byte = 0;
        for (char c : text->substr(i + 1, 2)) {
            int digit = c >= '0' && c <= '9' ? c - '0'
                : c >= 'a' && c <= 'f'       ? c - 'a' + 10
                : c >= 'A' && c <= 'F'       ? c - 'A' + 10
                                             : -1;
            if (digit < 0)
                return std::nullopt;
            byte = byte * 16 + digit;
        }
        bytes[i / 2] = byte;
    }
    return Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

// Joins several lambdas into one callable, so that std::visit picks the one matching the pointer
// type held by the slot. A slot type without a matching lambda does not compile.
template<class... F>
struct Overloaded : F... {
    using F::operator()...;
};
// Lets the compiler work out the lambda types from the braces in ReadValue, since lambda types
// cannot be written down.
template<class... F>
Overloaded(F...) -> Overloaded<F...>;

// Writes a template value into a slot; false (with what was expected) when its kind is wrong.
bool ReadValue(const Json& value, const Binder::ValueSlot& slot, std::string& expected)
{
    // Checks the range before the cast, so 3000000000 for an int field is refused and not cut down
    // to a different number. The field is written only on success.
    auto integral = [&](auto* member, int64_t low, int64_t high) {
        auto whole = value.IsNumber() ? value.GetInteger() : std::nullopt;
        if (!whole || *whole < low || *whole > high)
            return false;
        *member = static_cast<std::remove_pointer_t<decltype(member)>>(*whole);
        return true;
    };
    return std::visit(Overloaded {
                          [&](bool* member) {
                              // The expected kind is set before the test, because the caller needs
                              // it for its message exactly when this returns false.
                              expected = "true or false";
                              if (!value.IsBool())
                                  return false;
                              *member = value.AsBool();
                              return true;
                          },
                          [&](int* member) {
                              expected = "a whole number";
                              return integral(member, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
                          },
                          [&](int64_t* member) {
                              expected = "a whole number";
                              return integral(member, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max());
                          },
                          [&](float* member) {
                              expected = "a number";
                              if (!value.IsNumber())
                                  return false;
                              *member = value.AsFloat();
                              return true;
                          },
                          [&](double* member) {
                              expected = "a number";
                              if (!value.IsNumber())
                                  return false;
                              *member = value.AsDouble();
                              return true;
                          },
                          [&](std::string* member) {
                              expected = "a text";
                              auto text = value.GetString();
                              if (!text)
                                  return false;
                              *member = std::move(*text);
                              return true;
                          },
                          [&](Vec2* member) {
                              expected = "[x,y]";
                              auto read = ReadVec2(value);
                              if (read)
                                  *member = *read;
                              return read.has_value();
                          },
                          [&](Vec3* member) {
                              expected = "[x,y,z]";
                              auto read = ReadVec3(value);
                              if (read)
                                  *member = *read;
                              return read.has_value();
                          },
                          [&](Color* member) {
                              expected = "[r,g,b,a] bytes 0-255 or \"#RRGGBB[AA]\"";
                              auto read = ReadColor(value);
                              if (read)
                                  *member = *read;
                              return read.has_value();
                          },
                          [&](Json* member) {
                              *member = value;
                              // Any JSON value fits this slot, so it cannot fail and sets no
                              // expected text.
                              return true;
                          },
                          [&](SpriteRef* member) {
                              expected = "\"atlas:sprite name\"";
                              // An empty text is accepted and gives an empty reference; a text
                              // without ':' or with an empty side is refused by Parse.
                              auto text = value.GetString();
                              auto read = text ? SpriteRef::Parse(*text) : std::nullopt;
                              if (read)
                                  *member = std::move(*read);
                              return read.has_value();
                          },
                      },
        slot);
}

// ---- Binding a component from its template entry ----

class TemplateBinder final : public Binder {
public:
    // Holds references to the report, the plan and both objects, so all of them must outlive the
    // binder. BuildDetached makes a fresh one for each component, which keeps the two sets of read
    // names apart between components.
    TemplateBinder(BuildReport& report, std::string context, const Template::Node::ComponentPlan& plan,
        GameObject& self, GameObject& root)
        : mReport(report)
        , mContext(std::move(context))
        , mPlan(plan)
        , mSelf(self)
        , mRoot(root)
    {
    }

    // Members of the entry that no field read: almost always a misspelt field.
    void ReportUnread()
    {
        // Has to run after the component's Bind, which is what fills the sets. The three names
        // left out here belong to the entry itself and were handled by ParseComponent.
        for (const auto& key : mPlan.entry.Keys())
            if (key != "type" && key != "enabled" && key != "refs" && !mReadValues.count(key))
                mReport.Error(mContext + ": member " + Quote(key) + " is not a field of " + mPlan.type);
        for (const auto& key : mPlan.refs.Keys())
            if (!mReadRefs.count(key))
                mReport.Error(mContext + ": ref " + Quote(key) + " is not a ref field of " + mPlan.type);
    }

protected:
    void BindValue(std::string_view field, ValueSlot slot) override
    {
        // Recorded before the value is looked at, so a field with a bad value gets one error about
        // the value and no second one from ReportUnread.
        mReadValues.emplace(field);
        const Json value = mPlan.entry[field];
        // A missing or null member leaves the field at whatever the component set for itself.
        if (!value.IsValid() || value.IsNull())
            return;
        std::string expected;
        if (!ReadValue(value, slot, expected)) {
            FieldError(field, "expects " + expected + ", got " + value.Dump());
            return;
        }
        // The text was well formed, so the field keeps the reference and this is only a warning.
        // It therefore does not appear in the list ValidateTemplate returns.
        if (auto* sprite = std::get_if<SpriteRef*>(&slot); sprite && !(*sprite)->empty() && !(*sprite)->Resolve())
            mReport.Warning(FieldContext(field) + ": sprite " + Quote((*sprite)->ToString()) + " is not in its atlas");
    }

    // Returns false, with the target untouched, when the template says nothing about this ref.
    // Once a path is given it returns true even if the path is bad, and the target is then null.
    bool BindRef(std::string_view field, Object*& target, const RefKind& kind) override
    {
        mReadRefs.emplace(field);
        const Json path = mPlan.refs[field];
        if (!path.IsValid() || path.IsNull())
            return false;
        if (!path.IsString()) {
            FieldError(field, "expects a path text, got " + path.Dump());
            target = nullptr;
            return true;
        }
        target = Resolve(field, path.AsString(), kind);
        return true;
    }

    bool BindRefList(std::string_view field, std::vector<Object*>& targets, const RefKind& kind) override
    {
        mReadRefs.emplace(field);
        const Json paths = mPlan.refs[field];
        if (!paths.IsValid() || paths.IsNull())
            return false;
        // Cleared only after the check above, so a template that does not mention the list leaves
        // its current content alone, while a value of the wrong kind leaves it empty.
        targets.clear();
        if (!paths.IsArray()) {
            FieldError(field, "expects an array of path texts, got " + paths.Dump());
            return true;
        }
        for (const Json& path : paths.Items()) {
            if (!path.IsString()) {
                FieldError(field, "expects a path text, got " + path.Dump());
                // A bad entry still takes its place as null, so the later ones keep their
                // positions: ["a", 5, "b"] gives three targets with the middle one null.
                targets.push_back(nullptr);
                continue;
            }
            targets.push_back(Resolve(field, path.AsString(), kind));
        }
        return true;
    }

    // Accepts a listed name or its number. Unlike the refs above, a bad value returns false and
    // leaves the field as it was.
    bool BindEnum(std::string_view field, int64_t& value, const std::vector<EnumName>& names) override
    {
        mReadValues.emplace(field);
        const Json given = mPlan.entry[field];
        if (!given.IsValid() || given.IsNull())
            return false;
        for (const auto& [name, number] : names) {
            // A number must equal one of the listed ones. When GetInteger gives nothing, the
            // comparison is false, so such a number falls through to the error.
            if ((given.IsString() && given.AsString() == name)
                || (given.IsNumber() && given.GetInteger() == std::optional<int64_t>(number))) {
                value = number;
                return true;
            }
        }
        std::string known;
        for (const auto& entry : names)
            known += (known.empty() ? "" : ", ") + std::string(entry.first);
        FieldError(field, "expects one of " + known + ", got " + given.Dump());
        return false;
    }

private:
    std::string FieldContext(std::string_view field) const { return mContext + ", field " + Quote(field); }
    void FieldError(std::string_view field, const std::string& problem) { mReport.Error(FieldContext(field) + ": " + problem); }

    // Fails in two separate ways, each with its own message: the path leads to no object, or the
    // object lacks what the field asks for. Both give null.
    Object* Resolve(std::string_view field, const std::string& path, const RefKind& kind)
    {
        GameObject* object = FindByPath(path, mSelf, mRoot);
        if (!object) {
            FieldError(field, "ref path " + Quote(path) + " names no object");
            return nullptr;
        }
        Object* target = kind.pick(*object);
        if (!target)
            FieldError(field, "ref path " + Quote(path) + " has no " + ComponentRegistry::DisplayName(*kind.type));
        return target;
    }

    BuildReport& mReport;
    std::string mContext;
    const Template::Node::ComponentPlan& mPlan;
    GameObject& mSelf;
    GameObject& mRoot;
    // Values and refs are tracked separately because they come from different JSON objects: a name
    // read as a value does not excuse the same name under "refs".
    std::set<std::string, std::less<>> mReadValues;
    std::set<std::string, std::less<>> mReadRefs;
};

// The order matters: "stretch" sets a base that the explicit members then override, so a template
// can stretch and still give its own size.
void ApplyRect(Transform& transform, const Template::Node::RectPlan& rect)
{
    if (rect.stretch) {
        transform.SetAnchors({ 0, 0 }, { 1, 1 });
        transform.SetSizeDelta({ 0, 0 });
    }
    // A single given anchor keeps the other as it stands. With "stretch" and anchorMin [0.5,0],
    // the anchors become (0.5,0) and (1,1).
    if (rect.anchorMin || rect.anchorMax)
        transform.SetAnchors(rect.anchorMin.value_or(transform.anchorMin()), rect.anchorMax.value_or(transform.anchorMax()));
    if (rect.pivot)
        transform.SetPivot(*rect.pivot);
    if (rect.size)
        transform.SetSizeDelta(*rect.size);
    if (rect.pos)
        transform.SetAnchoredPosition(*rect.pos);
    // Comes after "pos", since SetLocalZ reads the anchored position and writes the same one back.
    if (rect.z)
        SetLocalZ(transform, *rect.z);
    if (rect.scale)
        transform.SetLocalScale(*rect.scale);
    if (rect.rotation)
        transform.SetLocalRotationZ(*rect.rotation);
}

// A component waiting for its fields. Both pointers are borrowed, the component from the new tree
// and the plan from the template's nodes, so the list must not outlive either; it lives only
// inside BuildDetached.
struct PendingBind {
    Component* component;
    const Template::Node::ComponentPlan* plan;
    std::string context;
};

// Creates the objects and components of one node and everything below it, but binds none of them.
// The pending list ends up in tree order, a parent's components before those of its children.
void BuildNode(GameObject& object, const Template::Node& node, const std::string& path, const std::string& templateName,
    BuildReport& report, std::vector<PendingBind>& pending)
{
    ApplyRect(object.transform(), node.rect);
    for (const auto& plan : node.components) {
        const std::string context = "[Template] " + templateName + ", object " + Quote(path) + ", component " + plan.type;
        if (!ComponentRegistry::IsRegistered(plan.type)) {
            report.Error(context + ": unknown component type " + Quote(plan.type));
            // Only this component is left out; the object, its other components and its children
            // are still built.
            continue;
        }
        auto created = ComponentRegistry::Create(plan.type);
        // Set before the component is added, so it joins the object with its flag already right.
        created->SetEnabled(plan.enabled);
        Component* component = object.AddComponent(std::move(created));
        pending.push_back({ component, &plan, context });
    }
    for (const auto& childNode : node.children) {
        GameObject* child = GameObject::Create(childNode.name, &object.transform());
        BuildNode(*child, childNode, path + "/" + childNode.name, templateName, report, pending);
    }
    // Last, so that no child was ever made under an inactive parent by mistake of order.
    if (!node.active)
        object.SetActive(false);
}

} // namespace

// ---- Shared with the live-object copy ----

void BuildReport::Error(const std::string& line)
{
    // Every error is logged; it is also collected when the caller gave a list, as ValidateTemplate
    // does and Instantiate does not.
    Log::Error(line);
    if (errors)
        errors->push_back(line);
}

void BuildReport::Warning(const std::string& line) { Log::Warning(line); }

// Paths start at the object that holds the component, or at the built root when they begin with
// '/'. The root's own name is not part of such a path: "/Panel/Title" looks for "Panel" directly
// under the root. Gives null when nothing is found.
GameObject* FindByPath(std::string_view path, GameObject& self, GameObject& root)
{
    if (path.empty() || path == ".")
        return &self;
    const Transform* from = &self.transform();
    if (path.front() == '/') {
        from = &root.transform();
        path.remove_prefix(1);
        if (path.empty())
            return &root;
    }
    Transform* found = from->Find(path);
    return found ? &found->gameObject() : nullptr;
}

void SetLocalZ(Transform& transform, float z)
{
    // SetLocalPosition recomputes the anchored position from the parent: put it back exactly.
    const Vec2 anchored = transform.anchoredPosition();
    const Vec3 local = transform.localPosition();
    transform.SetLocalPosition({ local.x, local.y, z });
    transform.SetAnchoredPosition(anchored);
}

// Takes over the built tree and returns a plain pointer to it. Without a parent the tree becomes a
// root of the given scene, or of the active one when none is given, and worldPositionStays plays
// no part.
GameObject* AttachBuilt(std::unique_ptr<GameObject> root, Transform* parent, bool worldPositionStays, Scene* scene)
{
    if (!parent) {
        Scene* target = scene ? scene : SceneManager::GetActiveScene();
        return target->AddRoot(std::move(root));
    }
    // A detached object can only enter through a scene: park it there inactive (so that
    // nothing of it runs), move it under the parent, then give it back its own flag, which
    // wakes the whole copy at once when the parent is active.
    const bool active = root->activeSelf();
    root->SetActive(false);
    // The parent's own scene comes first, so the copy is not parked in a different one. The given
    // or active scene serves only a parent that is in no scene yet.
    Scene* home = parent->gameObject().scene();
    if (!home)
        home = scene ? scene : SceneManager::GetActiveScene();
    GameObject* raw = home->AddRoot(std::move(root));
    raw->transform().SetParent(parent, worldPositionStays);
    // A root that the template marks inactive stays inactive.
    if (active)
        raw->SetActive(true);
    return raw;
}

// Returns null only for a malformed template. Unknown components and bad fields go to the report,
// and the tree is still returned, owned by the caller and in no scene.
std::unique_ptr<GameObject> BuildDetached(const Template& source, BuildReport& report)
{
    const Template::Node* rootNode = TemplateAccess::Root(source);
    if (!source.ok() || !rootNode) {
        report.Error("[Template] " + source.name() + " is malformed: " + source.error());
        return nullptr;
    }
    auto root = GameObject::CreateDetached(rootNode->name);
    std::vector<PendingBind> pending;
    BuildNode(*root, *rootNode, rootNode->name, source.name(), report, pending);
    // Every object exists now: bind, so that refs can reach any of them.
    for (auto& bind : pending) {
        // Relative ref paths start at the component's own object, and paths with a leading '/' at
        // the root of this copy, so copies do not refer to each other through them.
        TemplateBinder binder(report, bind.context, *bind.plan, bind.component->gameObject(), *root);
        bind.component->Bind(binder);
        binder.ReportUnread();
    }
    return root;
}

// ---- Template ----

void TemplateAccess::Set(Template& target, std::string name, const Json& object)
{
    target.mName = std::move(name);
    // Parsed into a separate node and handed over only when all of it is good, so a failed parse
    // leaves mRoot unset.
    auto node = std::make_unique<Template::Node>();
    std::string error;
    if (ParseNode(object, "", *node, error))
        target.mRoot = std::move(node);
    else
        target.mError = error.empty() ? "malformed" : error;
}

// Does not throw on a bad document: it stores the reason in mError and stops, and callers find out
// through ok().
Template::Template(std::string name, const Json& document)
    : mName(std::move(name))
{
    if (!document.IsObject()) {
        mError = "the document is not a JSON object";
        return;
    }
    if (document["kind"].AsString() != kAssetKind) {
        mError = "\"kind\" is not \"template\"";
        return;
    }
    const Json root = document["root"];
    if (!root.IsValid()) {
        mError = "there is no \"root\"";
        return;
    }
    // Set takes the name by value, so it gets a copy of mName and can move that back into the same
    // member.
    TemplateAccess::Set(*this, mName, root);
}

// For a bare object without "kind" and "root" around it, as the entries of a scene file are. A
// malformed object is not logged here but when it is built.
Template Template::FromObject(std::string name, const Json& object)
{
    Template made;
    TemplateAccess::Set(made, std::move(name), object);
    return made;
}

// These are defaulted here and not in the header because they may destroy the node tree, which
// needs the full definition of Node.
Template::~Template() = default;
Template::Template(Template&&) noexcept = default;
Template& Template::operator=(Template&&) noexcept = default;

// Logs the reason and returns null for broken JSON as well as for a bad tree, so a non-null result
// has passed every shape check.
std::shared_ptr<Template> Template::FromAsset(const Asset& asset)
{
    if (!asset.json.IsValid()) {
        Log::Error("[Template] " + asset.path + " is not well-formed JSON");
        return nullptr;
    }
    auto made = std::make_shared<Template>(asset.path, asset.json);
    if (!made->ok()) {
        Log::Error("[Template] " + asset.path + " is malformed: " + made->error());
        return nullptr;
    }
    return made;
}

std::shared_ptr<Template> Template::Load(std::string_view name)
{
    return Resources::Load<Template>("Prefabs/" + std::string(name));
}

GameObject* Template::Instantiate(Transform* parent, bool worldPositionStays) const
{
    // The namespace is spelled out because the plain name would find this member function instead
    // of the free one.
    return platform::Instantiate(*this, parent, worldPositionStays);
}

// Gets rid of the copy as well as logging, so the caller must not go on using the root.
void Template::ReportMissingRootComponent(GameObject& root, const std::type_info& type) const
{
    Log::Error("[Template] " + mName + ": the root has no " + ComponentRegistry::DisplayName(type)
        + "; the copy is destroyed");
    Destroy(&root);
}

// Returns null only when the template is malformed. Mistakes in single components or fields are
// logged, and the copy is still attached.
GameObject* Instantiate(const Template& source, Transform* parent, bool worldPositionStays)
{
    BuildReport report;
    auto root = BuildDetached(source, report);
    if (!root)
        return nullptr;
    return AttachBuilt(std::move(root), parent, worldPositionStays);
}

// Does a complete build, so it finds what a real copy would run into: unknown types, bad values,
// refs that lead nowhere. The errors are logged as well as returned.
std::vector<std::string> ValidateTemplate(const Template& source)
{
    std::vector<std::string> errors;
    BuildReport report { &errors };
    // The copy is never attached: no component of it runs, and it is freed here.
    auto copy = BuildDetached(source, report);
    return errors;
}

// ---- Scene files ----

namespace {

// Returns false when the file is missing, is of another kind or has a bad "objects". A single
// malformed object is only reported and skipped, and the scene still loads.
bool LoadSceneFile(Scene& scene)
{
    const std::string path = "Scenes/" + scene.name();
    auto asset = Resources::Load(path);
    if (!asset)
        return false;
    if (asset->kind != "scene") {
        Log::Error("[Template] " + path + " is not a scene file (kind " + Quote(asset->kind) + ")");
        return false;
    }
    const Json objects = asset->json["objects"];
    // Only a wrong kind is refused; a file with no "objects" at all passes this check.
    if (objects.IsValid() && !objects.IsArray()) {
        Log::Error("[Template] " + path + ": \"objects\" is not an array");
        return false;
    }
    // Build all, then attach all: Awake of any object may look for the others.
    std::vector<std::unique_ptr<GameObject>> built;
    BuildReport report;
    for (size_t i = 0; i < objects.Size(); ++i) {
        // The made-up name, such as "Scenes/Main object 0", tells which entry an error belongs to.
        // Each entry is a tree of its own, so a '/' in its refs means that entry's root and not
        // the scene.
        Template entry = Template::FromObject(path + " object " + std::to_string(i), objects[i]);
        if (auto root = BuildDetached(entry, report))
            built.push_back(std::move(root));
    }
    for (auto& root : built)
        AttachBuilt(std::move(root), nullptr, false, &scene);
    return true;
}

} // namespace

// Hands the reader above to SceneManager, so it must run before a scene is to be filled from its
// file.
void Template::InstallSceneLoader() { SceneManager::SetContentLoader(&LoadSceneFile); }

} // namespace velmora::platform
