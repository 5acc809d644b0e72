#pragma once

// What the page benchmarks share: a headless portrait screen with the game's resources, the
// fixed spread of values their sample records draw from, and a main that states the goals.

#include "platform/Canvas.h"
#include "platform/CanvasScaler.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Screen.h"

#include <benchmark/benchmark.h>

#include <cstdarg>
#include <cstdio>
#include <string_view>

namespace velmora::bench {

// A clean engine with the game's resources on a 1080 x 1920 screen and a log that writes
// nothing, so the figures are the page's own; the engine is reset again when it goes.
class HeadlessScreen {
public:
    HeadlessScreen()
    {
        platform::Engine::Reset();
        platform::Log::SetSink([](platform::LogLevel, std::string_view) {});
        if (platform::Resources::Root().empty())
            platform::Resources::FindRoot(nullptr);
        platform::Screen::SetSize(1080, 1920);
    }
    ~HeadlessScreen()
    {
        platform::Engine::Reset();
        platform::Log::ResetSink();
    }
    HeadlessScreen(const HeadlessScreen&) = delete;
    HeadlessScreen& operator=(const HeadlessScreen&) = delete;

    // A root canvas ("Canvas") scaled from the reference size, where a page is placed.
    static platform::GameObject* CreateCanvas()
    {
        platform::GameObject* canvas = platform::GameObject::Create("Canvas");
        canvas->AddComponent<platform::Canvas>();
        canvas->AddComponent<platform::CanvasScaler>();
        return canvas;
    }
};

// The gear groups the sample inventories spread their records over.
inline constexpr int kGearGroups[] = { 111, 112, 113, 121, 131, 211, 222, 233, 241, 310, 320, 330, 501 };

// A small linear congruential walk from a fixed seed: every run draws the same values.
class FixedSpread {
public:
    // The next value in [0, range).
    int operator()(unsigned range)
    {
        mSeed = mSeed * 1103515245u + 12345u;
        return static_cast<int>((mSeed >> 16) % range);
    }

private:
    unsigned mSeed = 12345;
};

// The body of a benchmark program's main: prints the line of what it measures and its goals
// (a printf format), then runs the benchmarks the command line names. 1 on an unknown option.
[[gnu::format(printf, 3, 4)]] inline int RunWithGoals(int argc, char** argv, const char* goals, ...)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    std::va_list args;
    va_start(args, goals);
    std::vprintf(goals, args);
    va_end(args);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace velmora::bench
