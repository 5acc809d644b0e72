#include "platform/HttpUrl.h"

#include "platform/Log.h"

#include <curl/curl.h>

#include <arpa/inet.h>
#include <netinet/in.h>

#include <algorithm>
#include <cctype>
#include <climits>

namespace velmora::platform {

std::string HttpUrl::Escape(std::string_view text)
{
    if (text.empty())
        return {};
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
    return scheme + "://" + host + (port.empty() ? "" : ":" + port) + path;
}

std::optional<HttpUrl::Parts> HttpUrl::Split(std::string_view url)
{
    CURLU* handle = curl_url();
    if (!handle)
        return std::nullopt;
    std::optional<Parts> parts;
    // libcurl reads up to a NUL byte, which would let it check a shorter URL than the one given.
    if (url.find('\0') == std::string_view::npos
        && curl_url_set(handle, CURLUPART_URL, std::string(url).c_str(), 0) == CURLUE_OK) {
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

bool HttpUrl::IsLoopbackHost(std::string_view host)
{
    if (host.find('\0') != std::string_view::npos)
        return false;
    const auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
    constexpr std::string_view kLocalhost = "localhost";
    if (host.size() == kLocalhost.size()
        && std::equal(host.begin(), host.end(), kLocalhost.begin(), [&](char a, char b) { return lower(a) == b; }))
        return true;
    // inet_pton reads only exact dotted quads and IPv6 texts; anything else is a name.
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
        const std::string inner(host.substr(1, host.size() - 2));
        in6_addr v6 {};
        if (inet_pton(AF_INET6, inner.c_str(), &v6) != 1)
            return false;
        return IN6_IS_ADDR_LOOPBACK(&v6) || (IN6_IS_ADDR_V4MAPPED(&v6) && v6.s6_addr[12] == 127);
    }
    const std::string text(host);
    in_addr v4 {};
    return inet_pton(AF_INET, text.c_str(), &v4) == 1 && (ntohl(v4.s_addr) >> 24) == 127;
}

} // namespace velmora::platform
