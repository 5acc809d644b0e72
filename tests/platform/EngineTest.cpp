#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/Sequence.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "support/EngineFixture.h"

#include <string>
#include <vector>

using namespace velmora::platform;

namespace {

std::vector<std::string> gOrder;

// Works in every part of the frame that belongs to components: its Update, a sequence that
// resumes each frame, a tween it owns, and its own destruction.
class FrameWorker : public Component {
public:
    Ref<GameObject> victim;
    bool loadScene = false;

    Sequence EveryFrame()
    {
        while (true) {
            co_await NextFrame();
            gOrder.push_back("Sequence");
        }
    }

protected:
    void Update() override
    {
        gOrder.push_back("Update");
        if (victim)
            Destroy(victim.Get());
        if (loadScene) {
            loadScene = false;
            SceneManager::LoadScene("Next", LoadSceneMode::Additive);
        }
    }
};

class DestroyWitness : public Component {
protected:
    void OnDestroy() override { gOrder.push_back("OnDestroy"); }
};

class EngineTest : public velmora::testing::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        gOrder.clear();
    }
    void TearDown() override
    {
        for (int id : mHooks)
            Engine::RemoveHook(id);
        Tween::StopEverything();
        EngineFixture::TearDown();
    }
    void Hook(FramePhase phase, std::string name)
    {
        mHooks.push_back(Engine::AddHook(phase, [name] { gOrder.push_back(name); }));
    }

    std::vector<int> mHooks;
};

using Order = std::vector<std::string>;

} // namespace

TEST_F(EngineTest, OneStepRunsTheFrameInTheDocumentedOrder)
{
    SceneManager::RegisterScene(0, "Next", [](Scene&) { gOrder.push_back("SceneLoaded"); });
    GameObject* object = GameObject::Create("worker");
    auto* worker = object->AddComponent<FrameWorker>();
    worker->StartSequence(worker->EveryFrame());
    Tween::Value(object, 0, 1, 10, [](float) { gOrder.push_back("Tween"); });
    Frames(1); // Start runs, and the tween takes its first step from the next frame on

    // Hooks added now run after the engine's own hooks of the same phase (the tween's).
    Hook(FramePhase::Input, "Input");
    Hook(FramePhase::Network, "Network");
    Hook(FramePhase::Messages, "Messages");
    Hook(FramePhase::Late, "Late");
    Hook(FramePhase::Draw, "Draw");
    worker->victim = GameObject::Create("victim");
    worker->victim->AddComponent<DestroyWitness>();
    worker->loadScene = true;
    gOrder.clear();

    Frames(1);
    EXPECT_EQ(gOrder,
        (Order { "Input", "Network", "Messages", "Update", "Sequence", "Tween", "Late", "OnDestroy", "SceneLoaded",
            "Draw" }));
}

TEST_F(EngineTest, TimeHasAdvancedBeforeTheFirstPhaseOfTheFrame)
{
    int64_t frameSeen = -1;
    float deltaSeen = -1;
    mHooks.push_back(Engine::AddHook(FramePhase::Input, [&] {
        frameSeen = Time::frameCount();
        deltaSeen = Time::unscaledDeltaTime();
    }));
    Frames(1, 0.25);
    EXPECT_EQ(frameSeen, 1);
    EXPECT_FLOAT_EQ(deltaSeen, 0.25f);
}

TEST_F(EngineTest, HookAddedOrRemovedDuringAPhaseTakesEffectNextFrame)
{
    int late = 0;
    int removable = 0;
    int removableId = 0;
    mHooks.push_back(Engine::AddHook(FramePhase::Input, [&] {
        if (late == 0)
            mHooks.push_back(Engine::AddHook(FramePhase::Input, [&] { ++late; }));
        Engine::RemoveHook(removableId);
    }));
    removableId = Engine::AddHook(FramePhase::Input, [&] { ++removable; });
    Frames(1);
    EXPECT_EQ(late, 0) << "a hook added during its own phase waits for the next frame";
    EXPECT_EQ(removable, 1) << "a hook removed during its phase still runs in that frame";
    Frames(1);
    EXPECT_EQ(late, 1);
    EXPECT_EQ(removable, 1);
}

TEST_F(EngineTest, HeadlessLoopStepsAtTheTargetFrameRateUntilQuit)
{
    struct Case {
        const char* label;
        int targetFrameRate;
        int frames;
        int quitAtFrame; // 0: nobody asks to quit
        int64_t expectedFrames;
        double expectedSeconds;
    } cases[] = {
        { "thirty frames a second", 30, 6, 0, 6, 6.0 / 30 },
        { "no target falls back to sixty", 0, 3, 0, 3, 3.0 / 60 },
        { "a quit request ends the loop after its frame", 60, 100, 4, 4, 4.0 / 60 },
        { "no frames at all", 60, 0, 0, 0, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Engine::Reset();
        Time::SetTargetFrameRate(c.targetFrameRate);
        const int quitAt = c.quitAtFrame;
        const int id = Engine::AddHook(FramePhase::Draw, [quitAt] {
            if (quitAt > 0 && Time::frameCount() == quitAt)
                Engine::RequestQuit();
        });
        Engine::RunHeadless(c.frames);
        Engine::RemoveHook(id);
        EXPECT_EQ(Time::frameCount(), c.expectedFrames);
        EXPECT_NEAR(Time::realtimeSinceStartup(), c.expectedSeconds, 1e-9);
    }
}

TEST_F(EngineTest, ResetClearsAQuitRequestAndTheClocks)
{
    Time::SetTimeScale(3);
    Frames(2);
    Engine::RequestQuit();
    Engine::Reset();
    EXPECT_FALSE(Engine::QuitRequested());
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_EQ(Time::time(), 0);
    EXPECT_EQ(Time::timeScale(), 1);
    Engine::RunHeadless(2);
    EXPECT_EQ(Time::frameCount(), 2);
}
