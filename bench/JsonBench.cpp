// Parse and dump of a server answer of about 1 MB, ours against nlohmann-json on the same text.
// At the end a line "parse ratio" / "dump ratio" gives nlohmann's time over ours (above 1 means
// ours is faster).

#include "platform/Json.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

using velmora::platform::Json;

namespace {

// An inventory answer: many items, each with a few options, like the server sends.
const std::string& InventoryText()
{
    static const std::string text = [] {
        std::mt19937 random(20240611);
        auto pick = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
        static const char* const kNames[] = { "Iron Sword", "Moonlit Staff of the Quiet Marsh", "Leather Cap",
            "Ring", "Ember-forged Greatshield of the Northern Watch", "Bow" };
        std::string out = R"({"result":true,"items":[)";
        int count = 0;
        while (out.size() < 1'000'000) {
            if (count > 0) {
                out += ',';
            }
            char id[25];
            std::snprintf(id, sizeof id, "5f1c%08x%012x", static_cast<unsigned>(random()), count);
            out += R"({"_id":")";
            out += id;
            out += R"(","code":)" + std::to_string(5010101 + pick(0, 900000));
            out += R"(,"grade":)" + std::to_string(pick(1, 6));
            out += R"(,"level":)" + std::to_string(pick(1, 80));
            out += R"(,"enchant":)" + std::to_string(pick(0, 15));
            out += R"(,"equipState":)" + std::to_string(pick(0, 1));
            out += R"(,"options":[)";
            const int options = pick(1, 5);
            for (int o = 0; o < options; ++o) {
                if (o > 0) {
                    out += ',';
                }
                out += R"({"code":)" + std::to_string(100 + pick(0, 60));
                out += R"(,"value":)" + std::to_string(pick(1, 400)) + (pick(0, 1) ? ".5" : ".25");
                out += '}';
            }
            out += R"(],"name":")";
            out += kNames[pick(0, 5)];
            out += R"("})";
            ++count;
        }
        out += "]}";
        return out;
    }();
    return text;
}

void SetBytes(benchmark::State& state, size_t bytes)
{
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

void BM_ParseOurs(benchmark::State& state)
{
    const std::string& text = InventoryText();
    for (auto _ : state) {
        auto result = Json::Parse(text);
        benchmark::DoNotOptimize(result.value.Node().get());
    }
    SetBytes(state, text.size());
}
BENCHMARK(BM_ParseOurs)->Unit(benchmark::kMillisecond);

void BM_ParseNlohmann(benchmark::State& state)
{
    const std::string& text = InventoryText();
    for (auto _ : state) {
        auto value = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(value.size());
    }
    SetBytes(state, text.size());
}
BENCHMARK(BM_ParseNlohmann)->Unit(benchmark::kMillisecond);

void BM_DumpOurs(benchmark::State& state)
{
    const Json value = Json::Parse(InventoryText()).value;
    for (auto _ : state) {
        std::string text = value.Dump();
        benchmark::DoNotOptimize(text.data());
    }
    SetBytes(state, InventoryText().size());
}
BENCHMARK(BM_DumpOurs)->Unit(benchmark::kMillisecond);

void BM_DumpNlohmann(benchmark::State& state)
{
    const nlohmann::json value = nlohmann::json::parse(InventoryText());
    for (auto _ : state) {
        std::string text = value.dump();
        benchmark::DoNotOptimize(text.data());
    }
    SetBytes(state, InventoryText().size());
}
BENCHMARK(BM_DumpNlohmann)->Unit(benchmark::kMillisecond);

// Member lookup across object sizes: below the index threshold a scan, above it the hash index.
// Keys are words of mixed length, as in our tables.
void BM_MemberLookup(benchmark::State& state)
{
    const int members = static_cast<int>(state.range(0));
    std::mt19937 random(7);
    std::vector<std::string> keys;
    Json object = Json::Object();
    while (static_cast<int>(keys.size()) < members) {
        std::string key;
        const int length = std::uniform_int_distribution<int>(3, 12)(random);
        for (int i = 0; i < length; ++i) {
            key += static_cast<char>('a' + std::uniform_int_distribution<int>(0, 25)(random));
        }
        if (!object.Has(key)) {
            object.Set(key, static_cast<int>(keys.size()));
            keys.push_back(key);
        }
    }
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(object[keys[next]].Node().get());
        next = next + 1 == keys.size() ? 0 : next + 1;
    }
}
BENCHMARK(BM_MemberLookup)->Arg(4)->Arg(8)->Arg(12)->Arg(16)->Arg(17)->Arg(24)->Arg(32)->Arg(300);

// Keeps each benchmark's time per iteration so the ratios can be printed after the run. With
// repetitions the median of the repeated runs is used.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.iterations <= 0) {
                continue;
            }
            const double seconds = run.real_accumulated_time / static_cast<double>(run.iterations);
            if (run.run_type == Run::RT_Iteration) {
                mSeconds[run.run_name.str()].push_back(seconds);
            } else if (run.aggregate_name == "median") {
                mMedians[run.run_name.str()] = seconds;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void PrintRatio(const char* label, const std::string& ours, const std::string& theirs) const
    {
        const double oursSeconds = Seconds(ours);
        const double theirsSeconds = Seconds(theirs);
        if (oursSeconds > 0 && theirsSeconds > 0) {
            std::printf("%s: %.2f (nlohmann %.3f ms / ours %.3f ms)\n", label, theirsSeconds / oursSeconds,
                theirsSeconds * 1e3, oursSeconds * 1e3);
        }
    }

private:
    double Seconds(const std::string& name) const
    {
        if (const auto median = mMedians.find(name); median != mMedians.end()) {
            return median->second;
        }
        const auto runs = mSeconds.find(name);
        if (runs == mSeconds.end() || runs->second.empty()) {
            return 0;
        }
        std::vector<double> sorted = runs->second;
        std::sort(sorted.begin(), sorted.end());
        return sorted[sorted.size() / 2];
    }

    std::map<std::string, std::vector<double>> mSeconds;
    std::map<std::string, double> mMedians;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    // In the short CI mode each benchmark runs a single iteration, and the first parse of the
    // process would pay alone for the heap growing to hold a 1 MB tree (page faults included).
    // One untimed parse with each library first lets both start from the same warm heap.
    {
        const auto ours = Json::Parse(InventoryText());
        const auto theirs = nlohmann::json::parse(InventoryText());
        benchmark::DoNotOptimize(ours.value.Node().get());
        benchmark::DoNotOptimize(theirs.size());
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::printf("text size: %zu bytes\n", InventoryText().size());
    reporter.PrintRatio("parse ratio", "BM_ParseOurs", "BM_ParseNlohmann");
    reporter.PrintRatio("dump ratio", "BM_DumpOurs", "BM_DumpNlohmann");
    return 0;
}
