/*
 * Drives the on-screen view of a fight over the loaded battle scene and reads the results back
 * from the scene's own objects: positions, active flags, animations and texts. The first fixture
 * brings a fight to its start and holds it there, so its tests call the view directly and advance
 * the frames themselves. The second one goes through the engine instead, checking which skill
 * figures a hero's skill plays on. Lengths given to the view are scaled by a shared screen ratio,
 * and delays and durations are checked by running frames up to and past them.
 */
#include "battle/BattleSceneFixture.h"
#include "battle/BattleStageView.h"
#include "battle/ObjBattleEffect.h"
#include "battle/ObjFX.h"
#include "battle/ObjMonster.h"
#include "battle/ObjSkill.h"
#include "battle/wgBattleInfoListNode.h"
#include "battle/wgBattleMonsterInfoList.h"
#include "battle/wgDamage.h"
#include "heroes/ObjHero.h"
#include "platform/Image.h"
#include "platform/SkeletonGraphic.h"
#include "platform/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace velmora {
namespace {

using platform::GameObject;
using platform::Vec3;
using Team = Common::eTeamType;
constexpr Team kHero = Team::TT_HERO;
constexpr Team kMonster = Team::TT_MONSTER;

// The stage's view over the scene "Battle": the local server's party of four against its
// four monsters, the stage active but the fight left to the test (it never starts by itself),
// so each call of the view is seen on its own.
class BattleStageViewTest : public testing::BattleSceneFixture {
protected:
    // Order matters: the run must be in the store before the scene loads over it, and the drive is
    // handed to the caller before the stage wakes, so that no action runs by itself. A failed
    // assertion here makes googletest skip the test body.
    void SetUp() override
    {
        BattleSceneFixture::SetUp();
        SetRunFromSeed(kFourMonsterArea);
        ASSERT_TRUE(LoadBattle());
        field->SetDrive(wgBattleField::Drive::Caller);
        AddHeroRowsAndEndCallback();
        Activate();
        RunUntilFighting();
        // RunUntilFighting gives up silently after 200 frames, so the start has to be checked
        // here.
        ASSERT_TRUE(field->IsFighting());
        Frames(1);
    }
    void TearDown() override
    {
        // The ratio is static and outlives the test. Resetting it here also covers a test that
        // stopped early on a failed assertion.
        Common::mScreenRatio = 1;
        BattleSceneFixture::TearDown();
    }

