/*
 * Checks the walk view one screen at a time, without a server or a played-out fight. Each test
 * shapes the run in the store, opens the view, then plays the server by handing answers to it and
 * lets frames pass. Results are read from three sides: the store the view writes to, the requests
 * it queued, and its own widgets and fields. What the view reads when it starts, such as the party
 * and its hit points, has to be in the store before Open.
 */
#include "battle/FieldGrid.h"
#include "battle/UIBattle.h"
#include "battle/wgAutoField.h"
#include "battle/wgMinimap.h"
#include "foundation/ModalInfo.h"
#include "heroes/ItemsFixture.h"
#include "heroes/ObjHero.h"
#include "platform/Button.h"
#include "platform/PlayerPrefs.h"
#include "platform/Time.h"
#include "platform/Ui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora {
namespace {

using platform::GameObject;
using platform::Json;
using platform::Vec3;

// The walk view from its template over a field run in the store: a 3 x 3 field whose start is
// the centre (5), a healing shrine to the right (6), a barrel above (2), a monster below (8),
// and a party of the test's size. Nothing answers the requests: the test answers them.
class UIBattleTest : public testing::ItemsFixture {
protected:
    void SetUp() override
    {
        ItemsFixture::SetUp();
        Common::mScreenRatio = 1;
        platform::PlayerPrefs::SetInt("Tutorial", -1);
        store->mIsDungeon = false;
        // Prices by product code. The tests below meet them again as 10 for a wounded member, 30
        // for a fallen one and 50 for the speed item.
        store->Products = Parse(R"({"18": 10, "19": 30, "23": 50})");
        store->UserInfo.Set("crystal", Json(100));
        store->mFieldInfo.FieldId = "run-1";
        store->mFieldInfo.FieldCode = 1010001;
        store->mFieldInfo.Difficulty = 1;
        // Area ids count from 1, row by row, while the stored "areas" array counts from 0, so area
        // 6 is areas[5]. The first list gives an area its object, the second joins the centre to
        // its four neighbours. Area 6 is therefore joined to 5 alone, which the auto-walk test
        // relies on.
        store->mFieldInfo.AreaInfo = testing::FieldGrid(3, { { 5, 1 }, { 6, 4 }, { 2, 8 }, { 8, 5 } },
            { { 5, 6 }, { 5, 2 }, { 5, 8 }, { 5, 4 } });
        Party(4);
    }
    void TearDown() override
    {
        // The time scale is global and the view raises it to 1.5 or 3, so it would carry over into
        // the next test.
        platform::Time::SetTimeScale(1);
        ItemsFixture::TearDown();
    }

    // Replaces the whole party together with its current state, so it must come before SetHp,
    // whose values it would wipe out.
    void Party(int members)
    {
        Json party = Json::Array();
        for (int i = 0; i < members; ++i)
            party.Add(Parse(R"({"classCode": 100, "level": 3, "abilities": {"1": 100}})"));
        store->mFieldInfo.PartyInfo = party;
        store->mFieldInfo.CurrentPartyInfo = store->GetCurrentPartyInfo();
    }
    // The one frame lets the view's start run, so the scene is set up and the first requests are
    // queued on return. Changes to the party after this call are too late for the placement of the
    // figures.
    UIBattle* Open()
    {
        battle = Make<UIBattle>("wgBattleWalk");
        Frames(1);
        return battle;
    }
    // Runs game time at the scene's scale.
    void Seconds(double gameSeconds)
    {
        // Converts game time to frames at 60 a second, with two to spare: 3 seconds at scale 1.5
        // are 120 + 2 frames. The scale is read once, before the frames run, and must not be zero.
        const int frames = static_cast<int>(gameSeconds / platform::Time::timeScale() * 60) + 2;
        Frames(frames);
        CloseAnyLoading();
    }
    Vec3 HeroParent() const { return battle->traHeroParent->transform().position(); }
    // Looks at the parent shared by the arrows, so it tells whether a step is offered at all, not
    // which directions are open.
    bool ArrowsShown() const { return battle->objArrowBtn[0]->transform().parent()->gameObject().activeSelf(); }
    wgAutoField* Walker() const { return battle->wgAutofield.Get(); }
    int64_t Hp(int i) const { return store->mFieldInfo.CurrentPartyInfo[i][1].AsInt(); }
    // An entry holds the hit points at index 1 and the status at index 2; a fallen member is
    // written as 0 with status 99. Only the store changes, and the view is not told.
    void SetHp(int i, int hp, int status = 1)
    {
        store->mFieldInfo.CurrentPartyInfo[i].SetAt(1, Json(hp));
        store->mFieldInfo.CurrentPartyInfo[i].SetAt(2, Json(status));
    }
    // The start, its fade-in and the offered arrows.
    void OpenAndWaitForArrows()
    {
        // A failed ASSERT leaves only this helper, not the test that called it, and compiles only
        // because the function returns void.
        ASSERT_NE(Open(), nullptr);
        Seconds(5);
        ASSERT_TRUE(ArrowsShown());
    }
    // Plays the server's half of a step only. The view must already have asked for the area,
    // through its start or an arrow.
    void EnterArea(int areaId, std::string_view params = "{}")
    {
        Json answer = Parse(R"({"result": true})");
        answer.Set("areaId", Json(areaId));
        answer.Set("params", Parse(params));
        Answer("/battle/enter/area", answer);
    }

