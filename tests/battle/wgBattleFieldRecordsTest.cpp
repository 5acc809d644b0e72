/*
 * Checks what a fighter record does when it is struck, healed, given effects, killed or revived,
 * without running the turn loop. Each test takes a fighter by value from a freshly set-up field
 * and calls the record's own methods on it. The copy has its own hit points but shares its lists,
 * and its methods also reach the field's dead list and turn order, the view and the party tally.
 * The expected strings therefore check the order of the view's calls as well as what was stored
 * for the run.
 */
#include "battle/BattleFixture.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

using platform::Json;
using E = Common::BATTLE_EFFECT;
using DMG = Common::DAMAGE_EFFECT_NUM;
using stEffect = wgBattleField::stEffect;

// The kind decides whether ResetAbility heeds the effect, ability selects the stat, and type says
// whether value is added or is a percentage.
stEffect StatChange(E kind, int ability, Common::ABILITY_TYPE type, double value)
{
    stEffect effect;
    effect.battleEffect = kind;
    effect.ability = ability;
    effect.type = static_cast<int>(type);
    effect.value = value;
    effect.turn = 3;
    return effect;
}

class BattleRecords : public testing::BattleFixture {
protected:
    void SetUp() override
    {
        BattleFixture::SetUp();
        SetRun({ Hero(R"({"abilities": {"1": 100, "6": 100, "7": 100, "66": 90, "65": 60, "59": -20, "61": 80}})"),
                   Hero(R"({"abilities": {"1": 100}})") },
            { Monster(R"({"code": 1, "level": 5, "1": 100})") });
        field->InitSetting();
        view.calls.clear();
    }
    wgBattleField::stCharacter Copy(Team team, int slot) const { return At(team, slot); }
};

TEST_F(BattleRecords, PlusComesBeforeMultiInEitherOrder)
{
    using T = Common::ABILITY_TYPE;
    for (bool plusFirst : { true, false }) {
        auto hero = Copy(kHero, 0);
        // The copy shares the field's list, so effects from the first pass would still be there in
        // the second and count twice.
        hero.effects->clear();
        const stEffect plus = StatChange(E::buff, 6, T::plus, 10);
        const stEffect multi = StatChange(E::buff, 6, T::multi, 50);
        hero.effects->push_back(plusFirst ? plus : multi);
        hero.effects->push_back(plusFirst ? multi : plus);
        hero.ResetAbility();
        // (100 + 10) * 1.5 = 165; taking the percentage first would give 100 * 1.5 + 10 = 160.
        EXPECT_DOUBLE_EQ(hero.fMaxPATK, 165) << (plusFirst ? "plus first" : "multi first");
    }
}

TEST_F(BattleRecords, ResetAbilityReadsBuffsAndDebuffsOnlyAndCapsFromAbove)
{
    using T = Common::ABILITY_TYPE;
    auto hero = Copy(kHero, 0);
    EXPECT_EQ(hero.fDoubleAttack, 75) << "90 capped";
    EXPECT_EQ(hero.fCounterAttack, 60);
    EXPECT_EQ(hero.fDmgReflected, -20) << "no lower bound";
    EXPECT_EQ(hero.fPPenetration, 75);
    hero.effects->push_back(StatChange(E::debuff, 7, T::multi, -30));
    hero.effects->push_back(StatChange(E::stun, 6, T::plus, 500));
    hero.effects->push_back(StatChange(E::buff, 66, T::plus, -40));
    hero.effects->push_back(StatChange(E::buff, 59, T::multi, 100));
    hero.effects->push_back(StatChange(E::buff, 99, T::plus, 5));
    hero.ResetAbility();
    EXPECT_DOUBLE_EQ(hero.fMinPATK, 70);
    EXPECT_EQ(hero.fMaxPATK, 100) << "a status effect changes no stat";
    // Capping 90 to 75 before the buff would leave 35, so ResetAbility has to start from the
    // uncapped ability.
    EXPECT_EQ(hero.fDoubleAttack, 50) << "capped after the buffs: 90 - 40";
    EXPECT_EQ(hero.fDmgReflected, -40);
}

