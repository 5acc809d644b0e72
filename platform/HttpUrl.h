#pragma once

#include <string>
#include <string_view>

namespace velmora::platform {

// Building blocks of addresses made from server data. The escaping is libcurl's, so no screen writes
// its own encoder and every address the game builds escapes alike.
class HttpUrl {
public:
    // Percent-encodes every byte but the unreserved ones (letters, digits, "-", ".", "_",
    // "~"), so the text is safe as one path segment or query value. Empty for empty text.
    static std::string Escape(std::string_view text);
};

} // namespace velmora::platform
