#pragma once

#include <string>
#include <string_view>

namespace velmora {

// The file server: where the server list, the event banners and the app icon live. It is the
// deployment's host over https, except when the game is pointed at a server list on this
// machine ("--server-list http://127.0.0.1:PORT/...", as local play and the end-to-end tests
// do): that server then serves the files too, so a local game fetches nothing from the
// remote host.
class FileServer {
public:
    // The deployment's file server host until SetHost says otherwise.
    static constexpr std::string_view kDefaultHost = "files.velmora.game";
    // Where the server list lies on the file server.
    static constexpr std::string_view kServerListPath = "/public/servers_live_v1.json";

    // The deployment's host, a setting of the system.
    static const std::string& Host();
    static void SetHost(std::string host);

    // Where files are fetched from, without a trailing "/": the scheme, host and port of a
    // "--server-list" on a loopback host, else "https://" + Host().
    static std::string BaseUrl();
    // BaseUrl() followed by the path (which starts with "/").
    static std::string Url(std::string_view path);
    // The server list to download: the "--server-list" URL when one is given, else the list
    // on the deployment's file server.
    static std::string ServerListUrl();
};

} // namespace velmora
