#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmora::platform {

// Building blocks of addresses made from server data and settings. The escaping and the URL
// reading are libcurl's, so no screen writes its own encoder or parser, every address the game
// builds is read alike, and whoever checks a URL sees the host the HTTP client connects to.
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

    // The host of an http:// or https:// URL as Split reads it (an IPv6 address in brackets);
    // empty when the text is no such URL.
    static std::string Host(std::string_view url);
    // The scheme, host and port of an http:// or https:// URL, without a trailing "/"
    // ("http://127.0.0.1:8080" of "http://127.0.0.1:8080/public/list.json"); empty when the
    // text is no such URL.
    static std::string Origin(std::string_view url);

    // Whether a host stays on this machine: "localhost", an IPv4 address in 127.0.0.0/8, or
    // the IPv6 loopback address (in brackets or not, also as a mapped IPv4 loopback address).
    // This is the one rule for plain http: judged on the host as Split reads it, the HTTP
    // client talks plain http to such hosts alone, and the request queue takes no other
    // plain-http server.
    static bool IsLoopbackHost(std::string_view host);
};

} // namespace velmora::platform
