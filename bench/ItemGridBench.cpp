// The item grid with 600 items, on the inventory page of the game's own templates:
//   Clone                 the deep copy a grid takes of the store's array (the baseline);
//   SetInventoryInPlace   the copy and a redraw into the 600 cells the grid already has;
//                         goal: at most twice a Clone and under 4 ms;
//   FirstFill             the first fill of an empty grid from a preloaded pool; under 8 ms;
//   Dropdown              a re-sort by the dropdown, which moves cells and redraws none; under 1 ms;
//   BuildPage             the draw list of the page (UiRenderer::Build) showing the grid;
//                         under 2 ms; the same with every item laid out and drawn, for comparison;
//   AutomaticChoice       the combine tab's automatic choice over the 600 items: the filter, the
//                         sort by grade, five picks with their marks and the chance requests,
//                         handed to a stub transport; under 0.5 ms.

#include "BenchSupport.h"

#include "foundation/DataManager.h"
#include "foundation/ItemCellPool.h"
#include "foundation/PrefabLoader.h"
#include "foundation/net/QRXNetwork.h"
#include "heroes/UIInventory.h"
#include "heroes/wgEquipCombine.h"
#include "heroes/wgEquipmentInInventory.h"
#include "heroes/wgHeroEquipInventory.h"
#include "platform/CommandLine.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Json.h"
#include "platform/ObjectPool.h"
#include "platform/ScrollCulling.h"
#include "platform/Template.h"
#include "platform/UiRenderer.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

using velmora::Common;
using velmora::DataManager;
using velmora::ItemCellPool;
using velmora::PrefabLoader;
using velmora::UIInventory;
using velmora::bench::kGearGroups;
using velmora::wgHeroEquipInventory;
namespace platform = velmora::platform;
using platform::GameObject;
using platform::Json;

namespace {

constexpr int ItemCount = 600;

// Records with every member the cells and dialogs read, in a fixed spread of values.
Json MakeInventory()
{
    Json list = Json::Array();
    velmora::bench::FixedSpread next;
    for (int i = 0; i < ItemCount; ++i) {
        Json record = Json::Object();
        record.Set("_id", "item-" + std::to_string(i));
        record.Set("id", std::to_string(1000 + i));
        record.Set("code", 500001 + next(30));
        record.Set("group", kGearGroups[next(std::size(kGearGroups))]);
        record.Set("grade", 1 + next(5));
        record.Set("level", 1 + next(30));
        record.Set("exp", 0);
        record.Set("enchant", next(21));
        record.Set("equipState", i % 50 == 0 ? 1 : 0);
        record.Set("state", 0);
        record.Set("userId", "me");
        record.Set("legendsOption", 0);
        for (const char* stat : { "minPDMG", "maxPDMG", "minMDMG", "maxMDMG", "PDEF", "MDEF" })
            record.Set(stat, next(100));
        Json options = Json::Array();
        for (int o = 0; o < 3; ++o) {
            Json option = Json::Object();
            option.Set("code", 1 + next(66));
            option.Set("type", 1 + next(2));
            option.Set("value", next(20));
            options.Add(option);
        }
        record.Set("addedOptions", options);
        list.Add(record);
    }
    return list;
}

// The inventory page on a portrait canvas, its first grid showing the store's 600 items with
// 100 rows of capacity, and the lobby's pool of cells preloaded and published.
class Page : public velmora::bench::HeadlessScreen {
public:
    Page()
    {
        store = DataManager::Instance();
        store->UserInfo = Json::Parse(R"({"_id":"me","crystal":100,"numInventory":100,"hero":{"classCode":100}})").value;
        store->SetInventory(MakeInventory());

        holder = GameObject::Create("LobbyPool");
        holder->SetActive(false);
        prototype = PrefabLoader::GetPrefab("wgEquipmentInInventory")->Instantiate(&holder->transform());
        pool = std::make_unique<platform::ObjectPool>(&holder->transform());
        pool->SetFactory(prototype);
        pool->Preload(prototype, 2 * ItemCount);
        ItemCellPool::Publish(pool.get(), prototype, holder);

        canvas = CreateCanvas();
        page = PrefabLoader::GetPrefab("wgInventory")->InstantiateAs<UIInventory>(&canvas->transform());
        platform::Engine::Step(1.0 / 60);
        page->OnActivate();
        grid = page->equipmentInfo.heroEquipInventory.Get();
        platform::Engine::Step(1.0 / 60);
    }
    ~Page()
    {
        ItemCellPool::Withdraw(pool.get());
    }

