#include "platform/HttpUrl.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using velmora::platform::HttpUrl;

namespace {

struct LoopbackCase {
    const char* label;
    const char* url;
    bool loopback;
    friend void PrintTo(const LoopbackCase& c, std::ostream* os) { *os << c.label; }
};

class HttpUrlLoopback : public ::testing::TestWithParam<LoopbackCase> {
};

// The host is judged as libcurl reads it, which is where the HTTP client connects: the request
// queue uses the same reading and the same rule, so the two can never disagree.
TEST_P(HttpUrlLoopback, HostIsJudgedAsTheClientWillConnectToIt)
{
    const LoopbackCase& c = GetParam();
    const std::optional<HttpUrl::Parts> parts = HttpUrl::Split(c.url);
    ASSERT_TRUE(parts.has_value()) << c.url;
    EXPECT_EQ(parts->scheme, "http");
    EXPECT_EQ(HttpUrl::IsLoopbackHost(parts->host), c.loopback) << "host read as " << parts->host;
}

INSTANTIATE_TEST_SUITE_P(HttpUrl, HttpUrlLoopback,
    ::testing::Values(LoopbackCase { "DottedQuad", "http://127.0.0.1:8080/api", true },
        LoopbackCase { "ElsewhereInTheBlock", "http://127.45.6.7/api", true },
        LoopbackCase { "LeadingZeros", "http://127.000.000.001/api", true },
        LoopbackCase { "ShortForm", "http://127.1/api", true },
        LoopbackCase { "SingleNumber", "http://2130706433/api", true },
        LoopbackCase { "Localhost", "http://localhost/api", true },
        LoopbackCase { "LocalhostInCapitals", "HTTP://LocalHost:9/api", true },
        LoopbackCase { "Ipv6Loopback", "http://[::1]:8080/api", true },
        LoopbackCase { "Ipv6LoopbackWrittenOut", "http://[0:0:0:0:0:0:0:1]/api", true },
        LoopbackCase { "Ipv4MappedLoopback", "http://[::ffff:127.0.0.1]/api", true },
        LoopbackCase { "Ipv4MappedLoopbackInHex", "http://[::ffff:7f00:1]/api", true },
        LoopbackCase { "NextBlock", "http://128.0.0.1/api", false },
        LoopbackCase { "PrivateAddress", "http://10.0.0.1/api", false },
        LoopbackCase { "LookAlikeName", "http://127.0.0.1.example.com/api", false },
        LoopbackCase { "LocalhostSubdomain", "http://localhost.example.com/api", false },
        LoopbackCase { "LocalhostWithATrailingDot", "http://localhost./api", false },
        LoopbackCase { "OtherIpv6Address", "http://[::2]/api", false },
        LoopbackCase { "Ipv4MappedOtherAddress", "http://[::ffff:10.0.0.1]/api", false },
        LoopbackCase { "Ipv4CompatibleLoopback", "http://[::127.0.0.1]/api", false },
        LoopbackCase { "NamedHost", "http://example.com/api", false }),
    [](const auto& info) { return std::string(info.param.label); });

TEST(HttpUrl, OriginKeepsSchemeHostAndPortOfWebAddressesOnly)
{
    struct Case {
        const char* url;
        const char* host;
        const char* origin;
    } cases[] = {
        { "http://127.0.0.1:40487/public/servers_live_v1.json", "127.0.0.1", "http://127.0.0.1:40487" },
        { "https://files.velmora.game/public/servers_live_v1.json?v=2", "files.velmora.game", "https://files.velmora.game" },
        { "HTTP://LocalHost:8080", "LocalHost", "http://LocalHost:8080" },
        { "http://[::1]:9000/list", "[::1]", "http://[::1]:9000" },
        { "ftp://127.0.0.1/list", "", "" },
        { "servers.json", "", "" },
        { "", "", "" },
        { "http://", "", "" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HttpUrl::Host(c.url), c.host) << c.url;
        EXPECT_EQ(HttpUrl::Origin(c.url), c.origin) << c.url;
    }
    EXPECT_EQ(HttpUrl::Origin(std::string("http://127.0.0.1\0.evil.example/x", 32)), "") << "a NUL cuts nothing short";
}

TEST(HttpUrl, LoopbackHostsAreThoseThatCannotLeaveTheMachine)
{
    for (const char* host : { "localhost", "LOCALHOST", "127.0.0.1", "127.255.3.9", "[::1]", "::1", "[::ffff:127.0.0.1]" })
        EXPECT_TRUE(HttpUrl::IsLoopbackHost(host)) << host;
    // "127.000.000.001" and "127.0.0" are names as host texts: only libcurl's reading of a URL
    // turns them into addresses, and the rule is judged on that reading.
    for (const char* host : { "", "10.0.0.1", "128.0.0.1", "127.0.0", "127.000.000.001", "127.0.0.1.example.com",
             "localhost.example.com", "[::2]", "[::ffff:10.0.0.1]", "files.velmora.game" })
        EXPECT_FALSE(HttpUrl::IsLoopbackHost(host)) << host;
    EXPECT_FALSE(HttpUrl::IsLoopbackHost(std::string("127.0.0.1\0x", 11)));
}

TEST(HttpUrl, SplitKeepsThePortAndLeavesOutQueryAndCredentials)
{
    const auto parts = HttpUrl::Split("http://user:secret@127.0.0.1:5123/gacha/draw?sig=abc#top");
    ASSERT_TRUE(parts.has_value());
    EXPECT_EQ(parts->host, "127.0.0.1");
    EXPECT_EQ(parts->port, "5123");
    EXPECT_EQ(parts->path, "/gacha/draw");
    EXPECT_EQ(parts->ForLog(), "http://127.0.0.1:5123/gacha/draw");
    EXPECT_EQ(HttpUrl::Split("https://api.velmora.game/api")->ForLog(), "https://api.velmora.game/api");
}

TEST(HttpUrl, SplitRefusesWhatLibcurlCannotRead)
{
    const std::string urls[] = { "", "just some words", "http://exa mple.com:port/x", "http://127.0.0.1:99999/",
        std::string("http://127.0.0.1\0@example.com/", 30) };
    for (const std::string& url : urls) {
        SCOPED_TRACE(url);
        EXPECT_FALSE(HttpUrl::Split(url).has_value());
    }
}

} // namespace
