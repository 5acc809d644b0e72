// 10,000 answers published through the request queue in one frame step: the loading overlay
// hidden, "remainCrystal" applied (every fourth answer carries one) and one event raised per
// answer, to one listener per path. The transport is replaced by pre-parsed answers handed
// back at once, so neither the network nor the JSON parser is measured. The counter
// us_per_answer is the frame step's time over 10,000; the goal is under 5 us (the store's
// answer handlers join later and add their own cost).

#include "foundation/DataManager.h"
#include "foundation/EventManager.h"
#include "foundation/net/QRXNetwork.h"
#include "foundation/PopupManager.h"
#include "platform/CommandLine.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/HttpClient.h"
#include "platform/Json.h"
#include "platform/Resources.h"
#include "support/LoopbackServer.h"

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

using velmora::DataManager;
using velmora::EventManager;
using velmora::PopupManager;
using velmora::QRXNetwork;
using velmora::platform::Engine;
using velmora::platform::HttpClient;
using velmora::platform::Json;
using velmora::test::LoopbackServer;

namespace {

constexpr int AnswerCount = 10000;

const std::array<const char*, 8> Paths = { "/hero/get", "/shop/buy", "/auction/search", "/worldmap/getFields",
    "/item/enchant", "/user/getReddot", "/message/getMessages", "/dungeon/info" };

// Runs frames until the queue has chosen a server (the loopback one), so it publishes.
bool SelectLoopbackServer(LoopbackServer& server)
{
    velmora::platform::CommandLine::Set(
        std::vector<std::string> { "bench_QueueBench", "--server-list", server.Url() + "/public/servers_live_v1.json" });
    QRXNetwork* network = QRXNetwork::Instance();
    network->CheckServers();
    const auto cap = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (HttpClient::Instance().InFlight() > 0 && std::chrono::steady_clock::now() < cap) {
        Engine::Step(0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    Engine::Step(1.0);
    return network->ReqState() == QRXNetwork::eReqState::Idle;
}

void BM_Dispatch10000Answers(benchmark::State& state)
{
    Engine::Reset();
    // The loading overlay's template comes from the game's resources.
    if (velmora::platform::Resources::Root().empty())
        velmora::platform::Resources::FindRoot(nullptr);
    LoopbackServer server;
    if (!server.Listening()) {
        state.SkipWithError("the loopback server did not start");
        return;
    }
    auto* root = velmora::platform::GameObject::Create("PopupRoot");
    PopupManager::SetRootTransform(&root->transform());
    DataManager* store = DataManager::Instance();
    if (!SelectLoopbackServer(server)) {
        state.SkipWithError("no server was chosen");
        return;
    }
    QRXNetwork* network = QRXNetwork::Instance();

    std::vector<Json> answers;
    for (int i = 0; i < 64; ++i) {
        std::string text = R"({"result":true,"seq":)" + std::to_string(i) + R"(,"items":[{"_id":"a1","code":501001}])";
        if (i % 4 == 0)
            text += R"(,"remainCrystal":)" + std::to_string(1000 + i);
        text += "}";
        answers.push_back(Json::Parse(text).value);
    }
    size_t next = 0;
    network->SetTransport([&](const QRXNetwork::cRequest& request) {
        network->ReceiveAnswer(request.cmd, answers[next++ % answers.size()]);
    });

    int64_t heard = 0;
    for (const char* path : Paths)
        EventManager::StartListening(path, EventManager::Listener("bench", [&heard](const std::string&, const Json&) { ++heard; }));

    const Json body = Json::Parse(R"({"heroId":"h1"})").value;
    double perAnswerSum = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < AnswerCount; ++i)
            network->Send(Paths[i % Paths.size()], body);
        // The hand-over frame: every request is answered at once and waits for the next step.
        Engine::Step(0);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        Engine::Step(0);
        const std::chrono::duration<double, std::micro> elapsed = std::chrono::steady_clock::now() - start;
        perAnswerSum += elapsed.count() / AnswerCount;
    }
    if (heard != static_cast<int64_t>(AnswerCount) * static_cast<int64_t>(state.iterations()))
        state.SkipWithError("not every answer was published once");
    benchmark::DoNotOptimize(store->UserInfo["crystal"].AsLong());

    const double perAnswer = perAnswerSum / static_cast<double>(state.iterations());
    state.counters["us_per_answer"] = perAnswer;
    state.counters["answers"] = benchmark::Counter(
        static_cast<double>(AnswerCount) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    std::printf("dispatch per answer: %.3f us (goal under 5 us)\n", perAnswer);

    network->SetTransport(nullptr);
    HttpClient::Instance().CancelAll();
    Engine::Reset();
}

} // namespace

BENCHMARK(BM_Dispatch10000Answers)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