    UIBattle* battle = nullptr;
};

TEST_F(UIBattleTest, StartSetsTheSceneUpAndAsksForTheStartArea)
{
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(platform::Time::timeScale(), 1.5f);
    EXPECT_EQ(battle->mHeroCount, 4);
    EXPECT_EQ(battle->txtFieldName->text(), platform::Localization::Get("field_1010001"));
    EXPECT_EQ(battle->txtBuySpeedCost->text(), "50");
    EXPECT_EQ(store->mFieldInfo.CurrentAreaId, 5);
    ASSERT_EQ(Queued("/battle/enter/area").size(), 1u);
    EXPECT_EQ(Queued("/battle/enter/area")[0]["areaId"].AsInt(), 5);
    EXPECT_EQ(Queued("/timeitem/getValidTime").size(), 1u);
    EXPECT_FALSE(ArrowsShown()) << "the arrows come at the end of the fade-in";

    // The answer comes while the fade-in is still running; the arrows must appear at its end all
    // the same, with no step left pending.
    EnterArea(5);
    Seconds(5);
    EXPECT_TRUE(ArrowsShown()) << "the start area's answer starts no move";
    EXPECT_TRUE(battle->objArrowBtn[3]->gameObject().activeSelf());
    EXPECT_TRUE(battle->objArrowBtn[0]->gameObject().activeSelf());
    EXPECT_FALSE(battle->mStepPending);
}

// The shifts are subtracted from the template's x, first at the start area and then after one
// step. A lone member stands 150 left of the place and later 440; larger parties stand on it and
// later 270 left.
struct PlacementCase {
    const char* name;
    int members;
    float startShift;
    float stepShift;
};

class UIBattlePlacement : public UIBattleTest, public ::testing::WithParamInterface<PlacementCase> { };

TEST_P(UIBattlePlacement, PartyStandsLeftOfItsPlace)
{
    const PlacementCase& c = GetParam();
    Party(c.members);
    // The place the template gives the hero parent, before the run moves it.
    auto prefab = PrefabLoader::GetPrefab("wgBattleWalk");
    // The probe hangs under the same parent the screen uses, so its world position can be compared
    // with the opened view's. It is read before the run can move anything.
    GameObject* probe = prefab->Instantiate(&screen->transform());
    const Vec3 place = probe->transform().Find("View/Hero")->position();
    platform::Destroy(probe);

    OpenAndWaitForArrows();
    EXPECT_FLOAT_EQ(HeroParent().x, place.x - c.startShift);
    ASSERT_TRUE(platform::ui::Tap(battle->objArrowBtn[3]));
    EnterArea(6);
    Seconds(2.5);
    EXPECT_FLOAT_EQ(HeroParent().x, place.x - c.stepShift) << "after the step's reset";
    EXPECT_EQ(battle->traHeroParent->transform().localScale(), (Vec3 { 1, 1, 1 }));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(battle->mObjHero[i]->gameObject().activeSelf(), i < c.members) << "figure " << i;
}

INSTANTIATE_TEST_SUITE_P(Members, UIBattlePlacement,
    ::testing::Values(PlacementCase { "One", 1, 150, 440 }, PlacementCase { "Two", 2, 0, 270 },
        PlacementCase { "Three", 3, 0, 270 }, PlacementCase { "Four", 4, 0, 270 }),
    [](const auto& info) { return std::string(info.param.name); });

// Figures 0 and 1 take the places the template gives Hero1 and Hero2. Local positions are
// compared, so a shift of the whole hero parent does not matter.
TEST_F(UIBattleTest, TwoMembersStandOnTheMiddlePlaces)
{
    auto prefab = PrefabLoader::GetPrefab("wgBattleWalk");
    GameObject* probe = prefab->Instantiate(&screen->transform());
    const Vec3 second = probe->transform().Find("View/Hero/Hero1")->localPosition();
    const Vec3 third = probe->transform().Find("View/Hero/Hero2")->localPosition();
    platform::Destroy(probe);
    Party(2);
    Open();
    EXPECT_EQ(battle->mObjHero[0]->transform().localPosition(), second);
    EXPECT_EQ(battle->mObjHero[1]->transform().localPosition(), third);
}

TEST_F(UIBattleTest, AStepIsOneAtATime)
{
    OpenAndWaitForArrows();
    Queued("/battle/enter/area"); // the start's request
    // The start's own request may still be listed, so the check below counts the increase and not
    // the total.
    const size_t before = Queued("/battle/enter/area").size();
    battle->OnClickArrow(3);
    EXPECT_TRUE(battle->mStepPending);
    EXPECT_EQ(store->mFieldInfo.CurrentAreaId, 6);
    EXPECT_FALSE(ArrowsShown());

    // The handler is called directly because the arrows are already hidden: this checks the view's
    // own guard, not the missing button.
    battle->OnClickArrow(0); // a second tap before the area has ended
    CloseAnyLoading();
    ASSERT_TRUE(platform::ui::Tap(Walker()->btnAuto)); // the auto-walk turned on meanwhile
    EXPECT_TRUE(Walker()->AutoField()) << "the toggle still switches";
    EXPECT_EQ(Queued("/battle/enter/area").size(), before + 1) << "neither starts a step";
    EXPECT_EQ(store->mFieldInfo.CurrentAreaId, 6);
    EXPECT_EQ(Walker()->mCurArea, 0) << "the walker chose nothing";
}

// With a maximum of 100 the shrine gives 30: 10 becomes 40, and 95 stops at 100. The member with
// status 99 stays at 0.
TEST_F(UIBattleTest, HealingShrineHealsUpToMaxHpThenTheWalkerStepsOn)
{
    SetHp(0, 95);
    SetHp(1, 10);
    SetHp(2, 0, 99);
    OpenAndWaitForArrows();
    // Replaces the random choice among the open exits, so the walker takes the same way on every
    // run.
    Walker()->SetRandomIndex([](int count) { return count - 1; }); // the last open exit: right
    ASSERT_TRUE(platform::ui::Tap(Walker()->btnAuto)); // on while the arrows are offered: a step at once
    ASSERT_EQ(store->mFieldInfo.CurrentAreaId, 6);
    EXPECT_TRUE(battle->mStepPending);
    EnterArea(6);
    Seconds(8);
    EXPECT_EQ(Hp(0), 100) << "95 of 100 gains 5";
    EXPECT_EQ(Hp(1), 40);
    EXPECT_EQ(Hp(2), 0) << "the fallen are passed over";
    EXPECT_EQ(store->mFieldInfo.CurrentAreaId, 5) << "the auto-walk went on, back the only way open";
    EXPECT_EQ(store->mFieldInfo.AreaInfo["areas"][5]["obj"].AsInt(), 0) << "the shrine is spent";
    EXPECT_TRUE(battle->mStepPending) << "that next step is under way";
}

TEST_F(UIBattleTest, FalseAnswerShowsItsMessageThenLeavesForTheLobby)
{
    OpenAndWaitForArrows();
    // The party has moved to area 6 in the store by the time the refusal arrives, so areas[5]
    // below is the area that must stay unplayed, its shrine still 4.
    battle->OnClickArrow(3);
    Answer("/battle/enter/area", Parse(R"({"result": false, "message": "run expired"})"));
    Frames(1);
    EXPECT_EQ(InfoDialogTexts(), (std::vector<std::string> { "run expired" }));
    Seconds(4);
    EXPECT_EQ(store->mFieldInfo.AreaInfo["areas"][5]["obj"].AsInt(), 4) << "nothing of the area is played";
    EXPECT_TRUE(battle->mRunOver);

    // Exactly one dialog, even after four more seconds: the refusal is shown once. Its OK button
    // puts the time scale back from 1.5 to 1.
    auto infos = canvas->GetComponentsInChildren<ModalInfo>();
    ASSERT_EQ(infos.size(), 1u);
    ASSERT_TRUE(platform::ui::Tap(infos[0]->btnOK));
    EXPECT_EQ(platform::Time::timeScale(), 1);
}

// The answer claims a clear but its result is false, and the result wins: the run does not count
// as cleared.
TEST_F(UIBattleTest, FalseStageAnswerWithoutAMessageUsesTheTerm)
{
    Open();
    Answer("/battle/finish/stage", Parse(R"({"result": false, "isClear": true})"));
    Frames(1);
    EXPECT_EQ(InfoDialogTexts(), (std::vector<std::string> { platform::Localization::Get("battle_failed") }));
    EXPECT_FALSE(battle->mIsClear);
}

TEST_F(UIBattleTest, SpeedItemExpiringDropsTheScaleAndTheEndBannerFreezesIt)
{
    Open();
    // A time already past still switches the speed on for the moment of the answer, scale 3, which
    // lets the test see both the start and the expiry within one frame.
    Answer("/timeitem/getValidTime", Parse(R"({"result": true, "validTime": "2000-01-01 00:00:00"})"));
    EXPECT_TRUE(battle->mSpeed);
    EXPECT_EQ(platform::Time::timeScale(), 3);
    Frames(1); // long past: the countdown ends it in the next frame
    EXPECT_FALSE(battle->mSpeed);
    EXPECT_EQ(platform::Time::timeScale(), 1.5f);
    EXPECT_TRUE(battle->objBtnBuySpeed->gameObject().activeSelf());
    EXPECT_FALSE(battle->btnSpeed->gameObject().activeSelf());

    Answer("/battle/finish/stage", Parse(R"({"result": true, "isClear": false})"));
    EXPECT_EQ(platform::Time::timeScale(), 1);
    battle->OnClickSpeed();
    EXPECT_EQ(platform::Time::timeScale(), 1) << "the speed no longer changes the time once the run ended";
}

// The price is 2 x 30 + 1 x 10 = 70. Reviving member 0 alone takes off 30 and leaves 40; reviving
// everyone leaves 0. The flag comes once as a number and once as a boolean, and both forms must be
// understood.
TEST_F(UIBattleTest, ResurrectionAnswerRevivesTheOwnHeroAloneWhenJustMe)
{
    SetHp(0, 0, 99);
    SetHp(1, 0, 99);
    SetHp(2, 40);
    Open();
    EXPECT_EQ(battle->txtResurrectionCost->text(), "70") << "two fallen at 30 and one wounded at 10";
    Answer("/battle/resurrection", Parse(R"({"result": true, "justMe": 1})"));
    EXPECT_EQ(Hp(0), 100);
    EXPECT_EQ(store->mFieldInfo.CurrentPartyInfo[0][2].AsInt(), 1);
    EXPECT_EQ(store->mFieldInfo.CurrentPartyInfo[1][2].AsInt(), 99);
    EXPECT_EQ(battle->txtResurrectionCost->text(), "40");

    Answer("/battle/resurrection", Parse(R"({"result": true, "justMe": false})"));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Hp(i), 100) << "member " << i;
    EXPECT_EQ(battle->txtResurrectionCost->text(), "0");
    Seconds(5); // the fade from black
    const size_t sent = Queued("/battle/resurrection").size();
    ASSERT_TRUE(platform::ui::Tap(battle->btnResurrection));
    EXPECT_EQ(Queued("/battle/resurrection").size(), sent) << "nothing to pay for, nothing sent";
}

