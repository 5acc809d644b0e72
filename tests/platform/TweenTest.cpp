/*
 * Runs tweens frame by frame with fixed steps and compares positions, scales, rotations, plain
 * values and completion counts with figures worked out by hand. A tween is started by a static
 * call that returns a handle, configured by chained setters, and then advanced by Frames. Running
 * tweens are shared static state, so the fixture and most of the table tests clear them before
 * starting. The steps are chosen so that a play ends on a known frame, where the target is often
 * compared exactly rather than within a tolerance.
 */
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace velmora::platform;

namespace {

// Stops all tweens on both sides of a test so that none leaks into the next one. The tweens are
// stopped before the base TearDown, while the engine set up by the base class is still there.
class TweenTest : public velmora::testing::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        Tween::StopEverything();
    }
    void TearDown() override
    {
        Tween::StopEverything();
        EngineFixture::TearDown();
    }
};

} // namespace

TEST_F(TweenTest, ScaledTimeFollowsTheTimeScaleAndRealTimeIgnoresIt)
{
    // At time scale 3 a one-second move on game time is over after a third of a real second;
    // on real time it takes the whole second. Steps of 1/48 s make 1/16 s of game time.
    struct Case {
        const char* name;
        bool unscaled;
        int framesToEnd;
    };
    const Case cases[] = {
        { "scaled time", false, 16 },
        { "real time", true, 48 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        Time::SetTimeScale(3);
        GameObject* object = GameObject::Create("mover");
        object->transform().SetPosition({ 10, 20, 0 });
        int completed = 0;
        Tween tween = Tween::MoveBy(object, { 100, -40, 0 }, 1).SetUnscaledTime(c.unscaled).OnComplete([&] { ++completed; });

        // Halts one frame short of the end, so that the next step pins completion to a single
        // frame. On scaled time that is 15/16 of the way, at x = 103.75.
        Frames(c.framesToEnd - 1, 1.0 / 48);
        EXPECT_TRUE(tween.IsActive());
        EXPECT_LT(object->transform().position().x, 110);
        EXPECT_EQ(completed, 0);

        Frames(1, 1.0 / 48);
        EXPECT_FALSE(tween.IsActive());
        EXPECT_EQ(object->transform().position(), (Vec3 { 110, -20, 0 })) << "lands exactly on the target";
        EXPECT_EQ(completed, 1);

        // Further frames must neither move the object nor report completion again.
        Frames(5, 1.0 / 48);
        EXPECT_EQ(completed, 1);
        EXPECT_EQ(object->transform().position(), (Vec3 { 110, -20, 0 }));
    }
}

TEST(Ease, CurvesStartAndEndExactlyAndPassTheirMidValue)
{
    struct Case {
        Ease ease;
        const char* name;
        float t;
        float expected;
    };
    // The elastic curves leave the range 0 to 1 on purpose: at half time the envelope is 1/32 and
    // the sine 0.5, so the out curve stands 1/64 above 1 and the in curve mirrors it below 0.
    const Case cases[] = {
        { Ease::Linear, "linear", 0.25f, 0.25f },
        { Ease::EaseOutSine, "easeOutSine", 0.5f, 0.70710678f },
        { Ease::EaseInOutExpo, "easeInOutExpo", 0.25f, 0.015625f },
        { Ease::EaseInOutExpo, "easeInOutExpo", 0.75f, 0.984375f },
        { Ease::EaseOutElastic, "easeOutElastic", 0.5f, 1.015625f },
        { Ease::EaseInElastic, "easeInElastic", 0.5f, -0.015625f },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The ends are compared exactly, since a tween has to land on its target without a
        // rounding remainder.
        EXPECT_EQ(EaseValue(c.ease, 0), 0.0f);
        EXPECT_EQ(EaseValue(c.ease, 1), 1.0f);
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5);
        EXPECT_EQ(EaseName(c.ease), c.name);
        EXPECT_EQ(ParseEase(c.name), c.ease);
    }
    // Without the clamp the sine would already be falling again at 1.5, giving about 0.707.
    EXPECT_EQ(EaseValue(Ease::EaseOutSine, 1.5f), 1.0f) << "fractions are clamped";
    EXPECT_FALSE(ParseEase("easeOutBounce").has_value());
    EXPECT_FALSE(ParseEase("Linear").has_value()) << "template names are case-sensitive";
}