    BattleView& View() { return field->View(); }
    GameObject& Figure(Team team, int slot)
    {
        return team == kHero ? field->HeroFigure(slot)->gameObject() : field->MonsterFigure(slot)->gameObject();
    }
    Vec3 At(Team team, int slot) { return Figure(team, slot).transform().position(); }
    // The object that a slot's status figures hang under as children, so its child count is the
    // number of figures shown there.
    GameObject& Anchor(Team team, int slot)
    {
        return *(team == kHero ? field->traHeroBattleEffects : field->traMonsterBattleEffects)[slot];
    }
    ObjSkill& SkillFigure(Team team, int actor)
    {
        return *(team == kHero ? field->objHeroSkills : field->objMonsterSkills)[actor];
    }
    wgBattleInfoListNode& Row(Team team, int slot)
    {
        return team == kHero ? *field->heroInfoList->GetHeroInfoNode(slot) : *field->monsterInfoList->GetMonsterInfoNode(slot);
    }
};

TEST_F(BattleStageViewTest, TheFightsHomesAreTheFiguresWorldPositions)
{
    // The first action takes the homes, then starts its approach (which moves nothing yet).
    field->NextStep();
    for (Team team : { kHero, kMonster }) {
        for (int slot = 0; slot < 4; ++slot) {
            const Vec3 world = At(team, slot);
            EXPECT_EQ(View().ActorPosition(team, slot), world);
            const auto& record = field->mObjects[static_cast<size_t>(team)][static_cast<size_t>(slot)];
            // The engine stores a home with z set to 0, so only x and y are taken from the figure.
            EXPECT_EQ(record.vecOriginalPos, (Vec3 { world.x, world.y, 0 })) << testing::RecordingBattleView::Who(team, slot);
        }
    }
    EXPECT_LT(At(kHero, 1).x, At(kMonster, 1).x) << "heroes stand left of the monsters";
}

TEST_F(BattleStageViewTest, StatusFiguresFloatAboveTheirAnchorsAndGoWithTheirSlot)
{
    Common::mScreenRatio = 0.5f;
    const int monsterCode = field->mObjects[1][2].nCode;
    platform::Json row = tables->GetMonsterData(monsterCode);
    ASSERT_TRUE(row.IsObject()) << monsterCode;
    // The Json handle shares its data with the table, so this edit reaches the view, which then
    // takes the monster's height from size 3.
    row.Set("size", 3);

    const int hero = View().AddEffectFigure(kHero, 1, Common::BATTLE_EFFECT::poison);
    const int monster = View().AddEffectFigure(kMonster, 2, Common::BATTLE_EFFECT::taunt);
    View().AddEffectFigure(kMonster, 2, Common::BATTLE_EFFECT::stun);
    ASSERT_GE(hero, 0);
    ASSERT_GE(monster, 0);
    // Handles are distinct across both sides, not just within one slot.
    EXPECT_NE(hero, monster);

    struct Case {
        Team team;
        int slot;
        float height;
        Common::BATTLE_EFFECT effect;
    };
    // Expected heights at ratio 0.5: the hero's is 220 x 0.5 = 110, the monster's 3 x 110 x 0.5 =
    // 165. The stun figure was added to the same monster afterwards, so child 0 is still the
    // taunt.
    for (const Case& c : { Case { kHero, 1, 220 * 0.5f, Common::BATTLE_EFFECT::poison },
             Case { kMonster, 2, 3 * 110 * 0.5f, Common::BATTLE_EFFECT::taunt } }) {
        SCOPED_TRACE(testing::RecordingBattleView::Who(c.team, c.slot));
        GameObject& anchor = Anchor(c.team, c.slot);
        ASSERT_GE(anchor.transform().childCount(), 1u);
        GameObject& figure = anchor.transform().GetChild(0)->gameObject();
        auto* effect = figure.GetComponent<ObjBattleEffect>();
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->mBattleEffect, c.effect);
        const Vec3 base = anchor.transform().position();
        EXPECT_NEAR(figure.transform().position().x, base.x, 1e-3);
        EXPECT_NEAR(figure.transform().position().y - base.y, c.height, 1e-3);
    }
    RunFor(0.3);
    auto* playing = Anchor(kHero, 1).transform().GetChild(0)->gameObject().GetComponent<ObjBattleEffect>();
    EXPECT_EQ(playing->skeletonGraphic->CurrentAnimation(0), "animation") << "the figure loops once shown";

    auto& stage = static_cast<BattleStageView&>(View());
    // One figure on the hero and two on the monster. The count is not part of the calls made
    // through BattleView, hence the cast to the scene's concrete view.
    EXPECT_EQ(stage.EffectFigureCount(), 3);
    // Two ways to remove: by handle for a single figure, by slot for everything on it. The
    // monster's two figures go in one call, without their handles.
    View().DestroyEffectFigure(kHero, 1, hero);
    View().ClearEffectFigures(kMonster, 2);
    Frames(1);
    EXPECT_EQ(Anchor(kHero, 1).transform().childCount(), 0u);
    EXPECT_EQ(Anchor(kMonster, 2).transform().childCount(), 0u);
    EXPECT_EQ(stage.EffectFigureCount(), 0);

    // A figure left over from a fight goes when the next fight sets its slot up.
    View().AddEffectFigure(kHero, 3, Common::BATTLE_EFFECT::buff);
    field->InitSetting();
    Frames(1);
    EXPECT_EQ(Anchor(kHero, 3).transform().childCount(), 0u);
}

