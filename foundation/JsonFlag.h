#pragma once

#include "platform/Json.h"

namespace velmora {

// Whether a flag of a server answer is set. Server flags are JSON booleans: 1 or "true" do
// not count.
inline bool IsTrueFlag(const platform::Json& value) { return value.IsBool() && value.AsBool(); }

} // namespace velmora
