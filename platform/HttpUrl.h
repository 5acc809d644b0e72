#pragma once

#include <string>
#include <string_view>

namespace velmora::platform {

// Building blocks of addresses made from server data and settings. The escaping and the URL
// reading are libcurl's, so no screen writes its own encoder or parser and every address the
// game builds is read alike.
class HttpUrl {
public:
    // Percent-encodes every byte but the unreserved ones (letters, digits, "-", ".", "_",
    // "~"), so the text is safe as one path segment or query value. Empty for empty text.
    static std::string Escape(std::string_view text);

    // The host of an http:// or https:// URL as the URL writes it (an IPv6 address in
    // brackets); empty when the text is no such URL.
    static std::string Host(std::string_view url);
    // The scheme, host and port of an http:// or https:// URL, without a trailing "/"
    // ("http://127.0.0.1:8080" of "http://127.0.0.1:8080/public/list.json"); empty when the
    // text is no such URL.
    static std::string Origin(std::string_view url);
    // Whether a host stays on this machine: "localhost", an IPv4 address in 127.0.0.0/8, or
    // the IPv6 loopback address (in brackets or not, also as a mapped IPv4 loopback address).
    static bool IsLoopbackHost(std::string_view host);
};

} // namespace velmora::platform
