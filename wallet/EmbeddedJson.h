#pragma once

#include "platform/Json.h"

#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// A JSON document that a wallet's answer carries as a text. It is read as sent first; some
// wallet SDK builds escape the document once more, and only then are backslashes noise, so
// a text that does not parse is read again with its backslashes removed.
struct EmbeddedJson {
    std::string text;                        // the text as read: as sent, or without its backslashes
    std::optional<platform::Json> document; // the document, when one of the two readings parsed

    static EmbeddedJson Read(std::string_view sent);
};

} // namespace velmora