TEST_F(UIBattleTest, DungeonFloorShowsItsRankingRows)
{
    store->mIsDungeon = true;
    store->mDungeonInfo.DungeonId = "dungeon-1";
    store->mDungeonInfo.DungeonFloor = Parse(R"({"floor": 7, "monsters": [{"code": 700001}]})");
    Open();
    EXPECT_FALSE(battle->objMinimap->activeSelf());
    EXPECT_FALSE(battle->btnResurrection->gameObject().activeSelf());
    EXPECT_EQ(Queued("/dungeon/enter/nextfloor").size(), 1u);
    // Each pair is rank, then floor: [12, 7] fills the first row with "7F" and "Rank: 12". A pair
    // of zeros hides its row just as a missing third pair does.
    Answer("/dungeon/enter/nextfloor", Parse(R"({"result": true, "myRanking": [[12, 7], [0, 0]]})"));
    EXPECT_TRUE(battle->objFloors[0]->activeSelf());
    EXPECT_EQ(battle->txtFloors[0]->text(), "7F");
    EXPECT_EQ(battle->txtRanks[0]->text(), "Rank: 12");
    EXPECT_FALSE(battle->objFloors[1]->activeSelf());
    EXPECT_FALSE(battle->objFloors[2]->activeSelf()) << "a missing entry hides its row";
    EXPECT_EQ(battle->txtDifficulty->text(), "7F");
    EXPECT_EQ(battle->mObjectType, Common::FIELD_OBJECT_TYPE::monster_normal);
}