TEST_F(BattleRecords, CopiesShareTheirLists)
{
    auto copy = Copy(kHero, 1);
    copy.AddEffect(StatChange(E::buff, 6, Common::ABILITY_TYPE::plus, 1), true);
    copy.nCurHp = 1;
    EXPECT_EQ(At(kHero, 1).effects->size(), 1u) << "the effect list is shared";
    EXPECT_EQ(At(kHero, 1).nCurHp, 100) << "the fields are not";
}

TEST_F(BattleRecords, OverkillShowsTheBlowAndCreditsWhatWasLeft)
{
    auto monster = Copy(kMonster, 0);
    // The first number is the blow that is shown and taken from hit points, the second the figure
    // credited to a hero who is the target; with a monster as target the 300 enters no row.
    monster.GetDamage(250, 300, kHero, 1, DMG::critical);
    EXPECT_EQ(monster.nCurHp, 0);
    EXPECT_FALSE(monster.bAlive);
    ASSERT_EQ(field->mDeadList.size(), 1u);
    EXPECT_EQ(field->mDeadList[0].nIdx, 0);
    EXPECT_EQ(view.calls, (std::vector<std::string> { "damage M0 critical 250", "figures-all M0", "gauge M0 0/100" }));
    // After its first number a row holds hit points, status (1 alive, 99 dead), damage dealt,
    // damage taken and healing done.
    EXPECT_EQ(Tally(1), "[100,100,1,100,0,0]") << "100 dealt, not 250";

    monster.GetDamage(40, 40, kHero, 1, DMG::hit);
    EXPECT_EQ(field->mDeadList.size(), 1u) << "a follow-up on the just-dead kills once";
    EXPECT_EQ(Tally(1), "[100,100,1,100,0,0]");
}

TEST_F(BattleRecords, AMissCreditsTheHeroTargetsTankTally)
{
    auto hero = Copy(kHero, 0);
    hero.GetDamage(0, 80.9, kMonster, 0, DMG::hit);
    EXPECT_EQ(hero.nCurHp, 100);
    EXPECT_TRUE(view.calls.empty()) << "nothing shown for no damage";
    EXPECT_EQ(Tally(0), "[100,100,1,0,80,0]");
}

TEST_F(BattleRecords, ADeadHeroIsStoredWithNoHitPointsAndDead)
{
    auto hero = Copy(kHero, 0);
    // 130 against 100 hit points is stored as 0, not -30, while the damage taken counts the full
    // 170.
    hero.GetDamage(130, 170, kMonster, 0, DMG::hit);
    EXPECT_EQ(Tally(0), "[100,0,99,0,170,0]");
    hero.GetDamage(10, 10, kMonster, 0, DMG::hit);
    EXPECT_EQ(Tally(0), "[100,0,99,0,180,0]") << "a blow to the dead still counts as taken";
}

TEST_F(BattleRecords, HealingIsCountedAsRestored)
{
    auto hero = Copy(kHero, 1);
    hero.nCurHp = 80;
    // From 80, a heal of 50 restores 20 up to the maximum of 100: the view shows 50, but the
    // healer's row gets 20.
    hero.GetHeal(50, kHero, 0);
    EXPECT_EQ(hero.nCurHp, 100);
    EXPECT_EQ(Tally(0), "[100,100,1,0,0,20]");
    EXPECT_EQ(Tally(1), "[100,100,1,0,0,0]");
    EXPECT_EQ(view.calls, (std::vector<std::string> { "damage H1 heal 50", "gauge H1 100/100" }));

    view.calls.clear();
    hero.GetHeal(30, kHero, 0);
    EXPECT_EQ(view.calls, (std::vector<std::string> { "damage H1 heal 30" })) << "at full: the number, nothing else";
    EXPECT_EQ(Tally(0), "[100,100,1,0,0,20]");

    hero.GetHeal(-30, kHero, 0);
    EXPECT_EQ(hero.nCurHp, 100) << "a negative heal takes nothing";
}

