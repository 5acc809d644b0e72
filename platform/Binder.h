#pragma once

#include "platform/GameObject.h"
#include "platform/Json.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Ref.h"
#include "platform/SpriteRef.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <variant>
#include <vector>

namespace velmora::platform {

// The one place a component names its template fields. A component overrides
//     void Bind(Binder& b) override
//     {
//         b.Value("color", mColor);
//         b.Ref("btnOk", mBtnOk);
//         b.RefList("rows", mRows);
//         b.Enum("alignment", mAlignment, { { "UpperLeft", TextAnchor::UpperLeft }, ... });
//     }
// and the same function serves every direction: a template binder writes the members from
// the template's JSON, a copying binder reads them from the original and writes them into the
// copy. Bind must name the same fields in the same order each time it runs.
//
// Values are optional: a field the template does not name (or names as null) keeps the
// member's default. A value of the wrong JSON kind, an unknown enum name, or a reference
// that does not resolve is an error logged by the binder with the template, the object
// path, the component type and the field; the member is then left as it was (a reference
// becomes empty).
//
// Template JSON per kind: bool (true/false), numbers, texts, Vec2 [x,y], Vec3 [x,y,z] (or
// [x,y] with z 0), Color [r,g,b,a] in bytes 0-255 (a defaults to 255) or "#RRGGBB[AA]",
// SpriteRef "atlas:name", Json any value (shared, not copied), enums by name.
class Binder {
public:
    // Where a value field lives: one of the kinds a template can hold.
    using ValueSlot = std::variant<bool*, int*, int64_t*, float*, double*, std::string*, Vec2*, Vec3*,
        Color*, Json*, SpriteRef*>;
    // What a reference field points at: pick finds the target on the object a path led to
    // (the object itself or its first component of the field's type; null when it has none),
    // type names the field's type for error lines.
    struct RefKind {
        Object* (*pick)(GameObject&);
        const std::type_info* type;
    };
    // One name of an enumeration with its value.
    using EnumName = std::pair<std::string_view, int64_t>;

    virtual ~Binder() = default;

    // Value fields.
    void Value(std::string_view field, bool& member) { BindValue(field, ValueSlot(&member)); }
    void Value(std::string_view field, int& member) { BindValue(field, ValueSlot(&member)); }
    void Value(std::string_view field, int64_t& member) { BindValue(field, ValueSlot(&member)); }
    void Value(std::string_view field, float& member) { BindValue(field, ValueSlot(&member)); }
    void Value(std::string_view field, double& member) { BindValue(field, ValueSlot(&member)); }
    void Value(std::string_view field, std::string& member) { BindValue(field, ValueSlot(&member)); }
    void Value(std::string_view field, Vec2& member) { BindValue(field, ValueSlot(&member)); }
    void Value(std::string_view field, Vec3& member) { BindValue(field, ValueSlot(&member)); }
    void Value(std::string_view field, Color& member) { BindValue(field, ValueSlot(&member)); }
    void Value(std::string_view field, Json& member) { BindValue(field, ValueSlot(&member)); }
    void Value(std::string_view field, SpriteRef& member) { BindValue(field, ValueSlot(&member)); }

    // A reference to a GameObject or to a component of type T (the first one on the object
    // the template's path names).
    template<class T>
    void Ref(std::string_view field, platform::Ref<T>& member)
    {
        Object* target = member.Get();
        if (BindRef(field, target, RefKind { &Pick<T>, &typeid(T) }))
            member = CastTarget<T>(target);
    }

    // A list of references, in order; an entry that does not resolve stays as an empty Ref
    // so that positions are kept.
    template<class T>
    void RefList(std::string_view field, std::vector<platform::Ref<T>>& member)
    {
        std::vector<Object*> targets;
        targets.reserve(member.size());
        for (const auto& ref : member)
            targets.push_back(ref.Get());
        if (!BindRefList(field, targets, RefKind { &Pick<T>, &typeid(T) }))
            return;
        member.clear();
        for (Object* target : targets)
            member.push_back(CastTarget<T>(target));
    }

    // An enum (or an int-backed field) written by name in templates; a template may also give
    // the number of one of the listed values.
    template<class E>
    void Enum(std::string_view field, E& member,
        std::initializer_list<std::pair<std::string_view, std::type_identity_t<E>>> names)
    {
        static_assert(std::is_enum_v<E> || std::is_integral_v<E>, "Enum binds enums or integers");
        std::vector<EnumName> erased;
        erased.reserve(names.size());
        for (const auto& [name, value] : names)
            erased.emplace_back(name, static_cast<int64_t>(value));
        int64_t value = static_cast<int64_t>(member);
        if (BindEnum(field, value, erased))
            member = static_cast<E>(value);
    }

protected:
    // The type-erased forms each binder implements. A value binder reads or writes through
    // the slot; the ref and enum forms return true when they wrote a new target or value.
    virtual void BindValue(std::string_view field, ValueSlot slot) = 0;
    virtual bool BindRef(std::string_view field, Object*& target, const RefKind& kind) = 0;
    virtual bool BindRefList(std::string_view field, std::vector<Object*>& targets, const RefKind& kind) = 0;
    virtual bool BindEnum(std::string_view field, int64_t& value, const std::vector<EnumName>& names) = 0;

private:
    template<class T>
    static Object* Pick(GameObject& object)
    {
        static_assert(std::is_base_of_v<Object, T>, "Ref fields name a GameObject or a component type");
        if constexpr (std::is_same_v<T, GameObject>)
            return &object;
        else
            return object.GetComponent<T>();
    }
    template<class T>
    static T* CastTarget(Object* target)
    {
        return dynamic_cast<T*>(target);
    }
};

// The name of a value slot's kind ("bool", "Vec2", ...), for error lines.
std::string_view ValueKindName(const Binder::ValueSlot& slot);

} // namespace velmora::platform
