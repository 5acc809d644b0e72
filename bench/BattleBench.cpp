// The battle engine without a screen: four heroes against four monsters from the local
// server's fixtures, on the shipped design tables, every draw from a seeded source, no view
// (the engine's own base view, which shows nothing), driven headless.
//
// BM_WholeFight: one whole fight per iteration, from InitSetting to the end callback, meant to
// stay under 1 ms; "actions" is the length of the fight and "actions_per_second" the pace of
// the logic, set-up included, meant to stay above 100,000. A lost fight is given up at once.

#include "battle/HeadlessBattleDriver.h"
#include "battle/wgBattleField.h"
#include "foundation/DataManager.h"
#include "foundation/ScriptManager.h"
#include "localserver/LocalGame.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Json.h"
#include "platform/Resources.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

using velmora::BattleRandom;
using velmora::DataManager;
using velmora::HeadlessBattleDriver;
using velmora::ScriptManager;
using velmora::wgBattleField;
using velmora::platform::Json;

namespace {

// The store's run: the local server's field party, the four monsters of its boss area in
// the current area.
bool LoadRun()
{
    const auto path = velmora::localserver::LocalGame::DefaultFixtureFolder() / "seed" / "battle.json";
    std::ifstream file(path);
    const Json field = Json::Parse(std::string(std::istreambuf_iterator<char>(file), {})).value["field"];
    const Json run = Json::Object().Set("parties", field["parties"]).Set("monsters", field["params"]["9"]["monsters"]);
    if (!run["parties"].IsArray() || !run["monsters"].IsArray())
        return false;
    DataManager* store = DataManager::Instance();
    store->mIsDungeon = false;
    store->mFieldInfo.PartyInfo = run["parties"].Clone();
    Json params = Json::Object();
    params.Set("monsters", run["monsters"].Clone());
    Json area = Json::Object();
    area.Set("id", 1);
    area.Set("params", params);
    Json areas = Json::Array();
    areas.Add(area);
    store->mFieldInfo.AreaInfo = Json::Object();
    store->mFieldInfo.AreaInfo.Set("areas", areas);
    store->mFieldInfo.CurrentAreaId = 1;
    return true;
}

struct Arena {
    wgBattleField* field = nullptr;
    int ends = 0;
};

bool Build(benchmark::State& state, Arena& arena)
{
    velmora::platform::Engine::Reset();
    if (velmora::platform::Resources::Root().empty())
        velmora::platform::Resources::FindRoot(nullptr);
    ScriptManager::Instance();
    if (!LoadRun()) {
        state.SkipWithError("the four-against-four fixture could not be read");
        return false;
    }
    arena.field = velmora::platform::GameObject::Create("BattleField")->AddComponent<wgBattleField>();
    arena.field->SetRandom(BattleRandom(2024));
    arena.field->SetBattleEndCallback([&arena] { ++arena.ends; });
    return true;
}

// One fight from the store's run to its end; the actions it took.
int Fight(HeadlessBattleDriver& driver, wgBattleField& field)
{
    // Every fight starts from a fresh tally, as a new run would.
    DataManager::Instance()->mFieldInfo.CurrentPartyInfo = DataManager::Instance()->GetCurrentPartyInfo();
    driver.StartFight();
    while (driver.Run() == wgBattleField::Step::WaitingForPlayer())
        field.OnGiveup();
    return field.ActionCount();
}

void BM_WholeFight(benchmark::State& state)
{
    Arena arena;
    if (!Build(state, arena))
        return;
    HeadlessBattleDriver driver(*arena.field);
    int64_t actions = 0;
    int64_t fights = 0;
    for (auto _ : state) {
        actions += Fight(driver, *arena.field);
        ++fights;
    }
    state.counters["actions"] = benchmark::Counter(fights ? static_cast<double>(actions) / fights : 0);
    state.counters["actions_per_second"] = benchmark::Counter(static_cast<double>(actions), benchmark::Counter::kIsRate);
    velmora::platform::Engine::Reset();
}
BENCHMARK(BM_WholeFight)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
