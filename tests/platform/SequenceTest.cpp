/*
 * Runs coroutine sequences on components and checks when each wait resumes and what ends a
 * sequence early. Scripted logs every step it reaches into a list of strings, and the tests step
 * the engine with Frames() and compare that list and the handle's state after each stretch. A
 * sequence runs at once up to its first wait when started and goes on only as frames pass. Its
 * life is tied to its component and object: destroying either, deactivating the object or stopping
 * all sequences cancels it.
 */
#include "platform/GameObject.h"
#include "platform/Sequence.h"
#include "platform/Time.h"
#include "support/EngineFixture.h"

#include <string>
#include <vector>

using namespace velmora::platform;

namespace {

class Scripted : public Component {
public:
    std::vector<std::string> steps;
    bool ready = false;

    Sequence Timed()
    {
        steps.push_back("begin");
        co_await Wait(1.0);
        steps.push_back("after game second");
        co_await WaitRealtime(1.0);
        steps.push_back("after real second");
        co_await NextFrame();
        steps.push_back("next frame");
        co_await WaitUntil([this] { return ready; });
        steps.push_back("ready");
    }

    // The name is taken by value so that the coroutine owns its text across the wait; a reference
    // would depend on the caller's string staying alive.
    Sequence Inner(std::string name)
    {
        steps.push_back(name + " in");
        co_await Wait(0.5);
        steps.push_back(name + " out");
    }

    Sequence Outer()
    {
        co_await Inner("first");
        co_await Inner("second");
        steps.push_back("outer done");
    }

    Sequence Forever()
    {
        while (true) {
            // The wait comes first, so starting logs nothing, and it is what hands control back to
            // the engine in this endless loop.
            co_await NextFrame();
            steps.push_back("tick");
        }
    }

    Sequence SelfDestruct()
    {
        co_await NextFrame();
        // Destroying the owner does not cut the body short here; it runs on to the next co_await
        // and is never resumed from there.
        Destroy(&gameObject());
        steps.push_back("ran to the next wait");
        co_await NextFrame();
        steps.push_back("must not run");
    }
};

class SequenceTest : public velmora::testing::EngineFixture {
protected:
    // Keeps the new object in the fixture so that a test can deactivate or destroy it later.
    Scripted* Make()
    {
        object = GameObject::Create("scripted");
        return object->AddComponent<Scripted>();
    }
    GameObject* object = nullptr;
};

using Steps = std::vector<std::string>;

} // namespace

TEST_F(SequenceTest, WaitsOnGameTimeRealTimeFramesAndConditions)
{
    Scripted* s = Make();
    Time::SetTimeScale(2); // game time runs twice as fast as real time
    SequenceHandle handle = s->StartSequence(s->Timed());
    EXPECT_EQ(s->steps, (Steps { "begin" })) << "runs at once up to the first wait";

    // 3 * 0.125 * 2 = 0.75, still short of the one game second.
    Frames(3, 0.125); // 0.75 s of game time
    EXPECT_EQ(s->steps.size(), 1u);
    Frames(1, 0.125); // 1.0 s of game time
    EXPECT_EQ(s->steps.back(), "after game second");

    // These seven frames are 1.75 s of game time but only 0.875 s of real time, so the realtime
    // wait must still hold.
    Frames(7, 0.125); // 0.875 s real
    EXPECT_EQ(s->steps.back(), "after game second") << "real time ignores the time scale";
    Frames(1, 0.125);
    EXPECT_EQ(s->steps.back(), "after real second");
    // One frame ends the NextFrame wait; the sequence then stops at WaitUntil because ready is
    // still false.
    Frames(1);
    EXPECT_EQ(s->steps.back(), "next frame");

    Frames(3);
    EXPECT_EQ(s->steps.back(), "next frame");
    s->ready = true;
    Frames(1);
    EXPECT_EQ(s->steps.back(), "ready");
    EXPECT_EQ(handle.State(), SequenceState::Finished);
}

