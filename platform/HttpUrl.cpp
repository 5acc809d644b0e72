#include "platform/HttpUrl.h"

#include "platform/Log.h"

#include <curl/curl.h>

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

} // namespace velmora::platform
