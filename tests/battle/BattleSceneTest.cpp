#include "battle/BattleSceneFixture.h"
#include "battle/ObjBattleEffect.h"
#include "battle/ObjMonster.h"
#include "platform/Image.h"
#include "platform/SkeletonGraphic.h"
#include "platform/Transform.h"
#include "battle/wgBattleInfoListNode.h"
#include "battle/wgBattleMonsterInfoList.h"
#include "heroes/ObjHero.h"
#include "platform/Json.h"
#include "platform/Resources.h"
#include "platform/Template.h"
#include "platform/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora {
namespace {

using Team = Common::eTeamType;

// What one fight left behind: its draws, the party's tally, its length.
struct FightOutcome {
    std::vector<BattleRandom::Draw> draws;
    std::string tally;
    int actions = 0;
    bool lost = false;
};

// The local server's party of four against its four monsters on the scene "Battle".
class BattleSceneTest : public testing::BattleSceneFixture {
protected:
    // A seed whose fight the party wins (a lost fight leaves through the lobby).
    static constexpr uint64_t kSeed = 20240611;

    // The same fight on an engine of its own without a screen, driven headless.
    FightOutcome Headless(uint64_t seed)
    {
        SetRunFromSeed(kFourMonsterArea);
        platform::GameObject* object = platform::GameObject::Create("HeadlessField");
        auto* engine = object->AddComponent<wgBattleField>();
        engine->SetRandom(BattleRandom(seed));
        engine->Random().SetRecording(true);
        HeadlessBattleDriver headless(*engine);
        headless.StartFight();
        FightOutcome outcome;
        outcome.lost = headless.Run() == wgBattleField::Step::WaitingForPlayer();
        outcome.draws = engine->Random().Draws();
        outcome.tally = store->mFieldInfo.CurrentPartyInfo.Dump();
        outcome.actions = engine->ActionCount();
        platform::Destroy(object);
        Frames(1);
        return outcome;
    }
};

TEST_F(BattleSceneTest, TheSceneFileBuildsWithEveryComponentAndReference)
{
    auto scene = platform::Resources::Load("Scenes/Battle");
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->kind, "scene");
    ASSERT_GT(scene->json["objects"].Size(), 0u);
    for (const platform::Json& object : scene->json["objects"].Items()) {
        const auto faults = platform::ValidateTemplate(platform::Template::FromObject("Battle", object));
        EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
    }
}

TEST_F(BattleSceneTest, TheSceneOpensOnTheWalkLayoutAndTheStageSwitchesTheBarForEachFight)
{
    SetRunFromSeed(kFourMonsterArea);
    ASSERT_TRUE(LoadBattle());
    AddHeroRowsAndEndCallback();
    auto shown = [this](const char* name) {
        const platform::Transform* part = root->transform().Find(std::string("Screen/BottomUI/") + name);
        return part && part->gameObject().activeSelf();
    };
    auto layout = [&] {
        return std::vector<bool> { shown("wgInventory"), shown("VS"), shown("Minimap"), shown("MonsterList"), shown("HeroList") };
    };
    const std::vector<bool> walk { true, false, true, false, true };
    const std::vector<bool> fight { false, true, false, true, true };
    EXPECT_FALSE(stage->gameObject().activeSelf());
    EXPECT_EQ(layout(), walk);
    Activate();
    EXPECT_EQ(layout(), fight);
    stage->BattleEnd();
    EXPECT_EQ(layout(), walk);
    EXPECT_EQ(stageEnds, 1);
}