TEST_F(BattleRecords, TheDeadAreNotHealed)
{
    auto hero = Copy(kHero, 0);
    hero.GetDamage(100, 100, kMonster, 0, DMG::hit);
    view.calls.clear();
    hero.GetHeal(12, kHero, 0);
    EXPECT_EQ(hero.nCurHp, 0);
    EXPECT_FALSE(hero.bAlive);
    EXPECT_TRUE(view.calls.empty());
    EXPECT_EQ(Tally(0), "[100,0,99,0,100,0]");
}

TEST_F(BattleRecords, EffectsCountDownAndTakeTheirFigureAndIconWithThem)
{
    auto hero = Copy(kHero, 0);
    stEffect stun;
    stun.battleEffect = E::stun;
    stun.turn = 2;
    // The flag separates the two calls: false gives the effect a figure and an icon, true leaves
    // it with neither.
    hero.AddEffect(stun, false);
    stEffect shared = StatChange(E::buff, 6, Common::ABILITY_TYPE::plus, 1);
    shared.turn = 1;
    hero.AddEffect(shared, true);
    (*hero.skills).push_back({});
    (*hero.skills)[0].coolTime = 2;
    EXPECT_EQ(view.calls, (std::vector<std::string> { "figure+ H0 stun", "icon+ H0 stun 0" }));
    EXPECT_TRUE(hero.HaveEffect(E::stun));
    EXPECT_FALSE(hero.HaveEffect(E::poison));

    view.calls.clear();
    // The stun goes from 2 to 1, the buff from 1 to 0 and out of the list, the cooldown from 2 to
    // 1.
    hero.ProcessTurn();
    EXPECT_TRUE(view.calls.empty()) << "the shared buff had neither figure nor icon";
    ASSERT_EQ(hero.effects->size(), 1u);
    EXPECT_EQ((*hero.effects)[0].turn, 1);
    EXPECT_EQ((*hero.skills)[0].coolTime, 1);
    hero.ProcessTurn();
    EXPECT_EQ(view.calls, (std::vector<std::string> { "figure- H0 100", "icon- H0 0" }));
    EXPECT_TRUE(hero.effects->empty());
    hero.ProcessTurn();
    EXPECT_EQ((*hero.skills)[0].coolTime, 0);
}

TEST_F(BattleRecords, DeathClearsTheEffects)
{
    // With a single icon place the second poison is still added but gets index -1, and Dead must
    // then not ask the view to remove an icon for it.
    view.iconPlaces = 1;
    auto monster = Copy(kMonster, 0);
    stEffect poison;
    poison.battleEffect = E::poison;
    poison.turn = 3;
    monster.AddEffect(poison, false);
    monster.AddEffect(poison, false);
    EXPECT_EQ((*monster.effects)[1].nEffectIconIdx, -1) << "the row is full";
    view.calls.clear();
    monster.Dead();
    EXPECT_EQ(view.calls, (std::vector<std::string> { "icon- M0 0", "figures-all M0" }));
    EXPECT_TRUE(monster.effects->empty());
}

TEST_F(BattleRecords, ResurrectionHealsTheLivingAndBringsTheDeadBackIntoTheTurnOrder)
{
    auto living = Copy(kHero, 1);
    living.nCurHp = 30;
    living.Resurrection();
    EXPECT_EQ(living.nCurHp, 100);
    EXPECT_TRUE(field->mAtkTurn.empty()) << "no new turn for the living";
    EXPECT_EQ(view.calls, (std::vector<std::string> { "skill H1 70023 1", "gauge H1 100/100" }));

    auto dead = Copy(kHero, 0);
    dead.GetDamage(100, 100, kMonster, 0, DMG::hit);
    view.calls.clear();
    dead.Resurrection();
    EXPECT_TRUE(dead.bAlive);
    // Hit points and status are written back to the run, while the 100 damage taken before death
    // stays counted.
    EXPECT_EQ(Tally(0), "[100,100,1,0,100,0]");
    ASSERT_EQ(field->mAtkTurn.size(), 1u);
    EXPECT_EQ(field->mAtkTurn[0].eTeam, kHero);
    EXPECT_EQ(field->mAtkTurn[0].nIdx, 0);
    EXPECT_EQ(view.calls, (std::vector<std::string> { "fadein H0", "skill H0 70023 1", "gauge H0 100/100" }));
}

} // namespace
} // namespace velmora