TEST_F(BattleStageViewTest, MovesEaseToTheirEndsInScreenLengths)
{
    Common::mScreenRatio = 0.5f;
    const Vec3 home = At(kHero, 0);
    const Vec3 target = At(kMonster, 1);
    // The offset is a screen length and is scaled, -120 x 0.5 = -60, so the hero stops 60 to the
    // left of the target. The 0.25 s run after it outlasts the 0.2 s move.
    View().Approach(kHero, 0, kMonster, 1, -120, 0.2f);
    RunFor(0.25);
    EXPECT_NEAR(At(kHero, 0).x, target.x - 60, 1e-3);
    EXPECT_NEAR(At(kHero, 0).y, target.y, 1e-3);
    View().MoveHome(kHero, 0, home, 0.2f);
    RunFor(0.25);
    // Home is a position, not a length, so the ratio does not touch it, and the move must land on
    // it exactly for repeated actions not to drift.
    EXPECT_EQ(At(kHero, 0), home);

    // A dodge waits for its delay, then steps aside.
    const Vec3 dodger = At(kMonster, 0);
    // Lasts 0.2 s after a delay of 0.3 s: at 0.25 s nothing has moved, and at 0.6 s the move is
    // over, 100 x 0.5 = 50 to the side.
    View().MoveBy(kMonster, 0, 100, 0.2f, 0.3f);
    RunFor(0.25);
    EXPECT_EQ(At(kMonster, 0), dodger);
    RunFor(0.35);
    EXPECT_NEAR(At(kMonster, 0).x, dodger.x + 50, 1e-3);

    // A shake swings about the figure and ends where it began.
    const Vec3 shaken = At(kMonster, 3);
    View().Shake(kMonster, 3, 80, 0.2f, 0.3f);
    // Uses up the 0.3 s delay, so the five frames of 0.04 s that follow sample the 0.2 s swing
    // itself.
    RunFor(0.3);
    float widest = 0;
    for (int frame = 0; frame < 5; ++frame) {
        Frames(1, 0.04);
        widest = std::max(widest, std::fabs(At(kMonster, 3).x - shaken.x));
        // The swing is horizontal only; the height must not change in any sampled frame.
        EXPECT_EQ(At(kMonster, 3).y, shaken.y);
    }
    EXPECT_GT(widest, 0) << "it swings";
    // Strength 80 at ratio 0.5 allows at most 40 to either side.
    EXPECT_LE(widest, 40 + 1e-3) << "at most its strength, in screen lengths";
    RunFor(0.2);
    EXPECT_EQ(At(kMonster, 3), shaken);
}

TEST_F(BattleStageViewTest, SparksAndSkillFiguresPlayOnTheirOwnObjectsUntilTheNextAction)
{
    View().PlaceHitEffect(2, { 300, 700, 1 });
    // The last argument marks the spark as a monster's, which mirrors it; the sign of the x scale
    // below shows this.
    View().SetHitEffect(2, Common::FX_CODE::block, true);
    View().ShowHitEffect(2);
    ObjFX& spark = *field->objFXs[2];
    EXPECT_EQ(spark.transform().position(), (Vec3 { 300, 700, 1 }));
    EXPECT_EQ(spark.mFXCode, Common::FX_CODE::block);
    EXPECT_LT(spark.skeletonGraphic->transform().localScale().x, 0) << "a monster's block spark is mirrored";
    EXPECT_TRUE(spark.gameObject().activeInHierarchy());
    EXPECT_FALSE(field->objFXs[1]->gameObject().activeSelf());

    // The revive animation, mirrored for direction 1, and an area animation on the last actor.
    View().PlaySkill(kHero, 1, wgBattleField::kResurrectionSkill, 1, 0.5f);
    // Direction and x scale have opposite signs: direction 1 gives -1, and direction -1 leaves the
    // figure at 1.
    View().PlaySkill(kMonster, 3, wgBattleField::kResurrectionSkill, -1, 0.5f);
    for (ObjSkill* skill : { &SkillFigure(kHero, 1), &SkillFigure(kMonster, 3) }) {
        EXPECT_TRUE(skill->gameObject().activeInHierarchy());
        ASSERT_NE(skill->skeletonGraphic->skeletonData(), nullptr);
        // The skeleton is loaded at once and only the animation waits, so an empty animation name
        // here means pending, not missing.
        EXPECT_EQ(skill->skeletonGraphic->CurrentAnimation(0), "") << "waits for its delay";
    }
    EXPECT_EQ(SkillFigure(kHero, 1).skeletonGraphic->transform().localScale().x, -1);
    EXPECT_EQ(SkillFigure(kMonster, 3).skeletonGraphic->transform().localScale().x, 1);
    RunFor(0.6);
    EXPECT_EQ(SkillFigure(kHero, 1).skeletonGraphic->CurrentAnimation(0), "animation");

    // Must clear both sides' skill figures and every spark, or leftovers of one action would show
    // during the next.
    View().HideActionFigures();
    for (Team team : { kHero, kMonster })
        for (int actor = 0; actor < 4; ++actor)
            EXPECT_FALSE(SkillFigure(team, actor).gameObject().activeSelf()) << testing::RecordingBattleView::Who(team, actor);
    for (const auto& each : field->objFXs)
        EXPECT_FALSE(each->gameObject().activeSelf());
}