TEST_F(SequenceTest, AZeroWaitStillLastsUntilTheNextFrame)
{
    class Zero : public Component {
    public:
        int stage = 0;
        Sequence Run()
        {
            co_await Wait(0);
            stage = 1;
        }
        void Update() override
        {
            // The stage stays 0 through the first frame, so the started flag is what keeps a later
            // Update from starting a second sequence.
            if (stage == 0 && !started) {
                started = true;
                StartSequence(Run());
            }
        }
        bool started = false;
    };
    auto* z = GameObject::Create("z")->AddComponent<Zero>();
    Frames(1);
    EXPECT_EQ(z->stage, 0) << "started in Update: not resumed in the same frame's sequence phase";
    Frames(1);
    EXPECT_EQ(z->stage, 1);
}

TEST_F(SequenceTest, AwaitingAnotherSequenceRunsItToItsEnd)
{
    Scripted* s = Make();
    SequenceHandle handle = s->StartSequence(s->Outer());
    EXPECT_EQ(s->steps, (Steps { "first in" }));
    // When the first inner sequence ends, the outer one goes straight on into the second within
    // the same frame, so both steps appear together.
    Frames(2, 0.25); // half a second
    EXPECT_EQ(s->steps, (Steps { "first in", "first out", "second in" }));
    Frames(2, 0.25);
    EXPECT_EQ(s->steps, (Steps { "first in", "first out", "second in", "second out", "outer done" }));
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(SequenceTest, EndsWithItsOwner)
{
    struct Case {
        const char* name;
        void (*end)(GameObject*, Scripted*);
    };
    const Case cases[] = {
        { "object destroyed", [](GameObject* o, Scripted*) { Destroy(o); } },
        { "component destroyed", [](GameObject*, Scripted* s) { Destroy(s); } },
        { "object deactivated", [](GameObject* o, Scripted*) { o->SetActive(false); } },
        { "stopped", [](GameObject*, Scripted* s) { s->StopAllSequences(); } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from an empty engine, so the running count of 0 at the end speaks for
        // this case alone.
        Engine::Reset();
        Scripted* s = Make();
        SequenceHandle handle = s->StartSequence(s->Forever());
        // An inner sequence awaited by the outer one ends too.
        SequenceHandle nested = s->StartSequence(s->Outer());
        Frames(2);
        // Both sequences log into the same list, so an unchanged size shows that neither took
        // another step.
        const size_t ticks = s->steps.size();
        c.end(object, s);
        Frames(3);
        EXPECT_EQ(handle.State(), SequenceState::Cancelled);
        EXPECT_EQ(nested.State(), SequenceState::Cancelled);
        EXPECT_EQ(SequenceScheduler::RunningCount(), 0u);
        // The first two cases have destroyed the component, so s may be read only in the other
        // two.
        if (c.end != cases[0].end && c.end != cases[1].end) {
            EXPECT_EQ(s->steps.size(), ticks);
        }
    }
}

TEST_F(SequenceTest, ASequenceThatDestroysItsObjectRunsOnlyToItsNextWait)
{
    Scripted* s = Make();
    // The Ref turns false once the component is destroyed, which a raw pointer could not show; s
    // is not used after this frame.
    Ref<Scripted> ref = s;
    s->StartSequence(s->SelfDestruct());
    Frames(1);
    EXPECT_FALSE(ref);
    Frames(3);
    EXPECT_EQ(SequenceScheduler::RunningCount(), 0u);
}

TEST_F(SequenceTest, CannotStartOnAnInactiveObject)
{
    Scripted* s = Make();
    object->SetActive(false);
    // The handle comes back already cancelled and the body never runs, not even up to its first
    // wait.
    SequenceHandle handle = s->StartSequence(s->Timed());
    EXPECT_EQ(handle.State(), SequenceState::Cancelled);
    EXPECT_TRUE(s->steps.empty());
}

// The statement runs in a child process, because std::exit would end the test program. It runs
// static destructors while two sequences are live, one of them on an object kept across scene
// loads, and the child must still exit with code 0.
TEST(SequenceAtExit, TheProgramEndsCleanlyWithObjectsAndSequencesStillRunning)
{
    // Nothing frees the scenes before the exit: the engine's tables must outlive them.
    EXPECT_EXIT(
        {
            auto* s = GameObject::Create("left running")->AddComponent<Scripted>();
            s->StartSequence(s->Forever());
            GameObject* kept = GameObject::Create("_Kept");
            DontDestroyOnLoad(kept);
            kept->AddComponent<Scripted>()->StartSequence(s->Forever());
            Engine::Step(1.0 / 60);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}
