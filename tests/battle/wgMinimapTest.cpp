/*
 * Builds minimaps from small made-up fields and checks the cell geometry, the revealed cells,
 * steps between areas and the give-up question, then the exploration rate and the run clock. Build
 * stores a field and hands it to the minimap, and the tests compare the nodes with the area data
 * in the store, because a step changes both. The rate widget counts cells of the same grid. The
 * clock tests need no minimap and use a fixture of their own.
 */
#include "battle/FieldGrid.h"
#include "battle/wgAutoField.h"
#include "battle/wgFieldClock.h"
#include "battle/wgFieldGoal.h"
#include "battle/wgMinimap.h"
#include "battle/wgMinimapNode.h"
#include "foundation/Common.h"
#include "foundation/DataManager.h"
#include "foundation/ModalYesNo.h"
#include "platform/GameObject.h"
#include "platform/Button.h"
#include "platform/GridLayoutGroup.h"
#include "platform/Image.h"
#include "platform/Localization.h"
#include "platform/PlayerPrefs.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/Ui.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora {
namespace {

using platform::GameObject;
using platform::Json;
using platform::Vec3;

// A minimap laid out as the battle scene lays it out: the grid, the three icons and the
// give-up button beside it, and the rate widget whose "txtGoal" counts the grid's cells.
class wgMinimapTest : public testing::GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        // The ratio is shared by the whole program and one test below changes it, so each test
        // starts by setting it back to 1.
        Common::mScreenRatio = 1;
        store = DataManager::Instance();
        store->mIsDungeon = false;
        // Must be set before the panel wakes, because the minimap decides then whether to hide the
        // give-up button.
        platform::PlayerPrefs::SetInt("Tutorial", -1);
        std::tie(canvas, screen) = BuildPopupScreen();
        // Filled while inactive, as a template is: the minimap wires its button when it wakes.
        GameObject* panel = GameObject::Create("Minimap", &screen->transform());
        panel->SetActive(false);
        minimap = panel->AddComponent<wgMinimap>();
        GameObject* grid = GameObject::Create("Grid", &panel->transform());
        minimap->gridMaps = grid->AddComponent<platform::GridLayoutGroup>();
        // Iterates over the addresses of the fields, so each new icon is stored in the minimap
        // itself. The icons start hidden, which leaves it to the build to show them.
        for (auto* icon : { &minimap->objHeroIcon, &minimap->objRaraMonsterIcon, &minimap->objGoalIcon }) {
            *icon = GameObject::Create("Icon", &panel->transform());
            (*icon)->SetActive(false);
        }
        GameObject* giveup = GameObject::Create("Giveup", &screen->transform());
        giveup->transform().SetLocalPosition({ 400, 800, 0 });
        giveup->AddComponent<platform::Image>();
        giveup->AddComponent<platform::Button>();
        minimap->objBtnGiveup = giveup;
        GameObject* goal = GameObject::Create("Goal", &panel->transform());
        rate = goal->AddComponent<wgFieldGoal>();
        // The widget is handed the grid but not the text, which it has to find among its children.
        rate->objMinimap = grid;
        rateText = GameObject::Create("txtGoal", &goal->transform())->AddComponent<platform::Text>();
        panel->SetActive(true);
        Frames(1);
    }
    void TearDown() override
    {
        platform::Time::SetTimeScale(1);
        GameFixture::TearDown();
    }

    // The field goes into the store as well as to the minimap, since Obj() and the rate test read
    // the areas from there.
    void Build(const Json& field)
    {
        store->mFieldInfo.AreaInfo = field;
        minimap->SetAreasInfo(field);
    }
    // Area ids start at 1 and run row by row from the top left, so id n is at index n - 1 here and
    // in mNodes.
    int Obj(int id) const { return store->mFieldInfo.AreaInfo["areas"][id - 1]["obj"].AsInt(); }
    bool Revealed(int id) const { return minimap->mNodes[id - 1]->goBG->activeSelf(); }

    DataManager* store = nullptr;
    GameObject* canvas = nullptr;
    GameObject* screen = nullptr;
    wgMinimap* minimap = nullptr;
    wgFieldGoal* rate = nullptr;
    platform::Text* rateText = nullptr;
};