TEST_F(BattleSceneTest, ASeededFightPlaysOnTheStageToTheEndCallbackAsItDoesWithoutAScreen)
{
    const FightOutcome headless = Headless(kSeed);
    ASSERT_FALSE(headless.lost) << "the seed must give a won fight";
    ASSERT_GT(headless.actions, 8);

    SetRunFromSeed(kFourMonsterArea);
    ASSERT_TRUE(LoadBattle());
    field->SetRandom(BattleRandom(kSeed));
    field->Random().SetRecording(true);
    AddHeroRowsAndEndCallback();
    platform::Time::SetTimeScale(4);
    Activate();
    // The fight is a few minutes of game time at most.
    for (int frame = 0; frame < 20000 && stageEnds == 0; ++frame)
        Frames(1, 0.05);

    EXPECT_EQ(stageEnds, 1);
    EXPECT_FALSE(stage->gameObject().activeSelf()) << "the stage closes at the end";
    EXPECT_EQ(field->Random().Draws(), headless.draws);
    EXPECT_EQ(store->mFieldInfo.CurrentPartyInfo.Dump(), headless.tally);
    EXPECT_EQ(field->ActionCount(), headless.actions);
    RunFor(1.0); // the last fallen fade out

    // What the screen was left showing agrees with the records: the fallen faded out, and
    // each HUD row's hit points are its combatant's.
    for (Team team : { Team::TT_HERO, Team::TT_MONSTER }) {
        for (const auto& record : field->mObjects[static_cast<size_t>(team)]) {
            SCOPED_TRACE(testing::RecordingBattleView::Who(team, record.nIdx));
            platform::GameObject& figure = team == Team::TT_HERO ? field->HeroFigure(record.nIdx)->gameObject()
                                                                 : field->MonsterFigure(record.nIdx)->gameObject();
            EXPECT_EQ(figure.activeSelf(), record.bAlive);
            const wgBattleInfoListNode* row = team == Team::TT_HERO ? field->heroInfoList->GetHeroInfoNode(record.nIdx)
                                                                    : field->monsterInfoList->GetMonsterInfoNode(record.nIdx);
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(row->txtHp->text(), Common::ConvertCommaNumber(int64_t { record.nCurHp }) + "/" + Common::ConvertCommaNumber(int64_t { record.nMaxHp }));
        }
    }
}

// A shrine's buff enters the next fight as four stat changes per hero that share one figure
// and one icon; in a later fight the figures are made while the party is still hidden, and
// play once it has faded in.
TEST_F(BattleSceneTest, AShrineBuffShowsOneFigureAndOneIconPerHeroAndPlaysOnceThePartyShows)
{
    SetRunFromSeed(kFourMonsterArea);
    ASSERT_TRUE(LoadBattle());
    field->SetDrive(wgBattleField::Drive::Caller);
    AddHeroRowsAndEndCallback();
    for (int fight = 1; fight <= 2; ++fight) {
        SCOPED_TRACE(::testing::Message() << "fight " << fight);
        store->mFieldInfo.NextBuff = Common::FIELD_OBJECT_TYPE::shrine_attack;
        Activate();
        for (int slot = 0; slot < 4; ++slot) {
            SCOPED_TRACE(::testing::Message() << "hero " << slot);
            EXPECT_EQ(field->mObjects[0][slot].effects->size(), 4u);
            const platform::Transform& anchor = field->traHeroBattleEffects[slot]->transform();
            ASSERT_EQ(anchor.childCount(), 1u) << "one figure for the four";
            auto* figure = anchor.GetChild(0)->gameObject().GetComponent<ObjBattleEffect>();
            ASSERT_NE(figure, nullptr);
            EXPECT_EQ(figure->mBattleEffect, Common::BATTLE_EFFECT::buff);
            EXPECT_EQ(figure->mAni, fight == 2) << "the party is hidden in a later fight's set-up";
            const wgBattleInfoListNode& row = *field->heroInfoList->GetHeroInfoNode(slot);
            EXPECT_TRUE(row.imgEffectIcon[0]->gameObject().activeSelf());
            EXPECT_FALSE(row.imgEffectIcon[1]->gameObject().activeSelf());
        }
        RunUntilFighting();
        for (int slot = 0; slot < 4; ++slot) {
            auto* figure = field->traHeroBattleEffects[slot]->transform().GetChild(0)->gameObject().GetComponent<ObjBattleEffect>();
            EXPECT_EQ(figure->skeletonGraphic->CurrentAnimation(0), "animation") << "hero " << slot;
        }
        stage->BattleEnd();
    }
    EXPECT_EQ(stageEnds, 2);
}

} // namespace
} // namespace velmora