    DataManager* store = nullptr;
    GameObject* holder = nullptr;
    GameObject* prototype = nullptr;
    std::unique_ptr<platform::ObjectPool> pool;
    GameObject* canvas = nullptr;
    UIInventory* page = nullptr;
    wgHeroEquipInventory* grid = nullptr;
};

void BM_Clone(benchmark::State& state)
{
    const Json inventory = MakeInventory();
    for (auto _ : state)
        benchmark::DoNotOptimize(inventory.Clone());
}
BENCHMARK(BM_Clone)->Unit(benchmark::kMillisecond);

void BM_SetInventoryInPlace(benchmark::State& state)
{
    Page page;
    if (page.grid->lstItemSlot.size() != static_cast<size_t>(ItemCount))
        state.SkipWithError("the grid does not hold a cell per item");
    for (auto _ : state)
        page.grid->SetInventory(page.store->InventoryInfo);
}
BENCHMARK(BM_SetInventoryInPlace)->Unit(benchmark::kMillisecond);

void BM_FirstFill(benchmark::State& state)
{
    Page page;
    page.grid->SetInventory(Json::Array());
    const Json none = Json::Array();
    for (auto _ : state) {
        page.grid->SetInventory(page.store->InventoryInfo);
        state.PauseTiming();
        // Back to an empty grid of its own: the cells return to the pool for the next fill.
        page.store->UserInfo.Set("numInventory", 0);
        page.grid->SetInventory(none);
        page.store->UserInfo.Set("numInventory", 100);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstFill)->Unit(benchmark::kMillisecond);

void BM_Dropdown(benchmark::State& state)
{
    Page page;
    const Common::ITEM_SORTING criteria[] = { Common::ITEM_SORTING::grade, Common::ITEM_SORTING::enchant,
        Common::ITEM_SORTING::level, Common::ITEM_SORTING::parts };
    size_t call = 0;
    for (auto _ : state)
        page.grid->OnDropdown(static_cast<int>(criteria[call++ % std::size(criteria)]));
}
BENCHMARK(BM_Dropdown)->Unit(benchmark::kMillisecond);

void BuildPage(benchmark::State& state, bool culling)
{
    Page page;
    platform::ScrollCulling::SetEnabled(culling);
    size_t commands = 0;
    for (auto _ : state)
        commands = platform::UiRenderer::Build().size();
    platform::ScrollCulling::SetEnabled(true);
    state.counters["commands"] = static_cast<double>(commands);
}

void BM_BuildPage(benchmark::State& state) { BuildPage(state, true); }
BENCHMARK(BM_BuildPage)->Unit(benchmark::kMillisecond);

void BM_BuildPageEveryItemLaidOutAndDrawn(benchmark::State& state) { BuildPage(state, false); }
BENCHMARK(BM_BuildPageEveryItemLaidOutAndDrawn)->Unit(benchmark::kMillisecond);

void BM_AutomaticChoice(benchmark::State& state)
{
    // The send routine hands the requests to a stub that answers at once; the server list is
    // asked of a port where nothing listens, so no selection ever finishes.
    platform::CommandLine::Set(std::vector<std::string> { "bench_ItemGridBench", "--server-list", "http://127.0.0.1:9/servers.json" });
    Page page;
    velmora::QRXNetwork* network = velmora::QRXNetwork::Instance();
    const Json chances = Json::Parse(R"({"result":true,"combineInfo":{"1":0.6,"2":0.4}})").value;
    network->SetTransport([network, &chances](const velmora::QRXNetwork::cRequest& request) { network->ReceiveAnswer(request.cmd, chances); });
    network->CheckServers();
    page.page->OnClickTab(3);
    platform::Engine::Step(1.0 / 60);
    platform::Engine::Step(1.0 / 60);
    velmora::wgEquipCombine* tab = page.page->equipmentCombine.equipCombine.Get();
    if (!tab || page.page->equipmentCombine.heroEquipInventory->lstItemSlot.size() != static_cast<size_t>(ItemCount)) {
        state.SkipWithError("the combine tab does not show the items");
        return;
    }
    for (auto _ : state) {
        tab->OnClickAutomaticSelection();
        state.PauseTiming();
        if (tab->mMaterialCnt != 5)
            state.SkipWithError("the choice did not fill the five slots");
        // The requests go out and their answers are published; then the slots are emptied.
        platform::Engine::Step(1.0 / 60);
        platform::Engine::Step(1.0 / 60);
        for (int i = 0; i < velmora::wgEquipCombine::mMaterialMaxCnt; ++i)
            tab->removeMaterialItem(i, true, true);
        state.ResumeTiming();
    }
    network->SetTransport(nullptr);
}
BENCHMARK(BM_AutomaticChoice)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return velmora::bench::RunWithGoals(argc, argv,
        "The item grid of the inventory page with %d items; goals: SetInventoryInPlace at most twice Clone and\n"
        "under 4 ms, FirstFill under 8 ms, Dropdown under 1 ms, BuildPage under 2 ms, AutomaticChoice under 0.5 ms\n",
        ItemCount);
}