// What a stage size should give, with the places of the first and the last area as a check on both
// ends of the grid.
struct GeometryCase {
    const char* name;
    int stageSize;
    int cell;
    int offset;
    float iconScale;
    Vec3 topLeft;
    Vec3 bottomRight;
};

class wgMinimapGeometry : public ::testing::TestWithParam<GeometryCase> { };

TEST_P(wgMinimapGeometry, CellOffsetIconScaleAndPlaces)
{
    const GeometryCase& c = GetParam();
    const wgMinimap::Geometry geometry = wgMinimap::GeometryFor(c.stageSize);
    EXPECT_EQ(geometry.cell, c.cell);
    EXPECT_EQ(geometry.offset, c.offset);
    EXPECT_FLOAT_EQ(geometry.iconScale, c.iconScale);
    // Id 1 is the top-left cell and id N * N the bottom-right one.
    EXPECT_EQ(geometry.Place(1, c.stageSize), c.topLeft);
    EXPECT_EQ(geometry.Place(c.stageSize * c.stageSize, c.stageSize), c.bottomRight);
}

// Sizes are whole numbers, so an even grid is slightly off centre: with four cells of 85 the
// offset is 127, and the last cell lies at -127 + 3 * 85 = 128. A stage size of 0 must give zeros
// and not divide by it.
INSTANTIATE_TEST_SUITE_P(Sizes, wgMinimapGeometry,
    ::testing::Values(GeometryCase { "N3", 3, 113, 113, 113 / 140.0f * 0.8f, { -113, 113, 0 }, { 113, -113, 0 } },
        GeometryCase { "N4", 4, 85, 127, 85 / 140.0f * 0.8f, { -127, 127, 0 }, { 128, -128, 0 } },
        GeometryCase { "N5", 5, 68, 136, 68 / 140.0f * 0.8f, { -136, 136, 0 }, { 136, -136, 0 } },
        GeometryCase { "NoSize", 0, 0, 0, 0, {}, {} }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(wgMinimapGeometryCentre, CentreOfThreeByThreeIsTheOrigin)
{
    // Area 5 is one cell right of and one below the top-left place: -113 + 113 = 0 and 113 - 113 =
    // 0.
    EXPECT_EQ(wgMinimap::GeometryFor(3).Place(5, 3), (Vec3 { 0, 0, 0 }));
}

TEST_F(wgMinimapTest, BuildRevealsOnlyTheStartAndPlacesTheIcons)
{
    // With no current area set, the minimap has to find the start itself: the area whose object is
    // 1, here area 5.
    store->mFieldInfo.CurrentAreaId = 0;
    Build(testing::OpenFieldGrid(3, { { 5, 1 }, { 3, 6 }, { 7, 7 } }));

    // Stops the test here if the count is wrong, because the loop below indexes nine nodes.
    ASSERT_EQ(minimap->mNodes.size(), 9u);
    EXPECT_EQ(minimap->mCurrentAreaId, 5);
    EXPECT_EQ(store->mFieldInfo.CurrentAreaId, 5);
    for (int id = 1; id <= 9; ++id)
        EXPECT_EQ(Revealed(id), id == 5) << "area " << id;
    EXPECT_EQ(minimap->gridMaps->cellSize(), (platform::Vec2 { 113, 113 }));
    const float s = 113 / 140.0f * 0.8f;
    EXPECT_EQ(minimap->objHeroIcon->transform().localPosition(), (Vec3 { 0, 0, 0 }));
    // The hero icon is mirrored by a negative x scale; the goal icon has the same size unmirrored.
    EXPECT_EQ(minimap->objHeroIcon->transform().localScale(), (Vec3 { -s, s, 1 }));
    // The icons follow the objects in the field: object 6 is in area 3, the top-right cell, and
    // object 7 in area 7, the bottom-left one.
    EXPECT_EQ(minimap->objRaraMonsterIcon->transform().localPosition(), (Vec3 { 113, 113, 0 }));
    EXPECT_EQ(minimap->objGoalIcon->transform().localPosition(), (Vec3 { -113, -113, 0 }));
    EXPECT_EQ(minimap->objGoalIcon->transform().localScale(), (Vec3 { s, s, 1 }));
    EXPECT_TRUE(minimap->objGoalIcon->activeSelf());
}

TEST_F(wgMinimapTest, RevealedCellShowsOnlyItsOpenRoutes)
{
    // The start in the top-left corner, open to the right only.
    Build(testing::FieldGrid(3, { { 1, 1 } }, { { 1, 2 } }));
    const wgMinimapNode* start = minimap->mNodes[0].Get();
    ASSERT_EQ(start->goRoutes.size(), 4u);
    // Routes use the same indices as MoveDirection: 0 is up and 3 is right. On area 2, index 2 is
    // the way back to area 1.
    EXPECT_FALSE(start->goRoutes[0]->activeSelf());
    EXPECT_FALSE(start->goRoutes[1]->activeSelf());
    EXPECT_FALSE(start->goRoutes[2]->activeSelf());
    EXPECT_TRUE(start->goRoutes[3]->activeSelf());
    EXPECT_FALSE(minimap->mNodes[1]->goRoutes[2]->activeSelf()) << "an unrevealed cell shows no route";
}

TEST_F(wgMinimapTest, StepAlongARouteEmptiesTheAreaLeftAndMovesTheHeroIcon)
{
    // Set before the build. The walk is then measured in world space, where one cell of 113
    // becomes 56.5.
    Common::mScreenRatio = 0.5f;
    Build(testing::FieldGrid(3, { { 5, 1 }, { 6, 5 } }, { { 5, 6 } }));
    const Vec3 start = minimap->objHeroIcon->transform().position();

    // A refused step must leave everything as it was: the current area and the object in it.
    EXPECT_FALSE(minimap->MoveDirection(0)) << "no route up";
    EXPECT_EQ(store->mFieldInfo.CurrentAreaId, 5);
    EXPECT_EQ(Obj(5), 1);

    // The data changes at once, in the minimap and in the store; the icon follows later.
    EXPECT_TRUE(minimap->MoveDirection(3));
    EXPECT_EQ(minimap->mCurrentAreaId, 6);
    EXPECT_EQ(store->mFieldInfo.CurrentAreaId, 6);
    EXPECT_EQ(Obj(5), 0) << "the area left is emptied";
    EXPECT_EQ(Obj(6), 5) << "the area entered keeps its object for the scene";
    EXPECT_TRUE(Revealed(6));
    EXPECT_EQ(minimap->mCurrentNode.Get(), minimap->mNodes[5].Get());

    Frames(4, 1.0); // the icon's 3 s walk
    const Vec3 moved = minimap->objHeroIcon->transform().position();
    EXPECT_FLOAT_EQ(moved.x - start.x, 0.5f * 113);
    EXPECT_FLOAT_EQ(moved.y - start.y, 0);
}

TEST_F(wgMinimapTest, FieldWithoutASizeBuildsNothing)
{
    // The field still lists its nine areas, so it is the size alone that stops the build. Moving
    // afterwards must return false although there is no current node.
    Json field = testing::OpenFieldGrid(3, { { 5, 1 } });
    field.Set("stageSize", Json(0));
    Build(field);
    EXPECT_TRUE(minimap->mNodes.empty());
    EXPECT_FALSE(minimap->MoveDirection(3));
}

TEST_F(wgMinimapTest, GiveUpAsksThenLeavesAtNormalSpeed)
{
    platform::Time::SetTimeScale(3);
    // The dungeon question is closed unanswered and the field question is answered with yes, so
    // both texts are checked in one test.
    for (bool dungeon : { true, false }) {
        store->mIsDungeon = dungeon;
        ASSERT_TRUE(platform::ui::Tap(minimap->objBtnGiveup));
        Frames(1);
        auto questions = canvas->GetComponentsInChildren<ModalYesNo>();
        // Exactly one question also means that the one from the first pass is gone.
        ASSERT_EQ(questions.size(), 1u);
        EXPECT_EQ(questions[0]->txtInfo->text(),
            platform::Localization::Get(dungeon ? "dungeon_giveup_msg" : "giveup_msg"));
        if (dungeon) {
            // The modal gets a frame to disappear before the next tap opens another.
            PopupManager::Instance()->CloseModal(&questions[0]->gameObject());
            Frames(1);
            continue;
        }
        questions[0]->OnClickYes();
        EXPECT_EQ(platform::Time::timeScale(), 1);
    }
}

TEST_F(wgMinimapTest, GiveUpIsHiddenDuringTheTutorial)
{
    // Set before the second minimap wakes. The fixture's own minimap woke earlier with a different
    // value and keeps its button, which the last check confirms.
    platform::PlayerPrefs::SetInt("Tutorial", 1);
    GameObject* panel = GameObject::Create("Other", &screen->transform());
    panel->SetActive(false);
    auto* other = panel->AddComponent<wgMinimap>();
    other->objBtnGiveup = GameObject::Create("Giveup", &panel->transform());
    panel->SetActive(true);
    Frames(1);
    EXPECT_FALSE(other->objBtnGiveup->activeSelf());
    EXPECT_TRUE(minimap->objBtnGiveup->activeSelf());
}

// ---- Exploration rate ----

struct RateCase {
    const char* name;
    int stageSize;
    int revealed;
    const char* text;
};

class wgFieldGoalRate : public wgMinimapTest, public ::testing::WithParamInterface<RateCase> { };

TEST_P(wgFieldGoalRate, CountsTheRevealedCells)
{
    const RateCase& c = GetParam();
    // The build already reveals area 1, so the loop below starts at 2 and does nothing for a case
    // with one revealed cell.
    Build(testing::OpenFieldGrid(c.stageSize, { { 1, 1 } }));
    for (int id = 2; id <= c.revealed; ++id)
        minimap->mNodes[id - 1]->SetAreaInfo(store->mFieldInfo.AreaInfo["areas"][id - 1]);
    rate->RefreshGoal();
    EXPECT_EQ(rateText->text(), c.text);
}

// Percentages are shown without decimals: 7 of 25 is 28%, and 2 of 9, about 22.2%, reads 22%.
INSTANTIATE_TEST_SUITE_P(Cells, wgFieldGoalRate,
    ::testing::Values(RateCase { "SevenOfTwentyFive", 5, 7, "28%" }, RateCase { "StartOfTwentyFive", 5, 1, "4%" },
        RateCase { "TwoOfNine", 3, 2, "22%" }, RateCase { "AllOfSixteen", 4, 16, "100%" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(wgFieldGoalRateText, NoCellsReadsZero)
{
    // Without cells there is nothing to divide by, so the text must be 0%.
    EXPECT_EQ(wgFieldGoal::RateText(0, 0), "0%");
}

// ---- Run clock ----

struct ClockCase {
    int seconds;
    const char* text;
};

TEST(wgFieldClockText, HoursMinutesSeconds)
{
    // Hours are not wrapped into days and may grow past two digits: 360000 s is 100 hours. 3599 s
    // is the last value before minutes and seconds both roll over.
    const ClockCase cases[] = { { 0, "00:00:00" }, { 59, "00:00:59" }, { 61, "00:01:01" }, { 3600, "01:00:00" },
        { 36000, "10:00:00" }, { 360000, "100:00:00" }, { 3599, "00:59:59" } };
    for (const auto& c : cases)
        EXPECT_EQ(wgFieldClock::ClockText(c.seconds), c.text) << c.seconds << " s";
}

class wgFieldClockTest : public testing::GameFixture {
protected:
    void TearDown() override
    {
        platform::Time::SetTimeScale(1);
        GameFixture::TearDown();
    }
};

TEST_F(wgFieldClockTest, CountsScaledTimeAndStandsStillOnceEnded)
{
    GameObject* object = GameObject::Create("Clock");
    auto* clock = object->AddComponent<wgFieldClock>();
    clock->mClockText = object->AddComponent<platform::Text>();
    platform::Time::SetTimeScale(1.5f);
    // The first frame starts the clock and still reads zero, so the 40 frames below are counted in
    // full.
    Frames(1);
    EXPECT_EQ(clock->mClockText->text(), "00:00:00");

    Frames(40, 1.0); // 40 real seconds after the start: 60 seconds of game time
    EXPECT_EQ(clock->mClockText->text(), "00:01:00");

    // The ten frames after this would add 15 s if the clock were still running.
    clock->ClockEnd();
    Frames(10, 1.0);
    EXPECT_EQ(clock->mClockText->text(), "00:01:00");

    // Starting again counts from zero: two frames at 1.5 times speed give 3 s, not 63.
    clock->ClockStart();
    Frames(2, 1.0);
    EXPECT_EQ(clock->mClockText->text(), "00:00:03");
}

} // namespace
} // namespace velmora
