#pragma once

#include "platform/Json.h"

namespace velmora {

// Whether a flag of a server answer is set. Server flags are JSON booleans: 1 or "true" do
// not count.
inline bool IsTrueFlag(const platform::Json& value) { return value.IsBool() && value.AsBool(); }

// Whether a server answer reports success: its "result" is the JSON true. A 1, a "1" or a
// "true" is no success, and neither is an answer without "result".
inline bool AnswerSucceeded(const platform::Json& answer) { return IsTrueFlag(answer["result"]); }

} // namespace velmora
