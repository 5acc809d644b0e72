#include "platform/HttpUrl.h"

#include "platform/Log.h"

#include <curl/curl.h>

#include <arpa/inet.h>
#include <netinet/in.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <optional>

namespace velmora::platform {

namespace {

struct UrlParts {
    std::string scheme;
    std::string host;
    std::string port; // empty when the URL gives none
};

// The parts of an http or https URL, read by libcurl; nothing for any other text.
std::optional<UrlParts> ReadUrl(std::string_view url)
{
    // libcurl reads a C string: a NUL inside the text would cut it short unseen.
    if (url.empty() || url.find('\0') != std::string_view::npos)
        return std::nullopt;
    CURLU* handle = curl_url();
    if (!handle)
        return std::nullopt;
    std::optional<UrlParts> parts;
    const std::string text(url);
    if (curl_url_set(handle, CURLUPART_URL, text.c_str(), 0) == CURLUE_OK) {
        char* scheme = nullptr;
        char* host = nullptr;
        char* port = nullptr;
        if (curl_url_get(handle, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK
            && curl_url_get(handle, CURLUPART_HOST, &host, 0) == CURLUE_OK) {
            parts = UrlParts { scheme, host, {} };
            if (curl_url_get(handle, CURLUPART_PORT, &port, 0) == CURLUE_OK && port)
                parts->port = port;
        }
        curl_free(scheme);
        curl_free(host);
        curl_free(port);
    }
    curl_url_cleanup(handle);
    if (parts && parts->scheme != "http" && parts->scheme != "https")
        return std::nullopt;
    return parts;
}

} // namespace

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

std::string HttpUrl::Host(std::string_view url)
{
    const auto parts = ReadUrl(url);
    return parts ? parts->host : std::string();
}

std::string HttpUrl::Origin(std::string_view url)
{
    const auto parts = ReadUrl(url);
    if (!parts)
        return {};
    return parts->scheme + "://" + parts->host + (parts->port.empty() ? "" : ":" + parts->port);
}

bool HttpUrl::IsLoopbackHost(std::string_view host)
{
    if (host.find('\0') != std::string_view::npos)
        return false;
    std::string name(host);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (name == "localhost")
        return true;
    if (name.size() > 2 && name.front() == '[' && name.back() == ']')
        name = name.substr(1, name.size() - 2);
    in_addr v4 {};
    if (inet_pton(AF_INET, name.c_str(), &v4) == 1)
        return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6 {};
    if (inet_pton(AF_INET6, name.c_str(), &v6) == 1)
        return IN6_IS_ADDR_LOOPBACK(&v6) || (IN6_IS_ADDR_V4MAPPED(&v6) && v6.s6_addr[12] == 127);
    return false;
}

} // namespace velmora::platform
