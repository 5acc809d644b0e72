/*
 * Builds every file URL from one process-wide host string. Nothing is cached: the command line and
 * the host are read on each call, so SetHost affects the next URL built, not those already handed
 * out.
 */
#include "foundation/net/FileServer.h"

#include "platform/CommandLine.h"
#include "platform/HttpUrl.h"

#include <utility>

namespace velmora {

namespace {

std::string& DeploymentHost()
{
    // Built on the first call, so it is ready even for a caller that runs during static
    // initialization.
    static std::string host { FileServer::kDefaultHost };
    return host;
}

} // namespace

const std::string& FileServer::Host() { return DeploymentHost(); }

void FileServer::SetHost(std::string host) { DeploymentHost() = std::move(host); }

std::string FileServer::BaseUrl()
{
    using platform::HttpUrl;
    if (const auto list = platform::CommandLine::Value("--server-list")) {
        const std::string origin = HttpUrl::Origin(*list);
        if (!origin.empty() && HttpUrl::IsLoopbackHost(HttpUrl::Host(*list)))
            return origin;
    }
    return "https://" + Host();
}

std::string FileServer::Url(std::string_view path) { return BaseUrl() + std::string(path); }

std::string FileServer::ServerListUrl()
{
    return platform::CommandLine::Value("--server-list").value_or("https://" + Host() + std::string(kServerListPath));
}

} // namespace velmora
