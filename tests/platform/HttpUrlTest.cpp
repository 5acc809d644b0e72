#include "platform/HttpUrl.h"

#include <gtest/gtest.h>

#include <string>

using velmora::platform::HttpUrl;

namespace {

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
    for (const char* host : { "", "10.0.0.1", "128.0.0.1", "127.0.0", "127.0.0.1.example.com", "localhost.example.com",
             "[::2]", "[::ffff:10.0.0.1]", "files.velmora.game" })
        EXPECT_FALSE(HttpUrl::IsLoopbackHost(host)) << host;
    EXPECT_FALSE(HttpUrl::IsLoopbackHost(std::string("127.0.0.1\0x", 11)));
}

} // namespace