TEST_F(TweenTest, ValueTweenFollowsItsCurveAndEndsOnTheTarget)
{
    GameObject* owner = GameObject::Create("owner");
    std::vector<float> seen;
    // The returned handle is dropped here, and the tween still runs on.
    Tween::Value(owner, 10, 20, 1, [&](float v) { seen.push_back(v); }).SetEase(Ease::EaseOutSine);
    Frames(2, 0.25);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NEAR(seen[1], 10 + 10 * 0.70710678f, 1e-4);
    // Only two of these three frames fall within the one-second play, which makes four calls in
    // total.
    Frames(3, 0.25);
    ASSERT_EQ(seen.size(), 4u) << "no call after the end";
    EXPECT_EQ(seen.back(), 20.0f);
}

TEST_F(TweenTest, RotationLoopsKeepTurning)
{
    struct Case {
        const char* name;
        Tween::Loop mode;
        float after2_5s;
    };
    // Ten steps of 0.25 s make two full turns and a half. Incremental adds them up to 720 + 180 =
    // 900, while restart begins each turn from the starting angle and shows 180.
    const Case cases[] = {
        { "incremental", Tween::Loop::Incremental, 900 },
        { "restart", Tween::Loop::Restart, 180 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        Tween::StopEverything();
        GameObject* spinner = GameObject::Create("spinner");
        // A loop count of -1 means endless, so completion never comes and the tween has to be
        // stopped from outside.
        Tween tween = Tween::RotateZBy(spinner, 360, 1).SetLoops(-1, c.mode);
        Frames(10, 0.25);
        EXPECT_NEAR(spinner->transform().localRotationZ(), c.after2_5s, 1e-3);
        EXPECT_TRUE(tween.IsActive());
        Frames(40, 0.25);
        EXPECT_TRUE(tween.IsActive()) << "an endless loop never completes";
    }
}

TEST_F(TweenTest, CountedLoopsEndOnTheLastPlay)
{
    struct Case {
        const char* name;
        int count;
        Tween::Loop mode;
        float atOneAndAHalf;
        float end;
    };
    // At 1.5 s the second play is half done: restart is at 4 again, ping-pong is at 4 on its way
    // back from 8, and incremental is at 8 + 4 = 12. An even number of ping-pong legs ends on the
    // start value, an odd number on the target.
    const Case cases[] = {
        { "once", 1, Tween::Loop::Restart, 8, 8 },
        { "restart twice", 2, Tween::Loop::Restart, 4, 8 },
        { "ping-pong there and back", 2, Tween::Loop::PingPong, 4, 0 },
        { "ping-pong three legs", 3, Tween::Loop::PingPong, 4, 8 },
        { "incremental twice", 2, Tween::Loop::Incremental, 12, 16 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        Tween::StopEverything();
        GameObject* owner = GameObject::Create("owner");
        float value = -1;
        int completed = 0;
        Tween::Value(owner, 0, 8, 1, [&](float v) { value = v; }).SetLoops(c.count, c.mode).OnComplete([&] { ++completed; });
        Frames(3, 0.5);
        // A single play is already over at this point, so only its end value is checked below.
        if (c.count > 1) {
            EXPECT_FLOAT_EQ(value, c.atOneAndAHalf);
        }
        // Together with the three frames before, this passes the end for each count, and
        // completion must still be reported once for the whole tween, not once per loop.
        Frames(2 * c.count, 0.5);
        EXPECT_EQ(value, c.end);
        EXPECT_EQ(completed, 1);
        EXPECT_EQ(Tween::ActiveCount(), 0u);
    }
}

TEST_F(TweenTest, DelayWaitsAndTheStartIsTakenWhenThePlayBegins)
{
    GameObject* object = GameObject::Create("delayed");
    Tween::MoveBy(object, { 10, 0, 0 }, 1).SetDelay(0.5f);
    Frames(1, 0.25);
    EXPECT_EQ(object->transform().position().x, 0);
    object->transform().SetPosition({ 100, 0, 0 }); // moved by something else while waiting
    // This frame uses up the rest of the delay, and the start is read now. Had it been read at
    // creation, the object would jump back towards 0.
    Frames(1, 0.25);
    EXPECT_EQ(object->transform().position().x, 100) << "the play begins at the end of the delay";
    // Half of the play has passed: 100 + 10 * 0.5 = 105.
    Frames(2, 0.25);
    EXPECT_FLOAT_EQ(object->transform().position().x, 105);
    Frames(2, 0.25);
    EXPECT_EQ(object->transform().position().x, 110);
}

TEST_F(TweenTest, MovesInWorldOrLocalSpace)
{
    struct Case {
        const char* name;
        Tween::Space space;
        Vec3 local;
        Vec3 world;
    };
    // The parent stands at x = 100, so a world target of 150 is 50 locally, while a local target
    // of 150 is 250 in the world.
    const Case cases[] = {
        { "world", Tween::Space::World, { 50, 0, 0 }, { 150, 0, 0 } },
        { "local", Tween::Space::Local, { 150, 0, 0 }, { 250, 0, 0 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        Tween::StopEverything();
        GameObject* parent = GameObject::Create("parent");
        parent->transform().SetPosition({ 100, 0, 0 });
        GameObject* child = GameObject::Create("child", &parent->transform());
        Tween::MoveTo(child, { 150, 0, 0 }, 0.5f, c.space);
        Frames(3, 0.25);
        EXPECT_EQ(child->transform().localPosition(), c.local);
        EXPECT_EQ(child->transform().position(), c.world);
    }
}

TEST_F(TweenTest, ScaleToLandsOnTheScale)
{
    GameObject* object = GameObject::Create("pop");
    Tween::ScaleTo(object, { 2, 2, 1 }, 0.5f).SetEase(Ease::EaseOutElastic);
    Frames(1, 0.25);
    // The curve gives 1.015625 at half time, so the scale is already close to its target, where a
    // linear one would be only half-way.
    EXPECT_GT(object->transform().localScale().x, 1.9f) << "the elastic curve is near its end half-way";
    Frames(1, 0.25);
    EXPECT_EQ(object->transform().localScale(), (Vec3 { 2, 2, 1 }));
}

TEST_F(TweenTest, StopAllStopsEveryTweenOfTheObjectOnly)
{
    struct Case {
        const char* name;
        bool jumpToEnd;
        float x;
        int completed;
    };
    // After a quarter of the play the move stands at 25. A plain stop leaves it there and reports
    // no completion; a jump applies the end values and completes both tweens of the object.
    const Case cases[] = {
        { "where it is", false, 25, 0 },
        { "jumping to the end", true, 100, 2 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        Tween::StopEverything();
        GameObject* a = GameObject::Create("a");
        GameObject* b = GameObject::Create("b");
        int completed = 0;
        float value = 0;
        Tween::MoveBy(a, { 100, 0, 0 }, 1).OnComplete([&] { ++completed; });
        Tween::Value(a, 0, 1, 1, [&](float v) { value = v; }).OnComplete([&] { ++completed; });
        Tween other = Tween::MoveBy(b, { 100, 0, 0 }, 1);
        Frames(1, 0.25);

        // The result counts the tweens stopped on this object, so the one on b is not included.
        EXPECT_EQ(Tween::StopAll(a, c.jumpToEnd), 2);
        EXPECT_EQ(a->transform().position().x, c.x);
        EXPECT_EQ(completed, c.completed);
        Frames(4, 0.25);
        EXPECT_EQ(a->transform().position().x, c.x) << "stopped tweens stay stopped";
        EXPECT_EQ(value, c.jumpToEnd ? 1.0f : 0.25f);
        EXPECT_EQ(completed, c.completed);
        EXPECT_EQ(b->transform().position().x, 100) << "another object's tween runs on";
        EXPECT_FALSE(other.IsActive());
    }
}

TEST_F(TweenTest, ATweenOfADestroyedObjectEndsWithoutTouchingIt)
{
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", &parent->transform());
    int completed = 0;
    int calls = 0;
    Tween move = Tween::MoveBy(child, { 100, 0, 0 }, 1).OnComplete([&] { ++completed; });
    Tween value = Tween::Value(child, 0, 1, 1, [&](float) { ++calls; }).OnComplete([&] { ++completed; });
    Frames(1, 0.25);
    EXPECT_EQ(calls, 1);

    Destroy(parent); // the child goes with it, freed at the end of this frame
    // The handle turns inactive as soon as the parent is destroyed, before the child is actually
    // freed.
    EXPECT_FALSE(move.IsActive());
    // Long enough for both tweens to have finished, had they still been running.
    Frames(8, 0.25);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(Tween::ActiveCount(), 0u);

    // Stopping with a jump to the end must not reach the freed object either.
    move.Stop(true);
    EXPECT_EQ(completed, 0);
}

TEST_F(TweenTest, ACompletionCallbackMayStartTheNextTween)
{
    GameObject* object = GameObject::Create("chained");
    // The callback runs while the frame is advancing tweens, so starting and stopping tweens here
    // must not disturb that pass. The final y of 10 shows that StopAll(nullptr) left the new move
    // alone.
    Tween::MoveBy(object, { 10, 0, 0 }, 0.5f).OnComplete([object] {
        Tween::MoveBy(object, { 0, 10, 0 }, 0.5f);
        Tween::StopAll(nullptr); // harmless
    });
    Frames(4, 0.25);
    EXPECT_EQ(object->transform().position(), (Vec3 { 10, 10, 0 }));
    EXPECT_EQ(Tween::ActiveCount(), 0u);
}

TEST_F(TweenTest, TheFrameThatMakesATweenDoesNotAdvanceIt)
{
    class Starter : public Component {
    public:
        void Update() override
        {
            // Without this guard each frame would start another move on top of the first.
            if (!started) {
                started = true;
                Tween::MoveBy(&gameObject(), { 60, 0, 0 }, 1);
            }
        }
        bool started = false;
    };
    GameObject* object = GameObject::Create("starter");
    object->AddComponent<Starter>();
    Frames(1, 0.25);
    EXPECT_EQ(object->transform().position().x, 0);
    Frames(1, 0.25);
    // One step of 0.25 s moves it by 60 * 0.25 = 15; had the creating frame counted as well, it
    // would be at 30.
    EXPECT_EQ(object->transform().position().x, 15);
}

TEST_F(TweenTest, ShakeSwingsBothWaysWithinItsStrengthAndEndsWhereItBegan)
{
    GameObject* object = GameObject::Create("struck");
    object->transform().SetPosition({ 200, 50, 3 });
    bool completed = false;
    Tween::ShakePosition(object, { 40, 0, 0 }, 0.2f).SetDelay(0.3f).OnComplete([&] { completed = true; });
    Frames(18, 1.0 / 60); // the delay
    EXPECT_NEAR(object->transform().position().x, 200, 1e-3);
    float lowest = 200;
    float highest = 200;
    // The shake lasts 0.2 s, or 12 frames at 1/60 s, so these 11 samples all fall before its end.
    for (int i = 0; i < 11; ++i) {
        Frames(1, 1.0 / 60);
        const Vec3 at = object->transform().position();
        lowest = std::min(lowest, at.x);
        highest = std::max(highest, at.x);
        EXPECT_LE(std::abs(at.x - 200), 40.0f);
        EXPECT_EQ(at.y, 50) << "only along its strength";
        EXPECT_EQ(at.z, 3);
    }
    // Both sides have to be passed by at least a quarter of the strength, which rules out a swing
    // to one side only.
    EXPECT_GT(highest, 210);
    EXPECT_LT(lowest, 190);
    // One frame more than the 30 needed for delay and shake, which leaves room for rounding in the
    // summed steps.
    Frames(2, 1.0 / 60);
    EXPECT_TRUE(completed);
    EXPECT_EQ(object->transform().position().x, 200) << "exactly back on the start";
}

TEST_F(TweenTest, ShakeAfterAMoveStartsFromWhereTheMoveLeftOff)
{
    GameObject* object = GameObject::Create("stepped");
    Tween::MoveBy(object, { 100, 0, 0 }, 0.25f);
    // The delay runs out in the same frame in which the move lands. The start has to be taken
    // after the move, at 100; one taken at creation would put the object back at 0 when the shake
    // ends.
    Tween::ShakePosition(object, { 20, 0, 0 }, 0.25f).SetDelay(0.25f);
    Frames(1, 0.25);
    Frames(1, 0.25);
    EXPECT_EQ(object->transform().position().x, 100);
    // The shake is over by now, and nothing may pull the object away from 100 afterwards.
    Frames(2, 0.25);
    EXPECT_EQ(object->transform().position().x, 100);
}
