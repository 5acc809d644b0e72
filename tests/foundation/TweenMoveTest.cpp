/*
 * Steps whole engine frames and compares the component's local position with its resting place
 * plus amplitude times sin(game time * 5). Bobbing builds an icon at a given rest position; the
 * tests then advance the clock with Frames and read the transform back. Expected values come from
 * the clock after the frame or from a worked-out time, so both sides refer to the same instant.
 */
#include "foundation/TweenMove.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "support/EngineFixture.h"

#include <cmath>

using namespace velmora;
using velmora::platform::GameObject;
using velmora::platform::Vec3;

namespace {

class TweenMoveTest : public velmora::testing::EngineFixture {
protected:
    TweenMove* Bobbing(Vec3 rest, Vec3 amplitude)
    {
        GameObject* icon = GameObject::Create("Icon");
        icon->transform().SetLocalPosition(rest);
        auto* move = icon->AddComponent<TweenMove>();
        move->m_MoveValue = amplitude;
        return move;
    }
};

TEST_F(TweenMoveTest, FollowsTheSineOfGameTimeOnMovingAxesOnly)
{
    TweenMove* move = Bobbing({ 50, 60, 7 }, { 10, 0, 0 });
    float lowest = 1e9f;
    float highest = -1e9f;
    // 1.26 s is one period at speed 5 (2 pi / 5).
    for (int frame = 0; frame < 126; ++frame) {
        Frames(1, 0.01);
        const Vec3 now = move->transform().localPosition();
        const float expected = 50 + 10 * static_cast<float>(std::sin(platform::Time::time() * 5));
        ASSERT_NEAR(now.x, expected, 1e-3f) << frame;
        EXPECT_EQ(now.y, 60);
        EXPECT_EQ(now.z, 7);
        lowest = std::min(lowest, now.x);
        highest = std::max(highest, now.x);
    }
    // Samples are 0.05 rad apart, so one lies within 0.025 rad of each extreme and misses it by
    // about 0.003 at most.
    EXPECT_NEAR(lowest, 40, 0.05f);
    EXPECT_NEAR(highest, 60, 0.05f);
}

TEST_F(TweenMoveTest, ScaledTimeSpeedsItUp)
{
    platform::Time::SetTimeScale(3);
    TweenMove* move = Bobbing({ 0, 0, 0 }, { 0, 4, 0 });
    Frames(10, 0.01);
    // Ten frames of 0.01 s at scale 3 make 0.3 s of game time: 4 * sin(1.5) = 3.99. Unscaled time
    // would give 1.92.
    EXPECT_NEAR(move->transform().localPosition().y, 4 * std::sin(0.3 * 5), 1e-3);
    platform::Time::SetTimeScale(1);
}

TEST_F(TweenMoveTest, AZeroedAmplitudePutsTheAxisBackAtRest)
{
    TweenMove* move = Bobbing({ 5, 5, 0 }, { 10, 10, 0 });
    Frames(7, 0.05);
    // After 0.35 s x stands near 14.84, so the exact 5 below needs the axis to be written back,
    // not merely left alone.
    move->m_MoveValue.x = 0;
    Frames(1, 0.05);
    EXPECT_EQ(move->transform().localPosition().x, 5);
    EXPECT_NE(move->transform().localPosition().y, 5);
}

TEST_F(TweenMoveTest, RestingPlaceIsTheStartOrTheLatestActivation)
{
    TweenMove* fromStart = Bobbing({ 0, 0, 0 }, { 10, 0, 0 });
    TweenMove* fromEnable = Bobbing({ 0, 0, 0 }, { 10, 0, 0 });
    fromEnable->mStartPos = false;
    // Both components record 0 in this frame; moving them to 100 while inactive then tells start
    // from activation.
    Frames(1);
    for (TweenMove* move : { fromStart, fromEnable }) {
        move->gameObject().SetActive(false);
        move->transform().SetLocalPosition({ 100, 0, 0 });
        move->gameObject().SetActive(true);
    }
    Frames(1);
    const float wave = 10 * static_cast<float>(std::sin(platform::Time::time() * 5));
    EXPECT_NEAR(fromStart->transform().localPosition().x, wave, 1e-3f);
    EXPECT_NEAR(fromEnable->transform().localPosition().x, 100 + wave, 1e-3f);
    EXPECT_EQ(fromStart->vecStartPos.x, 0);
    EXPECT_EQ(fromEnable->vecEnablePos.x, 100);
}

} // namespace
