// The event bus on its two hot paths: a raise reaching 20 listeners (a busy answer such as
// "/hero/equip" with the store, the lobby and its widgets listening), and a screen's
// subscribe/unsubscribe cycle over 10 names (a lobby page activated and deactivated).
// Times are nanoseconds: per raise, and per cycle with "per_call" for each of its 11 calls.

#include "foundation/EventManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Json.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using velmora::EventManager;
using velmora::platform::Component;
using velmora::platform::Engine;
using velmora::platform::GameObject;
using velmora::platform::Json;

namespace {

class Listener : public Component {
public:
    void OnAnswer(const std::string&, const Json& json) { mSeen += json["result"].AsBool() ? 1 : 0; }
    int64_t mSeen = 0;
};

void TriggerEventWith20Listeners(benchmark::State& state)
{
    Engine::Reset();
    std::vector<Listener*> listeners;
    for (int i = 0; i < 20; ++i) {
        auto* listener = GameObject::Create("listener" + std::to_string(i))->AddComponent<Listener>();
        EventManager::StartListening(listener, "/hero/equip", EventManager::Listener(listener, &Listener::OnAnswer));
        listeners.push_back(listener);
    }
    Json answer = Json::Parse(R"({"result":true,"hero":{"level":12},"inventory":[]})").value;
    const std::string cmd = "/hero/equip";
    for (auto _ : state)
        EventManager::TriggerEvent(cmd, cmd, answer);
    benchmark::DoNotOptimize(listeners.front()->mSeen);
    state.SetItemsProcessed(state.iterations() * 20);
    Engine::Reset();
}
BENCHMARK(TriggerEventWith20Listeners)->Unit(benchmark::kNanosecond);

void SubscribeAndDropAnOwnerOf10Names(benchmark::State& state)
{
    Engine::Reset();
    auto* page = GameObject::Create("page")->AddComponent<Listener>();
    // Some other listeners stand on the same names, as the store's do.
    auto* store = GameObject::Create("store")->AddComponent<Listener>();
    std::vector<std::string> names;
    for (int i = 0; i < 10; ++i) {
        names.push_back("/page/request" + std::to_string(i));
        EventManager::StartListening(store, names.back(), EventManager::Listener(store, &Listener::OnAnswer));
    }
    for (auto _ : state) {
        for (const std::string& name : names)
            EventManager::StartListening(page, name, EventManager::Listener(page, &Listener::OnAnswer));
        EventManager::StopListening(page);
    }
    // Seconds per call, printed with an SI prefix ("41.5n" is 41.5 ns).
    state.counters["per_call"] = benchmark::Counter(11, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    Engine::Reset();
}
BENCHMARK(SubscribeAndDropAnOwnerOf10Names)->Unit(benchmark::kNanosecond);

} // namespace

BENCHMARK_MAIN();
