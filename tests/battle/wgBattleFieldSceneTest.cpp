/*
 * Lets the engine run as a timed sequence on its own object and checks when actions start, when
 * the answer to a defeat dialog is noticed, when its event listeners go and which background it
 * shows. The tests that fight call InitSetting and then SetTurn, after which time passes in frames
 * of 0.05 s. The time scale and the resource caches outlive a test, so they are put back at its
 * end.
 */
#include "battle/BattleFixture.h"
#include "foundation/ResourcesManager.h"
#include "foundation/ScopedResourceRoot.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/SpriteAtlas.h"
#include "platform/Time.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

using Step = wgBattleField::Step;

// The engine as the battle scene runs it: StartTurn as a timed sequence of the engine's
// object, each wait in scaled game time.
class BattleScene : public testing::BattleFixture {
protected:
    void SetUp() override
    {
        BattleFixture::SetUp();
        field->SetDrive(wgBattleField::Drive::Scene);
        // Two fighters that always miss each other: every action is 0.2 + 1 + 1 seconds.
        SetRun({ Hero(R"({"abilities": {"1": 100, "15": 500}})") }, { Monster(R"({"code": 1, "level": 1, "1": 100, "15": 500})") });
    }
    void TearDown() override
    {
        platform::Time::SetTimeScale(1);
        BattleFixture::TearDown();
    }
    // Steps frames of 0.05 s real time for the given real seconds.
    void RunFor(double seconds) { Frames(static_cast<int>(seconds / 0.05 + 0.5), 0.05); }
};

TEST_F(BattleScene, SetTurnStartsTheFightAndItsWaitsRunInScaledTime)
{
    field->InitSetting();
    field->SetTurn();
    EXPECT_EQ(field->ActionCount(), 1) << "the first action runs to its first wait at once";
    RunFor(2.1);
    EXPECT_EQ(field->ActionCount(), 1);
    RunFor(0.2);
    EXPECT_EQ(field->ActionCount(), 2) << "after 2.2 s of game time";

    platform::Time::SetTimeScale(2);
    // At scale 2 this adds 2 s of game time to the 0.1 s or so already spent on the second action,
    // just short of 2.2; the next 0.3 s adds 0.6 and passes it.
    RunFor(1.0);
    EXPECT_EQ(field->ActionCount(), 2);
    RunFor(0.3);
    EXPECT_EQ(field->ActionCount(), 3) << "about 1.1 s of real time at time scale 2";
}

TEST_F(BattleScene, TheDefeatDialogIsLookedAtEveryTenthOfASecond)
{
    AddSkillRow(R"({"code": 9800, "skill_level": 1, "skill_type": 1, "target": 4, "prob": 100, "cooltime": 0})");
    SetRun({ Hero("{}") },
        { Monster(R"({"code": 1, "level": 1, "damage_type": 1, "1": 100, "6": 500, "7": 500, "skill1": 9800, "skill1lv": 1, "skill1prob": 100})") });
    field->InitSetting();
    field->SetTurn();
    // Set after SetTurn has started the first action, so that the monster is next in line to act;
    // its attack of 500 faces a hero with 100 hit points.
    field->mAtkTurn = { { kMonster, 0, 2 }, { kHero, 0, 1 } };
    RunFor(5);
    ASSERT_EQ(view.defeatDialogs.size(), 1u);
    EXPECT_TRUE(field->IsFighting());
    field->OnGiveup();
    // One frame is 0.05 s, too short to reach the next look; two more make 0.15 s and pass it.
    // Giving up takes effect at that look.
    Frames(1, 0.05);
    EXPECT_TRUE(field->IsFighting()) << "the next look comes 0.1 s after the last";
    Frames(2, 0.05);
    EXPECT_FALSE(field->IsFighting());
    EXPECT_EQ(ends, 0);
}

TEST_F(BattleScene, TheEngineListensToResurrectionsWhileItLives)
{
    const size_t battle = EventManager::ListenerCount("/battle/resurrection");
    const size_t dungeon = EventManager::ListenerCount("/dungeon/resurrection");
    EXPECT_GE(battle, 1u);
    EXPECT_GE(dungeon, 1u);
    platform::Destroy(fieldObject);
    fieldObject = nullptr;
    Frames(1);
    EXPECT_EQ(EventManager::ListenerCount("/battle/resurrection"), battle - 1);
    EXPECT_EQ(EventManager::ListenerCount("/dungeon/resurrection"), dungeon - 1);
}

TEST_F(BattleScene, TheBackgroundIsTheDungeonsOrThatOfTheFieldsAct)
{
    {
        tests::ScopedResourceRoot root;
        root.Folder().Write("Atlas/atlas_dungeon.json",
            R"({"kind": "atlas", "sprites": [{"name": "Dungeon_Battle", "x": 0, "y": 0, "w": 8, "h": 8}]})");
        root.Folder().Write("Atlas/atlas_act_3.json",
            R"({"kind": "atlas", "sprites": [{"name": "Act03_Battle", "x": 0, "y": 0, "w": 8, "h": 8}]})");
        platform::Resources::ClearCache();
        ResourcesManager::ResetCache();
        auto* background = platform::GameObject::Create("Background", &fieldObject->transform())->AddComponent<platform::Image>();
        field->imgBattleField = background;
        auto shown = [background] { return background->sprite() ? background->sprite()->name : std::string(); };

        store->mIsDungeon = false;
        store->mFieldInfo.FieldCode = 30105;
        field->ShowBackground();
        EXPECT_EQ(shown(), "Act03_Battle") << "field 30105 lies in act 3";
        store->mIsDungeon = true;
        field->ShowBackground();
        EXPECT_EQ(shown(), "Dungeon_Battle");

        // An act without its picture keeps what the battlefield showed, and says so.
        platform::LogCapture log;
        store->mIsDungeon = false;
        // 30105 / 10000 gives act 3; here the leading million has to drop out first, and 40105 /
        // 10000 gives 4. No atlas was written for act 4, so the dungeon picture stays.
        store->mFieldInfo.FieldCode = 1040105;
        field->ShowBackground();
        EXPECT_EQ(shown(), "Dungeon_Battle");
        EXPECT_TRUE(log.Contains("no battle background for act 4"));
    }
    // Done after the scoped root has ended, so that nothing loaded from its folder reaches later
    // tests.
    platform::Resources::ClearCache();
    ResourcesManager::ResetCache();
}

} // namespace
} // namespace velmora
