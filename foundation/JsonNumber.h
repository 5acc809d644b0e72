#pragma once

#include "platform/Json.h"

#include <cstdint>
#include <optional>

namespace velmora {

// The one reading of an integer that an answer sends, the game server's or a wallet's: a
// number cut toward zero (saturated at the ends of 64 bits), or a text holding a decimal
// integer; nothing for any other value, so a malformed count is never taken as 0.
inline std::optional<int64_t> ReadAnswerInteger(const platform::Json& value)
{
    if (value.IsNumber())
        return value.AsLong();
    if (value.IsString())
        return value.GetInteger();
    return std::nullopt;
}

} // namespace velmora
