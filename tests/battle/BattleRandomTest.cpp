/*
 * Pins what makes a fight repeatable: equal seeds give equal draws, draws stay inside a range that
 * includes both ends, and a scripted list can take the place of the seeded source. Whole numbers
 * and fractions come from one stream, so the order of calls matters, and several tests keep two
 * sources in step to compare them.
 */
#include "battle/BattleRandom.h"

#include <gtest/gtest.h>

#include <set>

namespace velmora {
namespace {

TEST(BattleRandom, OneSeedGivesOneSequence)
{
    BattleRandom a(42);
    BattleRandom b(42);
    BattleRandom c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const float fa = a.Float(0, 100);
        EXPECT_EQ(fa, b.Float(0, 100));
        EXPECT_EQ(a.Int(0, 9), b.Int(0, 9));
        differs = differs || fa != c.Float(0, 100);
        // The result is thrown away, but the draw keeps c at the same place in its stream as a and
        // b, so the floats compared have the same draw number.
        c.Int(0, 9);
    }
    EXPECT_TRUE(differs);
}

TEST(BattleRandom, DrawsStayInTheirRangeAndReachBothEnds)
{
    BattleRandom random(7);
    std::set<int> ints;
    for (int i = 0; i < 2000; ++i) {
        const int value = random.Int(-1, 2);
        ASSERT_GE(value, -1);
        ASSERT_LE(value, 2);
        ints.insert(value);
        const float f = random.Float(5, 6);
        ASSERT_GE(f, 5);
        ASSERT_LE(f, 6);
    }
    EXPECT_EQ(ints, (std::set<int> { -1, 0, 1, 2 }));
    // 2^24 + 1 steps: each end is one of them, as reachable as any other value.
    BattleRandom script = BattleRandom::Scripted({});
    EXPECT_EQ(script.Float(3, 9), 3);
    EXPECT_EQ(BattleRandom(1).Int(4, 4), 4);
    EXPECT_EQ(BattleRandom(1).Int(5, 4), 5) << "a range turned round gives its low end";
}

TEST(BattleRandom, ScriptedDrawsComeInOrderAndStayInRange)
{
    BattleRandom random = BattleRandom::Scripted({ 37.5, 2, 150, 9 });
    random.SetRecording(true);
    EXPECT_EQ(random.Float(0, 100), 37.5f);
    EXPECT_EQ(random.Int(0, 3), 2);
    EXPECT_EQ(random.Float(0, 100), 100.0f) << "kept in the range";
    EXPECT_EQ(random.Int(0, 3), 3);
    EXPECT_EQ(random.ScriptLeft(), 0u);
    EXPECT_EQ(random.Overruns(), 0);
    EXPECT_EQ(random.Float(10, 20), 10.0f) << "past the script: the low end";
    EXPECT_EQ(random.Overruns(), 1);
    // The draw past the script is recorded too: four scripted values and one overrun make five.
    ASSERT_EQ(random.Draws().size(), 5u);
    EXPECT_EQ(random.Draws()[1], (BattleRandom::Draw { BattleRandom::Draw::Kind::Int, 0, 3, 2 }));
}

TEST(BattleRandom, OneCandidateIsDrawnToo)
{
    // A pick among one still moves the source, so what follows does not depend on the count.
    BattleRandom a(5);
    BattleRandom b(5);
    a.Int(0, 0);
    b.Int(0, 7);
    EXPECT_EQ(a.Float(0, 1), b.Float(0, 1));
}

} // namespace
} // namespace velmora
