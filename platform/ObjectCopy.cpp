// Copies of live objects (the Instantiate overload declared in Template.h).

#include "platform/Binder.h"
#include "platform/ComponentRegistry.h"
#include "platform/Template.h"
#include "platform/TemplateBuild.h"

#include <unordered_map>

namespace velmora::platform {

namespace {

using StoredValue = std::variant<bool, int, int64_t, float, double, std::string, Vec2, Vec3, Color, Json, SpriteRef>;
static_assert(std::variant_size_v<StoredValue> == std::variant_size_v<Binder::ValueSlot>,
    "every kind of value slot has a stored form");

// One field as the original's Bind named it.
struct Field {
    enum class Kind { Value, Ref, RefList, Enum };
    std::string name;
    Kind kind = Kind::Value;
    StoredValue value;
    std::vector<Object*> targets; // one for Ref, any number for RefList
    int64_t number = 0;           // Enum
};

// Reads the original's fields; it writes nothing back, so the original is left as it was.
class CaptureBinder final : public Binder {
public:
    std::vector<Field> fields;

protected:
    void BindValue(std::string_view field, ValueSlot slot) override
    {
        Field& recorded = Add(field, Field::Kind::Value);
        std::visit([&](auto* member) {
            using T = std::remove_pointer_t<decltype(member)>;
            recorded.value.template emplace<T>(*member);
        },
            slot);
    }
    bool BindRef(std::string_view field, Object*& target, const RefKind&) override
    {
        Add(field, Field::Kind::Ref).targets = { target };
        return false;
    }
    bool BindRefList(std::string_view field, std::vector<Object*>& targets, const RefKind&) override
    {
        Add(field, Field::Kind::RefList).targets = targets;
        return false;
    }
    bool BindEnum(std::string_view field, int64_t& value, const std::vector<EnumName>&) override
    {
        Add(field, Field::Kind::Enum).number = value;
        return false;
    }

private:
    Field& Add(std::string_view name, Field::Kind kind)
    {
        Field& added = fields.emplace_back();
        added.name = std::string(name);
        added.kind = kind;
        return added;
    }
};

// Writes the captured fields into the copy; targets inside the copied tree are remapped.
class ApplyBinder final : public Binder {
public:
    ApplyBinder(const std::vector<Field>& fields, const std::unordered_map<Object*, Object*>& remap)
        : mFields(fields)
        , mRemap(remap)
    {
    }

protected:
    void BindValue(std::string_view field, ValueSlot slot) override
    {
        const Field* recorded = Next(field, Field::Kind::Value);
        if (!recorded)
            return;
        std::visit([&](auto* member) {
            using T = std::remove_pointer_t<decltype(member)>;
            if (const T* value = std::get_if<T>(&recorded->value))
                *member = *value;
        },
            slot);
    }
    bool BindRef(std::string_view field, Object*& target, const RefKind&) override
    {
        const Field* recorded = Next(field, Field::Kind::Ref);
        if (!recorded || recorded->targets.size() != 1)
            return false;
        target = Remap(recorded->targets.front());
        return true;
    }
    bool BindRefList(std::string_view field, std::vector<Object*>& targets, const RefKind&) override
    {
        const Field* recorded = Next(field, Field::Kind::RefList);
        if (!recorded)
            return false;
        targets.clear();
        for (Object* target : recorded->targets)
            targets.push_back(Remap(target));
        return true;
    }
    bool BindEnum(std::string_view field, int64_t& value, const std::vector<EnumName>&) override
    {
        const Field* recorded = Next(field, Field::Kind::Enum);
        if (!recorded)
            return false;
        value = recorded->number;
        return true;
    }

private:
    // Bind names the same fields in the same order each time; should a Bind depend on state
    // and skip one, the field is looked up by name instead.
    const Field* Next(std::string_view name, Field::Kind kind)
    {
        const Field* found = nullptr;
        if (mNext < mFields.size() && mFields[mNext].name == name)
            found = &mFields[mNext++];
        else
            for (const Field& field : mFields)
                if (field.name == name) {
                    found = &field;
                    break;
                }
        return found && found->kind == kind ? found : nullptr;
    }
    Object* Remap(Object* target) const
    {
        if (!target)
            return nullptr;
        auto it = mRemap.find(target);
        // Outside the copied tree: the copy refers to the same target as the original.
        return it == mRemap.end() ? target : it->second;
    }

