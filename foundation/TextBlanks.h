#pragma once

#include <string_view>

namespace velmora {

// The text without the spaces and tabs around it. Typed and server texts are read with
// these two blanks only: a line break is never taken as padding.
inline std::string_view TrimBlanks(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

} // namespace velmora
