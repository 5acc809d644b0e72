// The auction market's lists on the game's own templates, headless:
//   RebuildAuctionHouse   a 200-record search answer rebuilding the auction house, with the
//                         frame that starts the new rows and frees the old; goal: under one
//                         60 Hz frame (16.7 ms);
//   FrameCountingDown     a frame of the auction house listing 200 auctions that count their
//                         time down;
//   FrameStaticRows       the same list holding 200 rows of the template with no auction set,
//                         which count nothing; goal: FrameCountingDown at most 1.25 times this.

#include "BenchSupport.h"

#include "foundation/DataManager.h"
#include "foundation/PrefabLoader.h"
#include "market/wgAuctionHouseNode.h"
#include "market/wgShopAuctionHouse.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Json.h"
#include "platform/Template.h"

#include <benchmark/benchmark.h>

#include <string>

using velmora::DataManager;
using velmora::PrefabLoader;
using velmora::wgAuctionHouseNode;
using velmora::wgShopAuctionHouse;
namespace platform = velmora::platform;
using platform::GameObject;
using platform::Json;

namespace {

constexpr int kRows = 200;

Json Auctions()
{
    Json list = Json::Array();
    for (int i = 0; i < kRows; ++i) {
        auto record = Json::Parse(R"({"item":{"code":500004,"group":111,"level":3,"enchant":2,"amount":1},
            "currentBidPrice":12345,"buyOutPrice":25000,"mybids":[]})").value;
        record.Set("_id", "auction-" + std::to_string(i));
        record["item"].Set("_id", "item-" + std::to_string(i));
        record["item"].Set("grade", 1 + i % 5);
        record.Set("endTime", "2024-03-05 0" + std::to_string(7 + i % 3) + ":00:00");
        if (i % 2 == 0)
            record.Set("currentBidId", "bid-" + std::to_string(i));
        list.Add(record);
    }
    return list;
}

// A portrait canvas with the game's resources and the server clock set.
class Screen : public velmora::bench::HeadlessScreen {
public:
    Screen()
    {
        DataManager::Instance()->InitDBTime("2024-03-05 06:07:08");
        canvas = CreateCanvas();
    }
    GameObject* canvas = nullptr;
};

void BM_RebuildAuctionHouse(benchmark::State& state)
{
    Screen screen;
    auto* house = PrefabLoader::GetPrefab("wgShopAuctionHouse")->InstantiateAs<wgShopAuctionHouse>(&screen.canvas->transform());
    platform::Engine::Step(1.0 / 60);
    Json answer = Json::Object();
    answer.Set("result", Json(true));
    answer.Set("auctions", Auctions());
    for (auto _ : state) {
        house->OnAuctionSearch("/auction/search", answer);
        platform::Engine::Step(1.0 / 60);
    }
}
BENCHMARK(BM_RebuildAuctionHouse)->Unit(benchmark::kMillisecond);

// A frame of the auction house's list holding 200 rows, each showing an auction or none; the
// list shows what fits its viewport, as on the phone.
void Frame(benchmark::State& state, bool withAuctions)
{
    Screen screen;
    auto* house = PrefabLoader::GetPrefab("wgShopAuctionHouse")->InstantiateAs<wgShopAuctionHouse>(&screen.canvas->transform());
    platform::Engine::Step(1.0 / 60);
    if (withAuctions) {
        Json answer = Json::Object();
        answer.Set("result", Json(true));
        answer.Set("auctions", Auctions());
        house->OnAuctionSearch("/auction/search", answer);
    } else {
        const auto prefab = PrefabLoader::GetPrefab("wgAuctionHouseNode");
        for (int i = 0; i < kRows; ++i)
            prefab->Instantiate(&house->objContent->transform());
    }
    platform::Engine::Step(1.0 / 60);
    for (auto _ : state)
        platform::Engine::Step(1.0 / 60);
}

void BM_FrameCountingDown(benchmark::State& state) { Frame(state, true); }
BENCHMARK(BM_FrameCountingDown)->Unit(benchmark::kMicrosecond);

void BM_FrameStaticRows(benchmark::State& state) { Frame(state, false); }
BENCHMARK(BM_FrameStaticRows)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
