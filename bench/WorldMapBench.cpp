// The world tab of the game's own templates on a portrait canvas:
//   FieldInfoAnswer    a "/worldmap/getFieldInfo" answer for another field with 20 heroes for
//                      hire: the carousel's unlock check and cards, and the mercenary list's
//                      20 cards rebuilt; under 3 ms.
// FIXME: the dungeon tab's frame against an idle one waits for the league page.

#include "foundation/DataManager.h"
#include "foundation/EventManager.h"
#include "foundation/PrefabLoader.h"
#include "platform/Canvas.h"
#include "platform/CanvasScaler.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Screen.h"
#include "platform/Template.h"
#include "world/wgWorldField.h"
#include "world/wgWorldMercenaryList.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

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

// The tab wired and activated as the world-map page does it, on the cleared first field.
class WorldTab {
public:
    WorldTab()
    {
        platform::Engine::Reset();
        platform::Log::SetSink([](platform::LogLevel, std::string_view) {});
        if (platform::Resources::Root().empty())
            platform::Resources::FindRoot(nullptr);
        platform::Screen::SetSize(1080, 1920);
        DataManager::Instance()->UserInfo = Json::Parse(R"({"_id":"me","numInventory":5,"hero":{"name":"Aria","level":30,
            "classCode":100,"equippedGears":[],"equippedPets":[]}})").value;
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<platform::Canvas>();
        canvas->AddComponent<platform::CanvasScaler>();
        GameObject* tab = PrefabLoader::GetPrefab("wgWorld")->Instantiate(&canvas->transform());
        field = tab->GetComponentInChildren<velmora::wgWorldField>();
        list = tab->GetComponentInChildren<velmora::wgWorldMercenaryList>();
        list->SetHeroInfoCB([this](const Json& hero) { field->SetMercenary(hero); });
        field->SetActivePartyCB([this](bool active) { list->SetActiveParty(active); });
        platform::Engine::Step(1.0 / 60);
        field->OnActivate();
        list->OnActivate();
        EventManager::TriggerEvent("/worldmap/getFields", "/worldmap/getFields",
            Json::Parse(R"({"result":true,"availableFields":[[1010001,2]],"recentFieldInfo":{"code":1010001}})").value);
        platform::Engine::Step(1.0 / 60);
    }
    ~WorldTab()
    {
        platform::Engine::Reset();
        platform::Log::ResetSink();
    }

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

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    std::printf("The world tab and a field answer with %d heroes for hire; goal: FieldInfoAnswer under 3 ms\n", HeroCount);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
