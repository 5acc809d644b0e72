// The world-map page on the game's own templates, headless on a portrait screen:
//   FieldInfoAnswer    a "/worldmap/getFieldInfo" answer for another field with 20 heroes for
//                      hire: the carousel's unlock check and cards, and the mercenary list's
//                      20 cards rebuilt; under 3 ms.
//   LobbyFrameIdle     one frame (the step and the draw list) of the lobby of the "Main" scene
//                      on the world-map page's league tab, its answer holding the standings of
//                      20 ranked players and no league running: nothing counts down or asks.
//   LobbyFrameDungeon  the same frame with the same standings in a running league: the tab
//                      counts the league down every frame; goal: at most 1.2 times
//                      LobbyFrameIdle. Both run side by side and the ratio is printed after them.

#include "BenchSupport.h"

#include "foundation/DataManager.h"
#include "foundation/EventManager.h"
#include "foundation/PopupManager.h"
#include "foundation/PrefabLoader.h"
#include "online/UIMain.h"
#include "platform/Canvas.h"
#include "platform/CanvasScaler.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/Screen.h"
#include "platform/Template.h"
#include "platform/UiRenderer.h"
#include "world/UIWorldMap.h"
#include "world/wgWorldField.h"
#include "world/wgWorldMercenaryList.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

using velmora::DataManager;
using velmora::EventManager;
using velmora::PrefabLoader;
namespace platform = velmora::platform;
using platform::GameObject;
using platform::Json;

namespace {

constexpr int HeroCount = 20;

Json FieldAnswer(int code)
{
    Json heroes = Json::Array();
    for (int i = 0; i < HeroCount; ++i)
        heroes.Add(Json::Parse(R"({"_id":"h)" + std::to_string(i) + R"(","name":"Hero","level":)" + std::to_string(10 + i)
            + R"(,"classCode":100,"equippedGears":[],"equippedPets":[{"item":{"code":600001,"grade":2}}]})")
                       .value);
    Json fieldInfo = Json::Object().Set("code", code).Set("prev", code - 10000).Set("next", code + 10000).Set("difficulty", 1);
    return Json::Object()
        .Set("result", true)
        .Set("fieldInfo", fieldInfo)
        .Set("numLimits", Json::Parse("[[5,5],[5,5],[2,3]]").value)
        .Set("mercenaryList", heroes);
}

// The world-map page made from its template, which wires its world tab, and the tab activated
// as the page shows it, on the cleared first field.
class WorldTab {
public:
    WorldTab()
    {
        DataManager::Instance()->UserInfo = Json::Parse(R"({"_id":"me","numInventory":5,"hero":{"name":"Aria","level":30,
            "classCode":100,"equippedGears":[],"equippedPets":[]}})").value;
        canvas = velmora::bench::HeadlessScreen::CreateCanvas();
        auto* page = PrefabLoader::GetPrefab("wgWorldMap")->InstantiateAs<velmora::UIWorldMap>(&canvas->transform());
        field = page->worldMapInfo.worldField.Get();
        list = page->worldMapInfo.worldMercenaryList.Get();
        platform::Engine::Step(1.0 / 60);
        page->OnActivate();
        EventManager::TriggerEvent("/worldmap/getFields", "/worldmap/getFields",
            Json::Parse(R"({"result":true,"availableFields":[[1010001,2]],"recentFieldInfo":{"code":1010001}})").value);
        platform::Engine::Step(1.0 / 60);
    }

    velmora::bench::HeadlessScreen screen;
    GameObject* canvas = nullptr;
    velmora::wgWorldField* field = nullptr;
    velmora::wgWorldMercenaryList* list = nullptr;
};

void BM_FieldInfoAnswer(benchmark::State& state)
{
    WorldTab tab;
    const Json answers[] = { FieldAnswer(1010001), FieldAnswer(1020001) };
    int next = 0;
    for (auto _ : state) {
        EventManager::TriggerEvent("/worldmap/getFieldInfo", "/worldmap/getFieldInfo", answers[next]);
        next = 1 - next;
        state.PauseTiming();
        // The destroyed cards go at the end of a frame, as they would in the game.
        platform::Engine::Step(1.0 / 60);
        state.ResumeTiming();
    }
    if (tab.list->lstMercenarySlot.size() != HeroCount)
        state.SkipWithError("the list did not build a card per hero");
}
BENCHMARK(BM_FieldInfoAnswer)->Unit(benchmark::kMillisecond);

// ---- The lobby on the league tab ----

constexpr double kFrame = 1.0 / 60;
constexpr int kRankedPlayers = 20;

// A "/dungeon/info" answer with the standings in the server's shape (rows by hero name and id,
// the own line as element 1 of "myRanking"), of a league that runs for another day or of none
// running.
Json LeagueAnswer(bool running)
{
    Json ranking = Json::Array();
    for (int i = 0; i < kRankedPlayers; ++i)
        ranking.Add(Json::Parse(R"({"floor":)" + std::to_string(40 - i) + R"(,"heroName":"Ranked )" + std::to_string(i)
            + R"(","crystal":)" + std::to_string(1000 - 40 * i) + R"(,"heroId":"r)" + std::to_string(i) + R"("})")
                        .value);
    Json answer = Json::Object()
                      .Set("result", true)
                      .Set("numTicket", 2)
                      .Set("dungeonId", "dungeon-week-3")
                      .Set("floor", 12)
                      .Set("myRanking", Json::Parse("[[7, 12, 300], [7, 12, 300]]").value)
                      .Set("rankingList", ranking);
    if (running)
        answer.Set("dungeonLeague", Json::Parse(R"({"week":3,"endDate":"2024-03-06 06:07:08"})").value);
    return answer;
}

