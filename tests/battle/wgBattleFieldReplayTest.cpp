/*
 * Runs complete four-against-four fights from a seed and checks that equal seeds give equal fights
 * and that the party tally matches the fighters left on the field. Fight rebuilds the engine,
 * seeds its generator, drives it to the end and returns copies, so that one fight can be compared
 * with the next. The last field stays up for inspection.
 */
#include "battle/BattleFixture.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

// What a whole fight left behind: its draws, what it showed, the tally, how it ended.
struct FightRecord {
    std::vector<BattleRandom::Draw> draws;
    std::vector<std::string> shown;
    std::string tally;
    int actions = 0;
    int ends = 0;
    bool gaveUp = false;
};

class BattleReplay : public testing::BattleFixture {
protected:
    // The local server's area of four monsters.
    static constexpr int kBossArea = 9;

    FightRecord Fight(uint64_t seed)
    {
        MakeField();
        SetRunFromSeed(kBossArea);
        // Recording is switched on after the new generator is put in, because it is the generator
        // that keeps the draws.
        field->SetRandom(BattleRandom(seed));
        field->Random().SetRecording(true);
        driver->StartFight();
        FightRecord record;
        // A lost fight is given up at once, so every fight ends.
        while (driver->Run() == wgBattleField::Step::WaitingForPlayer()) {
            record.gaveUp = true;
            field->OnGiveup();
        }
        record.draws = field->Random().Draws();
        record.shown = view.calls;
        record.tally = store->mFieldInfo.CurrentPartyInfo.Dump();
        record.actions = field->ActionCount();
        record.ends = ends;
        return record;
    }
};

TEST_F(BattleReplay, OneSeedReplaysTheFightExactly)
{
    const FightRecord first = Fight(20240611);
    const FightRecord second = Fight(20240611);
    EXPECT_GT(first.actions, 8) << "four against four lasts a while";
    // Giving up does not add to ends, so exactly one of the two terms is 1.
    EXPECT_EQ(first.ends + (first.gaveUp ? 1 : 0), 1) << "the fight ended once, won or given up";
    EXPECT_EQ(first.draws, second.draws);
    EXPECT_EQ(first.shown, second.shown);
    EXPECT_EQ(first.tally, second.tally);
    EXPECT_EQ(first.actions, second.actions);

    const FightRecord other = Fight(7);
    EXPECT_NE(first.draws, other.draws) << "another seed, another fight";
}

TEST_F(BattleReplay, TheFightWritesEveryHerosTally)
{
    const FightRecord fight = Fight(99);
    const platform::Json tally = store->mFieldInfo.CurrentPartyInfo;
    ASSERT_EQ(tally.Size(), 4u);
    int64_t dealt = 0;
    for (size_t slot = 0; slot < 4; ++slot) {
        const platform::Json row = tally[slot];
        EXPECT_EQ(row.Size(), 6u);
        // The engine's own fighters are compared with the stored rows. Damage dealt is summed over
        // the party, as one hero alone may have dealt none.
        const auto& hero = At(kHero, static_cast<int>(slot));
        EXPECT_EQ(row[1].AsInt(), hero.nCurHp) << slot;
        EXPECT_EQ(row[2].AsInt(), hero.bAlive ? 1 : 99) << slot;
        dealt += row[3].AsLong();
    }
    EXPECT_GT(dealt, 0);
    EXPECT_EQ(fight.ends, fight.gaveUp ? 0 : 1);
}

} // namespace
} // namespace velmora
