// DataManager::InventorySorting over a full inventory of 600 item records (60 of them
// equipped) and 60 pets, cycling through the four criteria so that every call really
// reorders. The time shown is that of one call; the goal is under 100 us.

#include "BenchSupport.h"

#include "foundation/DataManager.h"
#include "platform/Engine.h"
#include "platform/Json.h"

#include <benchmark/benchmark.h>

#include <string>

using velmora::Common;
using velmora::DataManager;
using velmora::bench::kGearGroups;
using velmora::platform::Json;

namespace {

constexpr int ItemCount = 600;
constexpr int PetCount = 60;

// A fixed spread of values, so every run sorts the same data.
Json MakeInventory()
{
    Json list = Json::Array();
    velmora::bench::FixedSpread next;
    for (int i = 0; i < ItemCount + PetCount; ++i) {
        const bool pet = i >= ItemCount;
        Json record = Json::Object();
        record.Set("_id", Json("item-" + std::to_string(i)));
        record.Set("code", Json(pet ? 600000 + i : 500000 + i));
        record.Set("group", Json(pet ? 410 : kGearGroups[next(std::size(kGearGroups))]));
        record.Set("grade", Json(1 + next(5)));
        record.Set("enchant", Json(next(21)));
        record.Set("level", Json(1 + next(30)));
        record.Set("equipState", Json((pet ? i == ItemCount : i % 10 == 0) ? 1 : 0));
        record.Set("amount", Json(1));
        list.Add(record);
    }
    return list;
}

void BM_InventorySorting600(benchmark::State& state)
{
    velmora::platform::Engine::Reset();
    DataManager* store = DataManager::Instance();
    store->SetInventory(MakeInventory());
    const Common::ITEM_SORTING criteria[] = { Common::ITEM_SORTING::grade, Common::ITEM_SORTING::enchant,
        Common::ITEM_SORTING::level, Common::ITEM_SORTING::parts };
    size_t call = 0;
    for (auto _ : state) {
        store->InventorySorting(criteria[call++ % std::size(criteria)]);
        benchmark::DoNotOptimize(store->InventoryInfo[0]);
    }
    if (store->InventoryInfo.Size() != ItemCount || store->PetInventoryInfo.Size() != PetCount)
        state.SkipWithError("records were lost while sorting");
    velmora::platform::Engine::Reset();
}
BENCHMARK(BM_InventorySorting600)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return velmora::bench::RunWithGoals(argc, argv, "InventorySorting of %d items and %d pets; goal: under 100 us per call\n",
        ItemCount, PetCount);
}
