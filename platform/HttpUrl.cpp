/*
 * Splits, escapes and classifies URLs with libcurl's own parser, so checks made here read a URL as
 * the transfer will. Split does the parsing; Host and Origin go through ReadWebUrl, which narrows
 * it to http and https. Failures come back as an empty optional or string, not as exceptions.
 */
#include "platform/HttpUrl.h"

#include "platform/Log.h"

#include <curl/curl.h>

#include <arpa/inet.h>
#include <netinet/in.h>

#include <algorithm>
#include <cctype>
#include <climits>

namespace velmora::platform {

namespace {

// The parts of an http or https URL; nothing for any other text.
std::optional<HttpUrl::Parts> ReadWebUrl(std::string_view url)
{
    auto parts = HttpUrl::Split(url);
    // Comparing with lower-case names is enough because Split has already lowered the scheme.
    if (parts && parts->scheme != "http" && parts->scheme != "https")
        return std::nullopt;
    return parts;
}

} // namespace

std::string HttpUrl::Escape(std::string_view text)
{
    // A length of 0 tells curl_easy_escape to call strlen, which a string_view without a
    // terminator cannot support.
    if (text.empty())
        return {};
    // curl_easy_escape takes its length as an int, so a larger size would be mangled by the cast.
    if (text.size() > static_cast<size_t>(INT_MAX)) {
        Log::Error("[HttpUrl::Escape] text too long to escape");
        return {};
    }
    // libcurl has ignored the handle argument since 7.82; none is made for it.
    char* escaped = curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()));
    if (!escaped) {
        Log::Error("[HttpUrl::Escape] libcurl could not escape a text");
        return {};
    }
    std::string result(escaped);
    curl_free(escaped);
    return result;
}

std::string HttpUrl::Parts::ForLog() const
{
    // Query, fragment and user info are not among the parts Split fills, so they stay out of the
    // log.
    return scheme + "://" + host + (port.empty() ? "" : ":" + port) + path;
}

std::optional<HttpUrl::Parts> HttpUrl::Split(std::string_view url)
{
    // libcurl reads a C string: a NUL inside the text would let it check a shorter URL unseen.
    if (url.empty() || url.find('\0') != std::string_view::npos)
        return std::nullopt;
    CURLU* handle = curl_url();
    if (!handle)
        return std::nullopt;
    std::optional<Parts> parts;
    // With no flags set, libcurl guesses no scheme: a text without one is refused.
    if (curl_url_set(handle, CURLUPART_URL, std::string(url).c_str(), 0) == CURLUE_OK) {
        // Starting at null lets the frees below run whichever of the reads succeeded, as curl_free
        // accepts null.
        char* scheme = nullptr;
        char* host = nullptr;
        char* port = nullptr;
        char* path = nullptr;
        if (curl_url_get(handle, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK
            && curl_url_get(handle, CURLUPART_HOST, &host, 0) == CURLUE_OK
            && curl_url_get(handle, CURLUPART_PATH, &path, 0) == CURLUE_OK) {
            parts.emplace();
            parts->scheme = scheme;
            parts->host = host;
            parts->path = path;
            // No port written is CURLUE_NO_PORT, which leaves it empty.
            if (curl_url_get(handle, CURLUPART_PORT, &port, 0) == CURLUE_OK)
                parts->port = port;
            std::transform(parts->scheme.begin(), parts->scheme.end(), parts->scheme.begin(),
                [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        }
        curl_free(scheme);
        curl_free(host);
        curl_free(port);
        curl_free(path);
    }
    curl_url_cleanup(handle);
    return parts;
}

std::string HttpUrl::Host(std::string_view url)
{
    const auto parts = ReadWebUrl(url);
    return parts ? parts->host : std::string();
}

std::string HttpUrl::Origin(std::string_view url)
{
    const auto parts = ReadWebUrl(url);
    if (!parts)
        return {};
    // The port appears whenever the URL spells it out, even if it is the scheme's default.
    return parts->scheme + "://" + parts->host + (parts->port.empty() ? "" : ":" + parts->port);
}

bool HttpUrl::IsLoopbackHost(std::string_view host)
{
    // inet_pton stops at a NUL, so a loopback address followed by one and more text would
    // otherwise pass.
    if (host.find('\0') != std::string_view::npos)
        return false;
    std::string name(host);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (name == "localhost")
        return true;
    // IPv6 hosts stand in brackets in a URL, but inet_pton wants them bare.
    if (name.size() > 2 && name.front() == '[' && name.back() == ']')
        name = name.substr(1, name.size() - 2);
    // inet_pton reads only exact dotted quads and IPv6 texts; anything else is a name.
    in_addr v4 {};
    // In host order the first octet is the top byte, so the whole 127 block counts as loopback.
    if (inet_pton(AF_INET, name.c_str(), &v4) == 1)
        return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6 {};
    // An IPv4-mapped address keeps its four IPv4 octets in bytes 12 to 15, so byte 12 gets the
    // same test for 127.
    if (inet_pton(AF_INET6, name.c_str(), &v6) == 1)
        return IN6_IS_ADDR_LOOPBACK(&v6) || (IN6_IS_ADDR_V4MAPPED(&v6) && v6.s6_addr[12] == 127);
    return false;
}

} // namespace velmora::platform
