/*
 * Checks how the address of the game's file server follows from the command line and the
 * configured host. A "--server-list" URL on a loopback host replaces the file server with its own
 * scheme, host and port; otherwise the configured host stays in use. Both inputs are process-wide,
 * so the tests set them before asking and put them back afterwards.
 */
#include "foundation/net/FileServer.h"
#include "platform/CommandLine.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace velmora {
namespace {

struct ServerListCase {
    const char* name;
    std::vector<std::string> arguments;
    const char* baseUrl;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const ServerListCase& c, std::ostream* out) { *out << c.name; }

class FileServerFrom : public ::testing::TestWithParam<ServerListCase> {
protected:
    // Runs even when an expectation failed, so the arguments of one case do not reach the next
    // test.
    void TearDown() override { platform::CommandLine::Set(std::vector<std::string> {}); }
};

// Local play points the game at a server list on this machine: the banners and every other
// file then come from that server, never from the remote host.
TEST_P(FileServerFrom, TheServerListTheGameIsPointedAt)
{
    platform::CommandLine::Set(GetParam().arguments);
    EXPECT_EQ(FileServer::BaseUrl(), GetParam().baseUrl);
    EXPECT_EQ(FileServer::Url("/tmp/spring_en.png"), std::string(GetParam().baseUrl) + "/tmp/spring_en.png");
}

const ServerListCase kServerLists[] = {
    { "NoServerList", { "velmora" }, "https://files.velmora.game" },
    { "LocalServer", { "velmora", "--server-list", "http://127.0.0.1:40487/public/servers_live_v1.json" },
        "http://127.0.0.1:40487" },
    { "LocalServerByName", { "velmora", "--server-list", "http://localhost:8080/list.json" }, "http://localhost:8080" },
    { "LocalHttps", { "velmora", "--server-list", "https://[::1]:8443/list.json" }, "https://[::1]:8443" },
    { "RemoteListKeepsTheDeploymentsFiles", { "velmora", "--server-list", "https://mirror.example.org/list.json" },
        "https://files.velmora.game" },
    { "MalformedList", { "velmora", "--server-list", "not a url" }, "https://files.velmora.game" },
};

INSTANTIATE_TEST_SUITE_P(FileServer, FileServerFrom, ::testing::ValuesIn(kServerLists),
    [](const ::testing::TestParamInfo<ServerListCase>& info) { return std::string(info.param.name); });

TEST(FileServer, ServerListIsTheGivenOneOrTheDeploymentsOwn)
{
    platform::CommandLine::Set(std::vector<std::string> { "velmora" });
    EXPECT_EQ(FileServer::ServerListUrl(), "https://files.velmora.game/public/servers_live_v1.json");
    FileServer::SetHost("cdn.example.org");
    EXPECT_EQ(FileServer::ServerListUrl(), "https://cdn.example.org/public/servers_live_v1.json");
    EXPECT_EQ(FileServer::BaseUrl(), "https://cdn.example.org");
    // SetHost changes static state that TEST has no fixture to restore, so the default goes back
    // here.
    FileServer::SetHost(std::string(FileServer::kDefaultHost));
    platform::CommandLine::Set(std::vector<std::string> { "velmora", "--server-list", "http://127.0.0.1:9/l.json" });
    EXPECT_EQ(FileServer::ServerListUrl(), "http://127.0.0.1:9/l.json");
    platform::CommandLine::Set(std::vector<std::string> {});
}

} // namespace
} // namespace velmora