// After a dungeon fight the living members get a tenth of their max HP back, capped at the
// max, the fallen stay down and hidden, and the next floor is asked for a second later.
TEST_F(UIBattleTest, DungeonFloorWonHealsTheLivingByATenth)
{
    store->mIsDungeon = true;
    store->mDungeonInfo.DungeonId = "dungeon-1";
    store->mDungeonInfo.DungeonFloor = Parse(R"({"floor": 3, "monsters": [{"code": 700001}]})");
    SetHp(0, 50);
    SetHp(1, 95);
    SetHp(2, 0, 99);
    Open();
    Answer("/dungeon/enter/nextfloor", Parse(R"({"result": true, "myRanking": [[1, 3], [0, 0], [0, 0]]})"));
    Seconds(8); // banner, walk-in and caption up to the fight
    ASSERT_EQ(battle->mObjectType, Common::FIELD_OBJECT_TYPE::monster_normal);
    // Counted after the first floor was answered, so the one extra request at the end can only
    // belong to the next floor.
    const size_t asked = Queued("/dungeon/enter/nextfloor").size();

    Answer("/dungeon/finish/floor", Parse(R"({"result": true})"));
    Seconds(3);
    EXPECT_EQ(Hp(0), 60);
    EXPECT_EQ(Hp(1), 100) << "95 of 100 gains 5, not 10";
    EXPECT_EQ(Hp(2), 0) << "the fallen are not healed";
    EXPECT_EQ(Hp(3), 100);
    EXPECT_FALSE(battle->mObjHero[2]->gameObject().activeSelf());
    EXPECT_TRUE(battle->mObjHero[0]->gameObject().activeSelf());
    EXPECT_EQ(Queued("/dungeon/enter/nextfloor").size(), asked + 1) << "the next floor is asked for";
}