// The lobby loaded from its scene with a signed-in hero, its preferences in a file of its own,
// shown on the world-map page's league tab. No server answers: the requests the lobby sends
// stay queued, and the loading overlay they raise is closed.
class Lobby {
public:
    Lobby()
    {
        mPrefs = std::filesystem::temp_directory_path() / ("velmora-bench-prefs-" + std::to_string(::getpid()) + ".json");
        platform::PlayerPrefs::SetFile(mPrefs);
        platform::PlayerPrefs::SetInt("Tutorial", -1);
        DataManager* store = DataManager::Instance();
        store->InitDBTime("2024-03-05 06:07:08");
        store->UserInfo = Json::Parse(R"({"_id":"me","userName":"GUEST_1","crystal":500,"numInventory":5,
            "hero":{"name":"Aria","level":30,"classCode":100,"equippedGears":[],"equippedPets":[]}})").value;
        platform::Template::InstallSceneLoader();
        platform::SceneManager::RegisterScene(3, "Main");
        platform::SceneManager::LoadScene("Main");
        Step(2);
        lobby = platform::FindObjectOfType<velmora::UIMain>();
        if (!lobby)
            return;
        lobby->OnClickMenu(4);
        Step(60);
        page = dynamic_cast<velmora::UIWorldMap*>(lobby->Page(4));
        if (page)
            page->OnClickTab(velmora::UIWorldMap::kDungeonTab);
        Step(2);
        velmora::PopupManager::CloseLoading(true);
        Step(2);
    }
    ~Lobby()
    {
        platform::Engine::Reset();
        platform::SceneManager::ClearRegistrations();
        platform::PlayerPrefs::SetFile({});
        std::error_code ec;
        std::filesystem::remove(mPrefs, ec);
    }
    static void Step(int frames)
    {
        for (int i = 0; i < frames; ++i)
            platform::Engine::Step(kFrame);
    }

    velmora::bench::HeadlessScreen screen;
    velmora::UIMain* lobby = nullptr;
    velmora::UIWorldMap* page = nullptr;

private:
    std::filesystem::path mPrefs;
};

// The fastest frame time of each variant over its repetitions, in nanoseconds, for the ratio
// printed after both: the machine's other work only ever slows a run down.
double gIdleFrameNs = 0;
double gDungeonFrameNs = 0;
constexpr int kRepetitions = 5;

void LobbyFrames(benchmark::State& state, bool league, double& nsPerFrame)
{
    Lobby screen;
    if (!screen.page || screen.page->mTabIndex != velmora::UIWorldMap::kDungeonTab) {
        state.SkipWithError("the lobby did not open the world-map page's league tab");
        return;
    }
    EventManager::TriggerEvent("/dungeon/info", "/dungeon/info", LeagueAnswer(league));
    Lobby::Step(2);
    platform::DrawList list;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        platform::Engine::Step(kFrame);
        list = platform::UiRenderer::Build();
        benchmark::DoNotOptimize(list.data());
    }
    const std::chrono::duration<double, std::nano> spent = std::chrono::steady_clock::now() - start;
    // The short runs that size the measured ones are left out.
    if (state.iterations() >= 10) {
        const double perFrame = spent.count() / static_cast<double>(state.iterations());
        nsPerFrame = nsPerFrame > 0 ? std::min(nsPerFrame, perFrame) : perFrame;
    }
    state.counters["commands"] = static_cast<double>(list.size());
}

void BM_LobbyFrameIdle(benchmark::State& state) { LobbyFrames(state, false, gIdleFrameNs); }
BENCHMARK(BM_LobbyFrameIdle)->Unit(benchmark::kMicrosecond)->Repetitions(kRepetitions)->ReportAggregatesOnly();

void BM_LobbyFrameDungeon(benchmark::State& state) { LobbyFrames(state, true, gDungeonFrameNs); }
BENCHMARK(BM_LobbyFrameDungeon)->Unit(benchmark::kMicrosecond)->Repetitions(kRepetitions)->ReportAggregatesOnly();

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    std::printf("The world tab and a field answer with %d heroes for hire; goal: FieldInfoAnswer under 3 ms\n", HeroCount);
    std::printf("The lobby on the league tab with %d ranked players, no league running and a running one; goal: "
                "LobbyFrameDungeon at most 1.2 times LobbyFrameIdle\n",
        kRankedPlayers);
    benchmark::RunSpecifiedBenchmarks();
    if (gIdleFrameNs > 0 && gDungeonFrameNs > 0)
        std::printf("LobbyFrameDungeon / LobbyFrameIdle, fastest of %d runs each: %.1f us / %.1f us = %.3f (goal: at most 1.2)\n",
            kRepetitions, gDungeonFrameNs / 1000, gIdleFrameNs / 1000, gDungeonFrameNs / gIdleFrameNs);
    benchmark::Shutdown();
    return 0;
}