    const std::vector<Field>& mFields;
    const std::unordered_map<Object*, Object*>& mRemap;
    size_t mNext = 0;
};

struct ComponentPair {
    Component* original;
    Component* copy;
};

void CopyRect(const Transform& from, Transform& to)
{
    to.SetAnchors(from.anchorMin(), from.anchorMax());
    to.SetPivot(from.pivot());
    to.SetSizeDelta(from.sizeDelta());
    to.SetAnchoredPosition(from.anchoredPosition());
    SetLocalZ(to, from.localPosition().z);
    to.SetLocalScale(from.localScale());
    to.SetLocalRotationZ(from.localRotationZ());
}

std::string PathOf(const GameObject& object)
{
    std::string path = object.name();
    for (const Transform* t = object.transform().parent(); t; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}

// Makes the copy's objects and components (fields not yet bound), recording which original
// each came from. Components that cannot be copied map to null, so refs to them read empty.
void CopyNode(const GameObject& original, GameObject& copy, std::unordered_map<Object*, Object*>& remap,
    std::vector<ComponentPair>& pairs, BuildReport& report)
{
    remap[const_cast<GameObject*>(&original)] = &copy;
    CopyRect(original.transform(), copy.transform());
    for (const auto& component : original.components()) {
        if (component->IsMarkedDestroyed())
            continue;
        const std::string type = ComponentRegistry::NameOf(*component);
        if (type.empty() || !ComponentRegistry::IsRegistered(type)) {
            const Component& unregistered = *component;
            report.Error("[Instantiate] " + PathOf(original) + ": component "
                + ComponentRegistry::DisplayName(typeid(unregistered)) + " is not registered and cannot be copied");
            remap[component.get()] = nullptr;
            continue;
        }
        auto made = ComponentRegistry::Create(type);
        made->SetEnabled(component->enabled());
        Component* added = copy.AddComponent(std::move(made));
        remap[component.get()] = added;
        pairs.push_back({ component.get(), added });
    }
    for (const auto& child : original.transform().children()) {
        if (child->IsMarkedDestroyed())
            continue;
        GameObject* childCopy = GameObject::Create(child->name(), &copy.transform());
        CopyNode(*child, *childCopy, remap, pairs, report);
    }
    if (!original.activeSelf())
        copy.SetActive(false);
}

} // namespace

GameObject* Instantiate(GameObject& original, Transform* parent, bool worldPositionStays)
{
    if (original.IsMarkedDestroyed())
        return nullptr;
    BuildReport report;
    auto root = GameObject::CreateDetached(original.name());
    std::unordered_map<Object*, Object*> remap;
    std::vector<ComponentPair> pairs;
    CopyNode(original, *root, remap, pairs, report);
    // Every object of the copy exists now, so every inner ref has somewhere to point.
    for (const auto& [from, to] : pairs) {
        CaptureBinder capture;
        from->Bind(capture);
        ApplyBinder apply(capture.fields, remap);
        to->Bind(apply);
    }
    if (worldPositionStays) {
        // The copy is detached, so its local placement is a world one until it is attached.
        const Transform& source = original.transform();
        root->transform().SetLocalPosition(source.position());
        root->transform().SetLocalScale(source.lossyScale());
        root->transform().SetLocalRotationZ(source.rotationZ());
    }
    return AttachBuilt(std::move(root), parent, worldPositionStays);
}

} // namespace velmora::platform