struct StageEndCase {
    const char* name;
    const char* answer;
    size_t abilityRequests;
};

class UIBattleStageEnd : public UIBattleTest, public ::testing::WithParamInterface<StageEndCase> { };

// A cleared field that raised the hero's level asks for the hero again, so the lobby shows
// the new level; no other end of a run does.
TEST_P(UIBattleStageEnd, AsksForTheHeroOnlyAfterALevelUp)
{
    Open();
    // Taken after Open, so hero requests made before the answer do not count.
    const size_t before = Queued("/hero/ability").size();
    Answer("/battle/finish/stage", Parse(GetParam().answer));
    EXPECT_EQ(Queued("/hero/ability").size(), before + GetParam().abilityRequests);
}

// The last two rows mark the limits: a missing "levelup" counts as no level-up, and a level-up in
// a lost run asks for nothing, so both flags must be true.
INSTANTIATE_TEST_SUITE_P(Answers, UIBattleStageEnd,
    ::testing::Values(
        StageEndCase { "ClearWithLevelUp", R"({"result": true, "isClear": true, "completeRate": 40, "levelup": true})", 1 },
        StageEndCase { "ClearWithoutLevelUp", R"({"result": true, "isClear": true, "completeRate": 40, "levelup": false})", 0 },
        StageEndCase { "ClearWithoutTheKey", R"({"result": true, "isClear": true, "completeRate": 40})", 0 },
        StageEndCase { "Lost", R"({"result": true, "isClear": false, "levelup": true})", 0 }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace velmora
