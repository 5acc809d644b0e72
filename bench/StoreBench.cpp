// The player-state store's answer handlers on the event bus: 10,000 answers, already parsed,
// raised through EventManager::TriggerEvent as the request queue does, in a mix that a
// session of play produces (hero and skill answers, item replacements, shop and dungeon
// answers, a full inventory now and then, some failed answers). "us_per_answer" is the time
// per answer in microseconds; the store is meant to stay under 5.

#include "foundation/DataManager.h"
#include "foundation/EventManager.h"
#include "platform/Engine.h"
#include "platform/Json.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

using velmora::DataManager;
using velmora::EventManager;
using velmora::platform::Engine;
using velmora::platform::Json;

namespace {

// Answers raised in one benchmark iteration. With the 20 answers of the mix, each is raised 500
// times per iteration, so the three failed ones make up 1,500 of the 10,000.
constexpr int kAnswers = 10000;

// Keeps only the value of the parse result, so nothing here checks the text: the literals and the
// pieces joined below must form valid JSON.
Json Parse(const std::string& text) { return Json::Parse(text).value; }

// Every field follows from the index, so the same index gives the same item in any answer. Index 7
// gives id "i7", code 500007, group 212, grade 3, level 7 and enchant 0; index 6 gives code 300006
// and group 501. Only indexes 0 to 3 are marked as equipped.
std::string Item(int index)
{
    const int kind = index % 3 == 0 ? 3 : 5;
    return R"({"_id":"i)" + std::to_string(index) + R"(","code":)" + std::to_string(kind * 100000 + index) + R"(,"group":)"
        + std::to_string(index % 3 == 0 ? 501 : 211 + index % 3) + R"(,"grade":)" + std::to_string(1 + index % 5)
        + R"(,"level":)" + std::to_string(index % 30) + R"(,"enchant":)" + std::to_string(index % 7)
        + R"(,"amount":1,"equipState":)" + (index < 4 ? "1" : "0") + "}";
}

// A hero of the size the server sends: gear, a pet, skills and the 70 abilities.
std::string Hero(int level)
{
    std::string abilities;
    // The inner parentheses build a std::string first, since the separator is a plain character
    // pointer and cannot be added to another literal. The entries run from "1":13 to "70":910.
    for (int code = 1; code <= 70; ++code)
        abilities += (code > 1 ? "," : "") + ("\"" + std::to_string(code) + "\":" + std::to_string(code * 13));
    return R"({"_id":"h1","name":"ann","level":)" + std::to_string(level) + R"(,"classCode":200,"equippedGears":[)"
        + R"({"slot":0,"item":)" + Item(1) + R"(},{"slot":2,"item":)" + Item(2) + R"(},{"slot":3,"item":)" + Item(4) + "}"
        + R"(],"equippedPets":[],"equippedSkills":[{"skillCode":10,"level":3},{"skillCode":11,"level":1}],"abilities":{)" + abilities + "}}";
}

std::vector<std::pair<std::string, Json>> Answers()
{
    // Holds ids "i0" to "i59", which include every item the other answers carry, so those name ids
    // that this inventory has too. The deleted id "gone" is not among them.
    std::string inventory;
    for (int i = 0; i < 60; ++i)
        inventory += (i ? "," : "") + Item(i);
    std::string products;
    for (int code = 1; code <= 12; ++code)
        products += (code > 1 ? "," : "") + (R"({"code":)" + std::to_string(code) + R"(,"crystal":)" + std::to_string(code * 10) + "}");

    // Leaves the object open after a comma, so each text that starts with it must add at least one
    // member and the closing brace.
    const std::string ok = R"({"result":true,)";
    std::vector<std::pair<std::string, std::string>> texts = {
        { "/hero/ability", ok + R"("hero":)" + Hero(12) + "}" },
        { "/hero/skill/equip", ok + R"("equippedSkills":[{"skillCode":10,"level":3},{"skillCode":12,"level":1}]})" },
        { "/hero/getSkillList", ok + R"("skills":[{"code":10,"state":1},{"code":11,"state":2},{"code":12,"state":3}]})" },
        { "/item/enchant", ok + R"("enchantType":2,"item":)" + Item(7) + "}" },
        { "/item/levelup", ok + R"("item":)" + Item(1) + R"(,"deleteItems":["gone"],"updateItems":[)" + Item(8) + "]}" },
        { "/auction/claim", ok + R"("updateItem":)" + Item(10) + "}" },
        { "/inventory/extend", ok + R"("numInventory":8})" },
        { "/shop/info", ok + R"("shops":[{"shopCode":1},{"shopCode":2}],"timeChests":[{"_id":"c1","chestCode":1,"freeDate":"2024-01-01"}]})" },
        { "/battle/enter/area", ok + R"("areaId":2,"params":{"monsters":[{"code":700001},{"code":700002}]}})" },
        { "/battle/finish/stage", ok + R"("fieldId":"f1"})" },
        { "/dungeon/enter/nextfloor", ok + R"("dungeonFloor":{"floor":3,"monsters":[{"code":700003}]}})" },
        { "/dungeon/info", ok + R"("dungeonLeague":{"week":5},"dungeonId":"d1","numTicket":3,"floor":4,"rankingList":[],"myRanking":9})" },
        { "/message/claim", ok + R"("rewards":[)" + Item(3) + "]}" },
        { "/shop/buy", ok + R"("items":[)" + Item(6) + "]}" },
        { "/hero/equip", ok + R"("hero":)" + Hero(12) + R"(,"inventory":[)" + inventory + "]}" },
        { "/getProducts", R"({"products":[)" + products + "]}" },
        { "/auth/login", ok + R"("user":{"_id":"u1","crystal":40,"numInventory":8,"wallet":"tp","hero":)" + Hero(12)
                + R"(},"dbTime":"2024-01-01T00:00:00Z","token":"t0"})" },
        { "/hero/promote", R"({"result":false})" },
        { "/item/combine", R"({"result":false,"code":12})" },
        { "/inventory/get", R"({"result":false})" },
    };
    // Parsing happens here, ahead of the timed loop, and keeps the order of the list, which the
    // dispatch loop cycles through.
    std::vector<std::pair<std::string, Json>> answers;
    for (auto& [path, text] : texts)
        answers.emplace_back(path, Parse(text));
    return answers;
}

void DispatchAnswersThroughTheStore(benchmark::State& state)
{
    Engine::Reset();
    DataManager* store = DataManager::Instance();
    const auto answers = Answers();
    // The store holds a session's state before the first answer.
    for (const auto& [path, answer] : answers)
        if (path == "/auth/login" || path == "/hero/equip")
            EventManager::TriggerEvent(path, path, answer);

    // Sums the dispatch time over all iterations; the clock is read once before and once after
    // each batch, so its own cost is spread over 10,000 answers.
    std::chrono::steady_clock::duration spent {};
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kAnswers; ++i) {
            // Bound by reference, so the loop itself copies neither path nor answer. The index
            // wraps: i = 20 starts the mix again.
            const auto& [path, answer] = answers[static_cast<size_t>(i) % answers.size()];
            EventManager::TriggerEvent(path, path, answer);
        }
        spent += std::chrono::steady_clock::now() - start;
    }
    benchmark::DoNotOptimize(store->InventoryInfo.Size());
    // A plain number, so it reads as microseconds rather than with the library's own unit.
    const double micros = std::chrono::duration<double, std::micro>(spent).count();
    // Two iterations taking 60 ms together give 60,000 / 20,000 = 3 microseconds per answer.
    state.counters["us_per_answer"] = micros / (static_cast<double>(state.iterations()) * kAnswers);
    state.SetItemsProcessed(state.iterations() * kAnswers);
    Engine::Reset();
}
// The reported time is for a whole batch: 50 ms per iteration equals 5 microseconds per answer.
BENCHMARK(DispatchAnswersThroughTheStore)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
