/*
 * Keeps a two-way table between component types and their names, filled by registrars at program
 * start and read when a component is built by name or its name is asked for. Register checks both
 * directions before it writes, so one name stands for one type and one type has one name. Lookups
 * of a type fall back on the component's own TypeName() or on the demangled C++ name, depending on
 * who asks.
 */
#include "platform/ComponentRegistry.h"

#include "platform/Log.h"

#include <cxxabi.h>
#include <cstdlib>
#include <map>
#include <typeindex>
#include <unordered_map>

namespace velmora::platform {

namespace {

struct Entry {
    std::type_index type;
    std::string typeName; // demangled, for error lines
    ComponentRegistry::Factory factory;
};

// Both maps describe the same registrations and must change together. The transparent std::less<>
// lets byName be searched with a string_view without building a string.
struct Registry {
    std::map<std::string, Entry, std::less<>> byName;
    std::unordered_map<std::type_index, std::string> byType;
};

// A function-local table, so registrars running at static initialisation in any order find it
// ready.
Registry& TheRegistry()
{
    static Registry registry;
    return registry;
}

std::string Demangle(const std::type_info& type)
{
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer, so it is copied into the string and released with
    // free; on failure the mangled name is kept, and free accepts the null pointer.
    char* text = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && text ? text : type.name();
    std::free(text);
    return name;
}

} // namespace

bool ComponentRegistry::Register(std::string_view name, const std::type_info& type, Factory factory)
{
    auto& registry = TheRegistry();
    if (name.empty() || !factory) {
        Log::Error("[ComponentRegistry] refused a registration of " + Demangle(type) + " without a name or factory");
        return false;
    }
    if (auto it = registry.byName.find(name); it != registry.byName.end()) {
        // Repeating an identical registration counts as success and has to be caught here, because
        // the byType check below would refuse it.
        if (it->second.type == std::type_index(type))
            return true;
        Log::Error("[ComponentRegistry] \"" + std::string(name) + "\" is already registered for "
            + it->second.typeName + "; " + Demangle(type) + " refused");
        return false;
    }
    if (auto it = registry.byType.find(std::type_index(type)); it != registry.byType.end()) {
        Log::Error("[ComponentRegistry] " + Demangle(type) + " is already registered as \"" + it->second
            + "\"; \"" + std::string(name) + "\" refused");
        return false;
    }
    // Reached only after every check has passed, so a refused registration leaves both maps as
    // they were.
    registry.byName.emplace(std::string(name), Entry { std::type_index(type), Demangle(type), factory });
    registry.byType.emplace(std::type_index(type), std::string(name));
    return true;
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name)
{
    auto& registry = TheRegistry();
    auto it = registry.byName.find(name);
    if (it == registry.byName.end()) {
        Log::Error("[ComponentRegistry] unknown component type \"" + std::string(name) + "\"");
        return nullptr;
    }
    return it->second.factory();
}

bool ComponentRegistry::IsRegistered(std::string_view name)
{
    return TheRegistry().byName.count(name) > 0;
}

std::string ComponentRegistry::NameOf(const Component& component)
{
    // typeid on a reference to a polymorphic object gives its dynamic type, so a derived class is
    // looked up as itself and not as Component.
    std::string registered = NameOf(typeid(component));
    return registered.empty() ? std::string(component.TypeName()) : registered;
}

std::string ComponentRegistry::NameOf(const std::type_info& type)
{
    auto& registry = TheRegistry();
    auto it = registry.byType.find(std::type_index(type));
    return it == registry.byType.end() ? std::string {} : it->second;
}

std::string ComponentRegistry::DisplayName(const std::type_info& type)
{
    std::string registered = NameOf(type);
    return registered.empty() ? Demangle(type) : registered;
}

} // namespace velmora::platform