TEST_F(BattleStageViewTest, NumbersGaugesAndIconsGoToTheSlotsOwnWidgets)
{
    View().ShowDamage(kMonster, 2, Common::DAMAGE_EFFECT_NUM::critical, 1234);
    View().ShowState(kHero, 0, Common::DAMAGE_STATE::miss);
    RunFor(0.3);
    for (int slot = 0; slot < 4; ++slot) {
        EXPECT_EQ(field->objMonsterDamages[slot]->objPanel->activeSelf(), slot == 2) << "monster " << slot;
        EXPECT_EQ(field->objHeroDamages[slot]->objPanel->activeSelf(), slot == 0) << "hero " << slot;
    }
    const wgDamage& number = *field->objMonsterDamages[2];
    // 1234 has four digits, so the first four images are on and the spare ones stay hidden.
    for (int digit = 0; digit < static_cast<int>(number.imgDamageNum.size()); ++digit)
        EXPECT_EQ(number.imgDamageNum[digit]->gameObject().activeSelf(), digit < 4) << digit;

    View().SetGauge(kHero, 1, 50, 2000);
    EXPECT_EQ(Row(kHero, 1).txtHp->text(), "50/2,000");
    View().SetGauge(kMonster, 3, 0, 10);
    EXPECT_EQ(Row(kMonster, 3).txtHp->text(), "0/10");

    // The return value is the icon's index within its own row, counted from 0, and
    // RemoveEffectIcon takes that same index.
    EXPECT_EQ(View().AddEffectIcon(kMonster, 0, Common::BATTLE_EFFECT::poison), 0);
    EXPECT_EQ(View().AddEffectIcon(kMonster, 0, Common::BATTLE_EFFECT::stun), 1);
    EXPECT_TRUE(Row(kMonster, 0).imgEffectIcon[1]->gameObject().activeSelf());
    EXPECT_FALSE(Row(kMonster, 1).imgEffectIcon[0]->gameObject().activeSelf()) << "another row";
    View().RemoveEffectIcon(kMonster, 0, 1);
    EXPECT_FALSE(Row(kMonster, 0).imgEffectIcon[1]->gameObject().activeSelf());
    // Removing the last icon leaves the earlier one in its place.
    EXPECT_TRUE(Row(kMonster, 0).imgEffectIcon[0]->gameObject().activeSelf());
}

TEST_F(BattleStageViewTest, AttacksReturnToIdleAndTheDeadFadeOutAndBackIn)
{
    View().PlayAnimation(kMonster, 0, Common::HERO_ANIMATION::HERO_ANIMATION_ATTACK, false);
    // Queued behind the attack rather than replacing it: the attack is still current right after
    // this call, and idle takes over once it has played through.
    View().AddAnimation(kMonster, 0, Common::HERO_ANIMATION::HERO_ANIMATION_IDLE, true);
    const auto& monster = *field->MonsterFigure(0)->skeletonGraphic;
    EXPECT_EQ(monster.CurrentAnimation(0), "attack");
    RunFor(1.0);
    EXPECT_EQ(monster.CurrentAnimation(0), "idle") << "after one attack";

    View().FadeOut(kHero, 2, 1.0f);
    RunFor(0.5);
    EXPECT_TRUE(Figure(kHero, 2).activeSelf());
    RunFor(0.6);
    // The figure stays active during the fade and is switched off only at its end: still on at 0.5
    // s, off at 1.1 s.
    EXPECT_FALSE(Figure(kHero, 2).activeSelf());
    View().FadeIn(kHero, 2, 1.0f);
    // No frame has run since FadeIn, so the figure must be switched on at the start of the fade,
    // not at its end.
    EXPECT_TRUE(Figure(kHero, 2).activeSelf());
}

