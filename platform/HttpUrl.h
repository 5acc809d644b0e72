#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmora::platform {

// Building blocks of addresses made from server data. The escaping and the reading of a URL
// are libcurl's, so no screen writes its own encoder, every address the game builds escapes
// alike, and whoever checks a URL sees the host the HTTP client will connect to.
class HttpUrl {
public:
    // Percent-encodes every byte but the unreserved ones (letters, digits, "-", ".", "_",
    // "~"), so the text is safe as one path segment or query value. Empty for empty text.
    static std::string Escape(std::string_view text);

    // What libcurl reads in an absolute URL.
    struct Parts {
        std::string scheme; // in lower case
        std::string host;   // as libcurl normalises it: "127.000.000.001" reads "127.0.0.1", IPv6 in brackets
        std::string port;   // as written; empty when the URL names none
        std::string path;
        // The URL as the log may show it: scheme, host, port and path, never the query, the
        // fragment or credentials.
        std::string ForLog() const;
    };
    // The parts of an absolute URL, or nothing when libcurl cannot read it.
    static std::optional<Parts> Split(std::string_view url);

    // Whether a host, as Split gives it, cannot leave this machine: "localhost" in any case,
    // an IPv4 address in 127.0.0.0/8, "[::1]" or an IPv4-mapped "[::ffff:127.x.y.z]". This is
    // the one rule for plain http: the HTTP client talks it to such hosts alone, and the
    // request queue takes no other plain-http server.
    static bool IsLoopbackHost(std::string_view host);
};

} // namespace velmora::platform
