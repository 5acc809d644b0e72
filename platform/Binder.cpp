/*
 * Maps a value slot to a printable kind name.
 */
#include "platform/Binder.h"

namespace velmora::platform {

std::string_view ValueKindName(const Binder::ValueSlot& slot)
{
    // Entries follow the order of ValueSlot's alternatives; the assert below checks only their
    // number.
    static constexpr std::string_view kNames[] = { "bool", "int", "int64", "float", "double", "text", "Vec2",
        "Vec3", "Color", "Json", "sprite" };
    static_assert(std::size(kNames) == std::variant_size_v<Binder::ValueSlot>);
    return kNames[slot.index()];
}

} // namespace velmora::platform
