#pragma once

#include "platform/Component.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

namespace velmora::platform {

// Component types by the name templates and scene files give them, and back. Copying a live
// object goes through it too, so a type that is not registered can be neither built from a
// template nor copied.
class ComponentRegistry {
public:
    using Factory = std::unique_ptr<Component> (*)();

    // Registers T (default-constructible) under a name. Registering the same type under the same
    // name again does nothing; a name already taken by another type, or a type already known
    // by another name, is refused with a logged error (the first registration stays).
    template<class T>
    static bool Register(std::string_view name)
    {
        static_assert(std::is_base_of_v<Component, T>, "only components are registered");
        return Register(name, typeid(T), [] { return std::unique_ptr<Component>(new T()); });
    }
    static bool Register(std::string_view name, const std::type_info& type, Factory factory);

    // A new component of the named type; null (logged) for an unknown name.
    static std::unique_ptr<Component> Create(std::string_view name);
    static bool IsRegistered(std::string_view name);
    // The registered name of the component's type (by its dynamic type), else the component's
    // own TypeName(); empty when neither knows it.
    static std::string NameOf(const Component& component);
    // The registered name of a type; empty when it is not registered.
    static std::string NameOf(const std::type_info& type);
    // A readable name of any type for error lines: its registered name, else the demangled
    // C++ name.
    static std::string DisplayName(const std::type_info& type);
};

} // namespace velmora::platform

#define VELMORA_REGISTRY_CONCAT_INNER(a, b) a##b
#define VELMORA_REGISTRY_CONCAT(a, b) VELMORA_REGISTRY_CONCAT_INNER(a, b)

// Registers a component type under a name when the program starts; use it once in the type's
// .cpp file at namespace scope. The libraries are linked whole, so the registrar is kept.
#define VELMORA_REGISTER_COMPONENT_AS(Type, name)                                                          \
    namespace {                                                                                            \
    [[maybe_unused]] const bool VELMORA_REGISTRY_CONCAT(kVelmoraRegistered, __LINE__)                      \
        = ::velmora::platform::ComponentRegistry::Register<Type>(name);                                    \
    }

// Registers a component type under its own (unqualified) class name: use it inside the
// type's namespace, e.g. VELMORA_REGISTER_COMPONENT(ModalInfo).
#define VELMORA_REGISTER_COMPONENT(Type) VELMORA_REGISTER_COMPONENT_AS(Type, #Type)
