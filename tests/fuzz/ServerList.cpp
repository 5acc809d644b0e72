// The server list as the file server may send it: the queue keeps only servers the HTTP client
// will talk to, and never a plain-http one off this machine, which would see the access token.
#include "FuzzSupport.h"

#include "foundation/net/QRXNetwork.h"
#include "platform/HttpUrl.h"

using velmora::platform::HttpUrl;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    velmora::fuzz::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto servers = velmora::QRXNetwork::ReadServerList(velmora::fuzz::Text(data, size));
    if (!servers)
        return 0;
    int previous = -1;
    for (const auto& server : *servers) {
        if (server.index <= previous)
            velmora::fuzz::Fail("the servers are not in list order");
        previous = server.index;
        const auto parts = HttpUrl::Split(server.url);
        if (!parts || parts->host.empty())
            velmora::fuzz::Fail("a server was kept whose address the HTTP client cannot read");
        if (parts->scheme != "https" && !(parts->scheme == "http" && HttpUrl::IsLoopbackHost(parts->host)))
            velmora::fuzz::Fail("a server was kept that the HTTP client would refuse");
        if (!HttpUrl::Split(server.url + "/ping"))
            velmora::fuzz::Fail("a server was kept whose ping address the HTTP client cannot read");
    }
    return 0;
}
