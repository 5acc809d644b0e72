#pragma once

#include "platform/Binder.h"
#include "platform/DrawList.h"

#include <string_view>

namespace velmora::platform {

// Template fields shared by several UI components: a TextAnchor by its name ("UpperLeft" ..
// "LowerRight").
inline void BindTextAnchor(Binder& b, std::string_view field, TextAnchor& member)
{
    b.Enum(field, member,
        { { "UpperLeft", TextAnchor::UpperLeft }, { "UpperCenter", TextAnchor::UpperCenter },
            { "UpperRight", TextAnchor::UpperRight }, { "MiddleLeft", TextAnchor::MiddleLeft },
            { "MiddleCenter", TextAnchor::MiddleCenter }, { "MiddleRight", TextAnchor::MiddleRight },
            { "LowerLeft", TextAnchor::LowerLeft }, { "LowerCenter", TextAnchor::LowerCenter },
            { "LowerRight", TextAnchor::LowerRight } });
}

} // namespace velmora::platform
