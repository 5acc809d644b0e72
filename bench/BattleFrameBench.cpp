// One frame of the scene "Battle" mid-fight: the local server's four heroes against its four
// monsters on the stage, eight numbers in flight, gauges moving and effect icons shown.
// Every second of game time, as a busy fight does, each fighter gets a number and a gauge
// move again; the fight itself holds still so that every frame shows the same scene.
//
// BM_BattleFrameHeadless: Engine::Step, then the draw list; meant to stay within the engine's
// 0.25 ms frame. BM_BattleFramePainted: the same frame painted offscreen on a 1080 x 1920
// screen; meant to stay within the painter's 2 ms.

#include "battle/wgBattle.h"
#include "battle/wgBattleField.h"
#include "battle/wgBattleHeroInfoList.h"
#include "foundation/DataManager.h"
#include "foundation/ScriptManager.h"
#include "localserver/LocalGame.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Json.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/Screen.h"
#include "platform/Template.h"
#include "platform/UiRenderer.h"
#include "platform/sdl/SdlBackend.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

using velmora::BattleView;
using velmora::Common;
using velmora::DataManager;
using velmora::wgBattle;
using velmora::wgBattleField;
using velmora::platform::Engine;
using velmora::platform::Json;

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kFramesPerVolley = 60;

// The store's run: the local server's field party with a fresh tally, and the four monsters
// of its boss area in the current area.
bool LoadRun()
{
    const auto path = velmora::localserver::LocalGame::DefaultFixtureFolder() / "seed" / "battle.json";
    std::ifstream file(path);
    const Json field = Json::Parse(std::string(std::istreambuf_iterator<char>(file), {})).value["field"];
    const Json monsters = field["params"]["9"]["monsters"];
    if (!field["parties"].IsArray() || !monsters.IsArray())
        return false;
    DataManager* store = DataManager::Instance();
    store->mIsDungeon = false;
    store->mFieldInfo.PartyInfo = field["parties"].Clone();
    store->mFieldInfo.CurrentPartyInfo = store->GetCurrentPartyInfo();
    Json area = Json::Object().Set("id", 1).Set("params", Json::Object().Set("monsters", monsters.Clone()));
    store->mFieldInfo.AreaInfo = Json::Object().Set("areas", Json::Array().Add(area));
    store->mFieldInfo.CurrentAreaId = 1;
    return true;
}

// The scene loaded, its stage active with the party's rows, the fight started and held.
wgBattleField* LoadBattle(benchmark::State& state)
{
    Engine::Reset();
    if (velmora::platform::Resources::Root().empty())
        velmora::platform::Resources::FindRoot(nullptr);
    velmora::ScriptManager::Instance();
    if (!LoadRun()) {
        state.SkipWithError("the four-against-four fixture could not be read");
        return nullptr;
    }
    velmora::platform::SceneManager::ClearRegistrations();
    velmora::platform::Template::InstallSceneLoader();
    velmora::platform::SceneManager::RegisterScene(4, "Battle");
    velmora::platform::SceneManager::LoadScene("Battle");
    Engine::Step(kFrame);
    velmora::platform::GameObject* root = velmora::platform::GameObject::Find("Battle");
    wgBattle* stage = root ? root->GetComponentInChildren<wgBattle>(true) : nullptr;
    wgBattleField* field = stage ? stage->_wgBattleField.Get() : nullptr;
    if (!field) {
        state.SkipWithError("the scene \"Battle\" has no stage");
        return nullptr;
    }
    for (const Json& member : DataManager::Instance()->mFieldInfo.PartyInfo.Items())
        field->heroInfoList->AddHeroInfoNode(member);
    stage->SetBattleEndCallback([] { });
    field->SetDrive(wgBattleField::Drive::Caller);
    stage->gameObject().SetActive(true);
    for (int frame = 0; frame < 600 && !field->IsFighting(); ++frame)
        Engine::Step(kFrame);
    field->NextStep(); // the fighters' homes are taken; the first action begins and holds
    for (int team = 0; team < 2; ++team)
        for (int slot = 0; slot < wgBattleField::kMaxSlots; ++slot)
            for (auto effect : { Common::BATTLE_EFFECT::poison, Common::BATTLE_EFFECT::buff })
                field->View().AddEffectIcon(static_cast<Common::eTeamType>(team), slot, effect);
    return field;
}

// A number over every fighter and every gauge on its way somewhere else.
void Volley(wgBattleField& field, int round)
{
    BattleView& view = field.View();
    for (int team = 0; team < 2; ++team) {
        for (int slot = 0; slot < wgBattleField::kMaxSlots; ++slot) {
            const auto side = static_cast<Common::eTeamType>(team);
            view.ShowDamage(side, slot, Common::DAMAGE_EFFECT_NUM::hit, 100 + 37 * slot + round % 900);
            view.SetGauge(side, slot, (round % 2 ? 300 : 700) + slot, 1000);
        }
    }
}

// One battle frame: the volley when it is due, the step, the draw list.
velmora::platform::DrawList Frame(wgBattleField& field, int& frame)
{
    if (frame++ % kFramesPerVolley == 0)
        Volley(field, frame / kFramesPerVolley);
    Engine::Step(kFrame);
    return velmora::platform::UiRenderer::Build();
}

// Frames of the loaded scene, each painted offscreen once its list is built when a painter is given.
void RunFrames(benchmark::State& state, velmora::platform::SdlBackend* painter)
{
    wgBattleField* field = LoadBattle(state);
    if (!field)
        return;
    int frame = 0;
    velmora::platform::DrawList list;
    for (auto _ : state) {
        list = Frame(*field, frame);
        if (painter)
            painter->PaintFrame(list);
        else
            benchmark::DoNotOptimize(list.data());
    }
    state.counters["commands"] = static_cast<double>(list.size());
    Engine::Reset();
    velmora::platform::SceneManager::ClearRegistrations();
}

void BM_BattleFrameHeadless(benchmark::State& state)
{
    velmora::platform::Screen::SetSize(1080, 1920);
    RunFrames(state, nullptr);
}
BENCHMARK(BM_BattleFrameHeadless)->Unit(benchmark::kMicrosecond);

void BM_BattleFramePainted(benchmark::State& state)
{
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    velmora::platform::SdlBackendOptions options;
    options.width = 1080;
    options.height = 1920;
    options.offscreen = true;
    std::unique_ptr<velmora::platform::SdlBackend> backend = velmora::platform::SdlBackend::Create(options);
    if (!backend) {
        state.SkipWithError("no offscreen painter");
        return;
    }
    RunFrames(state, backend.get());
}
BENCHMARK(BM_BattleFramePainted)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