// Which skill figures of the monsters' side a hero's skill plays on, through the engine.
struct SkillCase {
    // Serves as the suffix of the test's name, so it must be unique and free of spaces.
    const char* name;
    int code;
    int target;               // Common::SKILL_TARGET
    std::vector<int> actors;  // the monster side's skill figures that play; empty: the target's own
    float scaleX;             // an area plays as the hero faces (+1, mirrored), a single skill as its target
};
void PrintTo(const SkillCase& c, std::ostream* out) { *out << c.name; }

// The scene fixture already derives from googletest's Test, so only the parameter interface is
// added; TestWithParam would bring in a second Test base. No run is set up here, because each case
// builds its own before loading the scene.
class BattleStageSkillTest : public testing::BattleSceneFixture, public ::testing::WithParamInterface<SkillCase> { };

TEST_P(BattleStageSkillTest, TheEnginesSkillPlaysOnTheFiguresItNames)
{
    const SkillCase& c = GetParam();
    const std::string code = std::to_string(c.code);
    // The code and level 99 appear both in this table row and in the hero's equipped skill below.
    // Both must be in place before the scene loads.
    AddSkillRow(R"({"code": )" + code + R"(, "skill_level": 99, "skill_type": 1, "target": )" + std::to_string(c.target)
        + R"(, "prob": 100, "cooltime": 0, "ability_1": 47, "value_1": 100, "type_1": 2})");
    const platform::Json monster = Monster(R"({"code": 700001, "level": 1, "1": 100000})");
    SetRun({ Hero(R"({"abilities": {"1": 1000, "6": 50, "7": 40}, "equippedSkills": [{"skillCode": )" + code
               + R"(, "level": 99}]})") },
        { monster, monster, monster, monster });
    ASSERT_TRUE(LoadBattle());
    field->SetDrive(wgBattleField::Drive::Caller);
    AddHeroRowsAndEndCallback();
    Activate();
    RunUntilFighting();
    // Replaces the turn order so that hero 0 acts first and the two steps below both belong to it.
    field->mAtkTurn = { { kHero, 0, 2 }, { kMonster, 0, 1 } };
    field->NextStep(); // the hero steps forward
    field->NextStep(); // and uses its skill

    std::vector<int> expected = c.actors;
    // For a single skill the engine picks the target, so the test finds it afterwards as the
    // monster that lost hit points.
    if (expected.empty())
        for (const auto& record : field->mObjects[1])
            if (record.nCurHp < record.nMaxHp)
                expected.push_back(record.nIdx);
    // Without a wounded monster the list would be empty, and the comparison below could pass with
    // nothing playing.
    ASSERT_FALSE(expected.empty());
    std::vector<int> playing;
    for (int actor = 0; actor < 4; ++actor) {
        ObjSkill& skill = *field->objMonsterSkills[actor];
        if (!skill.gameObject().activeSelf())
            continue;
        // Slots are visited in rising order, the order of the expected lists, so the two can be
        // compared directly.
        playing.push_back(actor);
        ASSERT_NE(skill.skeletonGraphic->skeletonData(), nullptr);
        EXPECT_EQ(skill.skeletonGraphic->skeletonData()->name, "skill " + code);
        EXPECT_EQ(skill.skeletonGraphic->transform().localScale().x, c.scaleX);
    }
    EXPECT_EQ(playing, expected);
    for (int actor = 0; actor < 4; ++actor)
        EXPECT_FALSE(field->objHeroSkills[actor]->gameObject().activeSelf()) << "hero side " << actor;
}

// Both area skills have target 4 and differ only in code: 70003 plays on all four figures, 7001
// only on figure 3. The empty list for 7002 makes the test look for the wounded monster instead.
INSTANTIATE_TEST_SUITE_P(Skills, BattleStageSkillTest,
    ::testing::Values(SkillCase { "PerMemberAreaSkillOnEveryFigure", 70003, 4, { 0, 1, 2, 3 }, -1 },
        SkillCase { "AreaSkillOnTheLastFigure", 7001, 4, { 3 }, -1 },
        SkillCase { "SingleSkillOnTheTargetsFigure", 7002, 3, {}, 1 }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace velmora
