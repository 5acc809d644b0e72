// A server answer body through the request queue to every answer handler of the store: the
// body is read as the queue reads an HTTP answer, then published under each handler's path
// to a store that holds the sample player.
#include "FuzzSupport.h"

#include "foundation/DataManager.h"
#include "foundation/net/QRXNetwork.h"
#include "platform/Json.h"

using velmora::DataManager;
using velmora::QRXNetwork;
using velmora::platform::Json;

namespace {

// A store with its sample player and a queue past its server selection, which publishes the
// answers it is given and sends nothing anywhere.
QRXNetwork* ReadyQueue()
{
    velmora::fuzz::Clear();
    DataManager::Instance();
    QRXNetwork* queue = QRXNetwork::Instance();
    queue->SetTransport([](const QRXNetwork::cRequest&) {});
    // The server list cannot be fetched: after one window the fallback host is taken and the
    // queue publishes from then on.
    queue->CheckServers();
    // The refusal of the list's address completes in this frame; it needs no network.
    velmora::platform::Engine::Step(0);
    velmora::fuzz::Frame(1.0);
    if (queue->ReqState() != QRXNetwork::eReqState::Idle)
        velmora::fuzz::Fail("the queue did not finish its server selection");
    return queue;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    velmora::fuzz::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const Json::ParseResult parsed = Json::Parse(velmora::fuzz::Text(data, size));
    // The queue drops anything else before a handler sees it.
    if (!parsed.Ok() || !parsed.value.IsObject())
        return 0;
    QRXNetwork* queue = ReadyQueue();
    for (std::string_view name : DataManager::AnswerEventNames())
        queue->ReceiveAnswer(std::string(name), parsed.value.Clone());
    velmora::fuzz::Frame();
    velmora::fuzz::Frame();
    velmora::fuzz::Clear();
    return 0;
}
