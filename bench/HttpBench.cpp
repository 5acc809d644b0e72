// 1,000 form POSTs to the loopback server through the game's client, five in flight at a time
// the way the game sends them, with the frame loop's Poll() spinning. The counter overhead_us is
// the client's cost per request: the wall time minus the time the server spent inside its
// handlers, over 1,000. The goal is under 50 us.

#include "platform/HttpClient.h"
#include "support/LoopbackServer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

using velmora::platform::HttpClient;
using velmora::platform::HttpResponse;
using velmora::test::LoopbackServer;

namespace {

constexpr int RequestCount = 1000;
constexpr int InFlight = 5;

void BM_Post1000FiveInFlight(benchmark::State& state)
{
    LoopbackServer server;
    if (!server.Listening()) {
        state.SkipWithError("the loopback server did not start");
        return;
    }
    server.On("/user/sync", [](const LoopbackServer::Request&) { return std::string(R"({"result":true,"seq":1})"); });
    const std::string url = server.Url() + "/user/sync";
    HttpClient& client = HttpClient::Instance();

    double overheadSum = 0;
    double serverSum = 0;
    int failures = 0;
    for (auto _ : state) {
        int sent = 0;
        int done = 0;
        std::function<void()> send;
        auto finished = [&](const HttpResponse& response) {
            ++done;
            failures += response.success ? 0 : 1;
            if (sent < RequestCount)
                send();
        };
        send = [&] {
            const std::string json = R"({"seq":)" + std::to_string(sent) + R"(,"hero":"a1","gold":1200})";
            client.Post(url, { { "json", json } }, { { "x-access-token", "bench" } }, finished);
            ++sent;
        };

        server.ClearRequests();
        const auto serverBefore = server.HandlingTime();
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < InFlight; ++i)
            send();
        while (done < RequestCount)
            client.Poll();
        const std::chrono::duration<double, std::micro> total = std::chrono::steady_clock::now() - start;
        const std::chrono::duration<double, std::micro> inServer = server.HandlingTime() - serverBefore;
        overheadSum += (total - inServer).count() / RequestCount;
        serverSum += inServer.count() / RequestCount;
    }
    if (failures > 0)
        state.SkipWithError("some requests failed");
    const double iterations = static_cast<double>(state.iterations());
    state.counters["overhead_us"] = overheadSum / iterations;
    state.counters["server_us"] = serverSum / iterations;
    state.counters["requests"] = benchmark::Counter(
        static_cast<double>(RequestCount) * iterations, benchmark::Counter::kIsRate);
    std::printf("client overhead per request: %.1f us (goal under 50 us)\n", overheadSum / iterations);
}

} // namespace

BENCHMARK(BM_Post1000FiveInFlight)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
