// One headless frame over a busy scene: 2,000 active objects, 500 of them with a component
// that works every frame, 25 running timed sequences and 25 running tweens. The goal is a
// frame under 0.25 ms; the time per iteration is one frame.

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Sequence.h"
#include "platform/Tween.h"

#include <benchmark/benchmark.h>

using namespace velmora::platform;

namespace {

class Spinner : public Component {
public:
    float angle = 0;
    void Update() override { angle += 0.5f; }
};

class Pulse : public Component {
public:
    int beats = 0;
    Sequence Beat()
    {
        while (true) {
            co_await NextFrame();
            ++beats;
            co_await Wait(0.05);
        }
    }
};

void BuildScene()
{
    Engine::Reset();
    for (int r = 0; r < 20; ++r) {
        GameObject* root = GameObject::Create("root" + std::to_string(r));
        for (int c = 0; c < 99; ++c) {
            GameObject* child = GameObject::Create("child", &root->transform());
            const int n = r * 99 + c;
            if (n % 4 == 0)
                child->AddComponent<Spinner>();
            if (n < 25) {
                auto* pulse = child->AddComponent<Pulse>();
                pulse->StartSequence(pulse->Beat());
            } else if (n < 50) {
                Tween::RotateZBy(child, 360, 1.0f).SetLoops(-1);
            }
        }
    }
    Engine::Step(1.0 / 60); // first frame: every Start runs
}

void BM_EngineStep(benchmark::State& state)
{
    BuildScene();
    for (auto _ : state)
        Engine::Step(1.0 / 60);
    state.counters["objects"] = static_cast<double>(Object::LiveCount());
    state.counters["sequences"] = static_cast<double>(SequenceScheduler::RunningCount());
    state.counters["tweens"] = static_cast<double>(Tween::ActiveCount());
    Tween::StopEverything();
    Engine::Reset();
}
BENCHMARK(BM_EngineStep)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
