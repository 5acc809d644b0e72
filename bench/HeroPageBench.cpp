// The hero page of the game's own templates on a portrait canvas, on its training tab:
//   FrameIdle          one headless frame (the engine's step and the draw list) with no training;
//   FrameTraining      the same with a training running, whose panel redraws every frame;
//                      goal: at most 1.2 times FrameIdle;
//   SkillListAnswer    a 40-skill "/hero/getSkillList" answer rebuilt on the skills tab (the
//                      store's handler, the equipped slots and the list's widgets); under 2 ms.

#include "BenchSupport.h"

#include "foundation/DataManager.h"
#include "foundation/EventManager.h"
#include "foundation/PrefabLoader.h"
#include "heroes/UIHero.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Json.h"
#include "platform/Template.h"
#include "platform/UiRenderer.h"

#include <benchmark/benchmark.h>

using velmora::DataManager;
using velmora::EventManager;
using velmora::PrefabLoader;
using velmora::UIHero;
namespace platform = velmora::platform;
using platform::GameObject;
using platform::Json;

namespace {

constexpr int SkillCount = 40;

Json SkillList()
{
    Json skills = Json::Array();
    for (int i = 0; i < SkillCount; ++i) {
        Json skill = Json::Object();
        skill.Set("code", 1101 + i % 3);
        skill.Set("level", 1 + i % 4);
        skill.Set("status", 2);
        skills.Add(skill);
    }
    return Json::Object().Set("result", true).Set("skills", skills);
}

// The page with the store's hero and the answers' order: the store subscribes first.
class Page : public velmora::bench::HeadlessScreen {
public:
    explicit Page(int tab)
    {
        store = DataManager::Instance();
        store->UserInfo = Json::Parse(R"({"_id":"me","crystal":100,"numInventory":5,"hero":{"name":"Aria","level":30,"exp":0,
            "classCode":100,"abilities":{"1":1200},"equippedGears":[],"equippedPets":[],
            "equippedSkills":[{"skillCode":1101,"level":1},{"skillCode":1102,"level":2}]}})").value;
        store->InitDBTime("2026-01-01T00:00:00.000Z");
        canvas = CreateCanvas();
        page = PrefabLoader::GetPrefab("wgHero")->InstantiateAs<UIHero>(&canvas->transform());
        platform::Engine::Step(1.0 / 60);
        page->OnActivate();
        page->OnClickTab(tab);
        EventManager::TriggerEvent("/hero/getSkillList", "/hero/getSkillList", SkillList());
        platform::Engine::Step(1.0 / 60);
    }
    void Frame()
    {
        platform::Engine::Step(1.0 / 60);
        benchmark::DoNotOptimize(platform::UiRenderer::Build().size());
    }

    DataManager* store = nullptr;
    GameObject* canvas = nullptr;
    UIHero* page = nullptr;
};

void BM_FrameIdle(benchmark::State& state)
{
    Page page(2);
    for (auto _ : state)
        page.Frame();
}
BENCHMARK(BM_FrameIdle)->Unit(benchmark::kMicrosecond);

void BM_FrameTraining(benchmark::State& state)
{
    Page page(2);
    Json task = Json::Parse(R"({"_id":"t1","params":{"skillCode":1101},"expectedEnded":"2099-01-01T00:00:00.000Z","time":3600})").value;
    EventManager::TriggerEvent("/hero/skill/getTraining", "/hero/skill/getTraining", Json::Object().Set("result", true).Set("task", task));
    if (!page.page->mTaskSkill)
        state.SkipWithError("no training is held");
    for (auto _ : state)
        page.Frame();
}
BENCHMARK(BM_FrameTraining)->Unit(benchmark::kMicrosecond);

void BM_SkillListAnswer(benchmark::State& state)
{
    Page page(1);
    const Json answer = SkillList();
    for (auto _ : state) {
        EventManager::TriggerEvent("/hero/getSkillList", "/hero/getSkillList", answer);
        state.PauseTiming();
        // The destroyed widgets go at the end of a frame, as they would in the game.
        platform::Engine::Step(1.0 / 60);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SkillListAnswer)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return velmora::bench::RunWithGoals(argc, argv,
        "The hero page on its training tab, and a %d-skill list answer on its skills tab; goals: FrameTraining\n"
        "at most 1.2 times FrameIdle, SkillListAnswer under 2 ms\n",
        SkillCount);
}
