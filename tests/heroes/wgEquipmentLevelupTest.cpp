/*
 * Drives the level-up tab with picks and taps, feeds it answers by request path, and reads back
 * the widgets, the requests sent and the store's records. The first record picked becomes the
 * target and later ones become materials. While materials are chosen the tab asks
 * /item/levelup_calc for the experience they add, and projects that gain onto the bar and the
 * level text. The button sends /item/levelup, and the answer to it ends the selection. Screen size
 * and screen ratio are global state, so a test that changes them has to put them back.
 */
#include "UpgradeTabFixture.h"

#include "foundation/Common.h"
#include "foundation/ScriptManager.h"
#include "heroes/ModalEquipItem.h"
#include "heroes/ModalPetInfo.h"
#include "heroes/UIPet.h"
#include "heroes/wgEquipmentLevelup.h"
#include "platform/Image.h"
#include "platform/Screen.h"
#include "platform/Slider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora {
namespace {

using platform::Json;

// The level-up tab of the inventory page on the sample level tables: gear of grade g reaches
// level L at 10 g (L - 1) experience, up to level 30; pets the same up to level 20.
class LevelupTest : public testing::UpgradeTabFixture {
protected:
    void SetUp() override
    {
        // The base fixture has to run first, because the page opened on the next line comes from
        // it. A failed assertion here makes googletest skip the test body, so the tests can use
        // tab without checking it.
        UpgradeTabFixture::SetUp();
        OpenTab(1);
        tab = page->equipmentLevelup.equipmentLevelup.Get();
        ASSERT_NE(tab, nullptr);
    }
    void TearDown() override
    {
        // Common::InitScreenRatio writes this static value in the scaled-screen tests. Left as it
        // is, it would carry over into whichever test runs next.
        Common::mScreenRatio = 1.0f;
        UpgradeTabFixture::TearDown();
    }
    // The preview answer for the selection shown.
    void Preview(int addexp) { Answer("/item/levelup_calc", Parse(R"({"result":true,"addexp":)" + std::to_string(addexp) + "}")); }
    // Both widths are in the canvas's own units, not screen pixels, so their quotient is a share
    // of the track that does not depend on the canvas scale.
    float TrackWidth() const { return tab->imgFill->transform().parent()->rect().w; }
    float AfterWidth() const { return tab->imgAfter->transform().rect().w; }

    wgEquipmentLevelup* tab = nullptr;
};

// Follows one selection from nothing chosen, through a target and a material, and back to a target
// alone. The boots become the target and the ring the material.
TEST_F(LevelupTest, ATargetShowsItsLevelAndProgressAndTheButtonFollowsTheMaterials)
{
    EXPECT_TRUE(tab->objTextChoose->activeInHierarchy());
    EXPECT_FALSE(tab->objGraph->activeInHierarchy());
    Pick("boots"); // grade 3 at level 2: the level spans 30 to 60, and 45 is halfway
    EXPECT_EQ(tab->mLevelExp, 30);
    EXPECT_EQ(tab->mLevelExp_1, 60);
    EXPECT_TRUE(Marked("boots"));
    EXPECT_FALSE(tab->objTextChoose->activeInHierarchy());
    EXPECT_TRUE(tab->objGraph->activeInHierarchy());
    EXPECT_EQ(tab->txtLevelupPlus->text(), "+0");
    EXPECT_EQ(tab->txtBeforeLv->text(), "Lv.2");
    EXPECT_EQ(tab->txtAfterLv->text(), "Lv.2");
    // The slider shows progress inside the level and not the total experience: (45 - 30) / (60 -
    // 30) = 0.5.
    EXPECT_FLOAT_EQ(tab->sliderGraph->value(), 0.5f);

    // The sprite is read again on each call, so the same lambda can compare the button before and
    // after the material is taken back.
    const auto picture = [this] { return tab->btnLevelup->gameObject().GetComponent<platform::Image>()->sprite(); };
    Pick("ring");
    EXPECT_EQ(picture(), ResourcesManager::GetUISprite("button 01"));
    Preview(12);
    EXPECT_EQ(tab->txtLevelupPlus->text(), "+12");
    // Tapping the chosen material takes it back. The gain of 12 must go with it at once: no
    // further preview answer is fed in before the checks below.
    ASSERT_TRUE(TapOn(tab->mMaterialItem[0]));
    EXPECT_EQ(picture(), ResourcesManager::GetUISprite("button 06"));
    EXPECT_EQ(tab->txtLevelupPlus->text(), "+0");
    EXPECT_EQ(tab->txtAfterLv->text(), "Lv.2");
    EXPECT_TRUE(tab->imgFill->gameObject().activeInHierarchy());
    EXPECT_FALSE(tab->imgAfter->gameObject().activeInHierarchy());
}

TEST_F(LevelupTest, TargetsWithoutALevelToRaiseAreRefused)
{
    // Neither record can be a level-up target, and the dialogs are taken inside the loop so that
    // each refusal is matched to its own id.
    for (const char* id : { "stone", "chest" }) {
        Pick(id);
        EXPECT_EQ(TakeInfoDialogs(), Refusal("info_rune_not_levelup_target")) << id;
    }
    Pick("top");
    EXPECT_EQ(TakeInfoDialogs(), Refusal("item_lvMax"));
    // A refusal must leave the target slot empty. Otherwise the next pick would be treated as a
    // material for a record that cannot be raised.
    EXPECT_FALSE(tab->mTargetItem->GetItemInfo());
    EXPECT_TRUE(tab->objTextChoose->activeInHierarchy());
}

// Two neighbouring levels with the same threshold make the level's span zero. The progress would
// then be (20 - 20) / (20 - 20), so the tab needs a defined result for it, which is a full bar.
TEST_F(LevelupTest, EqualTableRowsGiveAFullBar)
{
    Json row = Parse(R"({"level":2,"xp_1":0,"xp_2":0,"xp_3":0,"xp_4":0,"xp_5":0})");
    // The target is of grade 2, so its thresholds come from the column xp_2. The other columns
    // play no part here.
    row.Set("xp_2", 20);
    // Json values are handles to shared nodes. Without the clone, setting level 3 on the next line
    // would also change the row stored for level 2.
    Json next = row.Clone();
    next.Set("level", 3);
    ScriptManager::Instance()->mData["itemLevel"].Set("2", row);
    ScriptManager::Instance()->mData["itemLevel"].Set("3", next);
    store->SetInventory(Parse(R"([{"_id":"flat","code":500004,"group":111,"grade":2,"level":2,"exp":20,"equipState":0}])"));
    // The page shows its own copy of the inventory, so a change to the store has to be followed by
    // this call before the new record can be picked.
    page->SetInventory();
    Pick("flat");
    EXPECT_FLOAT_EQ(tab->sliderGraph->value(), 1.0f);
}

// The projection of exp + addexp onto the bar and the level text.
struct ProjectionCase {
    const char* name;
    const char* target;
    int addexp;
    // Compared character by character, including the space after "Lv." that the pet case at its
    // top level has and the gear cases do not.
    const char* afterLv;
    float afterShare; // of the track; negative for the within-level placement
};

// Joins the tab's fixture to googletest's parameter interface, so each row of the table below gets
// a freshly opened tab.
class ProjectionTest : public LevelupTest, public ::testing::WithParamInterface<ProjectionCase> { };

TEST_P(ProjectionTest, TheAfterLevelAndBarFollowTheTable)
{
    const ProjectionCase& c = GetParam();
    // The inventory holds the material alone. The target is handed straight to the tab, which lets
    // one test cover gear and pets without a second page.
    store->SetInventory(Parse(R"([{"_id":"m","code":500005,"group":330,"grade":1,"level":1,"exp":0,"equipState":0}])"));
    page->SetInventory();
    // The table is chosen by the target's code, whichever grid handed it over.
    tab->SetItem(Parse(c.target));
    // A target is already set, so this pick fills a material slot. The tab needs a material before
    // it asks for a preview.
    Pick("m");
    Preview(c.addexp);
    EXPECT_EQ(tab->txtAfterLv->text(), c.afterLv);
    EXPECT_TRUE(tab->imgAfter->gameObject().activeInHierarchy());
    // The sign picks the layout to expect. Zero or more means a new level is reached: the fill is
    // hidden and the preview bar starts at its original position. Negative means the level stays
    // and the fill remains visible beside the preview.
    if (c.afterShare >= 0) {
        EXPECT_FALSE(tab->imgFill->gameObject().activeInHierarchy());
        EXPECT_NEAR(AfterWidth(), TrackWidth() * c.afterShare, 0.01f);
        EXPECT_NEAR(tab->imgAfter->transform().position().x, tab->vecImgAfterPos.x, 0.01f) << "back where it began";
    } else {
        EXPECT_TRUE(tab->imgFill->gameObject().activeInHierarchy());
    }
}

// Grade 1 needs 10 experience a level. A total of 25 lies between level 3 at 20 and level 4 at 30,
// hence a share of 0.5. A total of 10 is exactly the start of level 2, hence 0. Gear with 270 +
// 100 = 370 is past level 30 at 290, and the pet with 180 + 30 = 210 is past level 20 at 190, so
// both stop at the maximum with an empty share.
INSTANTIATE_TEST_SUITE_P(Table, ProjectionTest,
    ::testing::Values(
        ProjectionCase { "WithinTheLevel", R"({"_id":"t","code":500004,"group":111,"grade":1,"level":1,"exp":0})", 9, "Lv.1", -1 },
        ProjectionCase { "ExactlyTheNextLevel", R"({"_id":"t","code":500004,"group":111,"grade":1,"level":1,"exp":0})", 10, "Lv.2", 0 },
        ProjectionCase { "HalfwayThroughTwoLevels", R"({"_id":"t","code":500004,"group":111,"grade":1,"level":1,"exp":0})", 25, "Lv.3", 0.5f },
        ProjectionCase { "GearPastTheTable", R"({"_id":"t","code":500004,"group":111,"grade":1,"level":28,"exp":270})", 100, "Lv.30 (MAX)", 0 },
        ProjectionCase { "PetNineteenPlusThree", R"({"_id":"t","code":600001,"group":410,"grade":1,"level":19,"exp":180})", 30, "Lv. 20 (MAX)", 0 }),
    [](const auto& info) { return std::string(info.param.name); });

// What the player sees of the preview bar is its share of the track on the screen, whatever
// the screen's size: within the level it starts 7 units before the fill's end and covers the
// gained share plus those 7 units; past the level it covers the share of the level reached.
struct ScreenCase {
    const char* name;
    int width, height;
};

class ScaledBarTest : public LevelupTest, public ::testing::WithParamInterface<ScreenCase> {
protected:
    void TearDown() override
    {
        // Runs even when an assertion ended the test early, so a failing case does not pass its
        // screen size on to the following tests.
        platform::Screen::SetSize(1080, 1920);
        LevelupTest::TearDown();
    }
};

TEST_P(ScaledBarTest, ThePreviewBarCoversTheSameShareOfTheTrackOnEveryScreen)
{
    // The order matters: the ratio is computed from the size just set, and the frame afterwards
    // lets the canvas take up its new scale before it is read.
    platform::Screen::SetSize(GetParam().width, GetParam().height);
    Common::InitScreenRatio();
    Frames(1);
    const float scale = canvas->transform().localScale().x;
    // The expectations below convert canvas units to screen units with this scale, so a
    // disagreement between the two stops the test here instead of showing up as odd positions
    // later.
    ASSERT_FLOAT_EQ(scale, Common::mScreenRatio) << "the canvas and the screen ratio agree";
    store->SetInventory(Parse(R"([{"_id":"t","code":500004,"group":111,"grade":1,"level":1,"exp":4},
        {"_id":"m","code":500005,"group":330,"grade":1,"level":1,"exp":0,"equipState":0},
        {"_id":"n","code":500006,"group":121,"grade":1,"level":1,"exp":0,"equipState":0}])"));
    page->SetInventory();
    Pick("t");
    Pick("m");
    Frames(1);
    // World rectangles include the canvas scale, unlike the local widths of the fixture, so these
    // are what the screen really shows.
    const platform::Rect track = tab->imgFill->transform().parent()->WorldRect();
    const platform::Rect fill = tab->imgFill->transform().WorldRect();
    ASSERT_NEAR(fill.w / track.w, 0.4f, 1e-4f) << "4 of the level's 10";

    Preview(3); // T = 7, short of level 2 at 10: 3 of the level's 10 gained
    const platform::Rect within = tab->imgAfter->transform().WorldRect();
    EXPECT_NEAR(within.x, fill.xMax() - 7 * scale, 0.01f) << "7 units back from the fill's end";
    EXPECT_NEAR(within.y, fill.y, 0.01f);
    // The bar starts 7 units before the fill's end, so it must be 7 units longer than the gain to
    // end at the right place: 0.4 filled plus 0.3 gained puts the end at 0.7 of the track.
    EXPECT_NEAR(within.w / track.w, 0.3f + 7 / TrackWidth(), 1e-4f);
    EXPECT_EQ(tab->txtAfterLv->text(), "Lv.1");

    // A further material changes the selection, so the tab needs a new preview. The gain of 21
    // then stands for both materials together, and 4 + 21 = 25.
    Pick("n");
    Preview(21); // T = 25: halfway through level 3
    EXPECT_EQ(tab->txtAfterLv->text(), "Lv.3");
    EXPECT_NEAR(tab->imgAfter->transform().WorldRect().w / track.w, 0.5f, 1e-4f);
}

// The three sizes have the same 9:16 shape, so the cases differ in scale and not in proportions.
INSTANTIATE_TEST_SUITE_P(Screens, ScaledBarTest,
    ::testing::Values(ScreenCase { "Reference1080x1920", 1080, 1920 }, ScreenCase { "Half540x960", 540, 960 },
        ScreenCase { "Larger1440x2560", 1440, 2560 }),
    [](const auto& info) { return std::string(info.param.name); });

// Covers the lower limit of the overlap. Moving the preview back by the full 7 units from a fill
// of about 6 would place its start to the left of the track.
TEST_F(LevelupTest, OnAScaledScreenAFillNarrowerThanTheOverlapIsNotOverlapped)
{
    platform::Screen::SetSize(540, 960);
    Common::InitScreenRatio();
    Frames(1);
    // A level of 1000: 8 of it fill about 6 units of the track, less than the 7 of the overlap.
    Json row = Parse(R"({"level":1,"xp_1":0,"xp_2":0,"xp_3":0,"xp_4":0,"xp_5":0})");
    Json next = row.Clone();
    next.Set("level", 2);
    next.Set("xp_1", 1000);
    ScriptManager::Instance()->mData["itemLevel"].Set("1", row);
    ScriptManager::Instance()->mData["itemLevel"].Set("2", next);
    store->SetInventory(Parse(R"([{"_id":"t","code":500004,"group":111,"grade":1,"level":1,"exp":8},
        {"_id":"m","code":500005,"group":330,"grade":1,"level":1,"exp":0,"equipState":0}])"));
    page->SetInventory();
    Pick("t");
    Pick("m");
    Frames(1);
    // Guards the premise of the test in canvas units. With a wider fill the overlap would apply
    // and the position checked below would be the wrong one.
    ASSERT_LT(tab->imgFill->transform().rect().w, 7.0f);
    Preview(100);
    const platform::Rect fill = tab->imgFill->transform().WorldRect();
    EXPECT_NEAR(tab->imgAfter->transform().WorldRect().x, fill.xMax(), 0.01f) << "it starts at the fill's end, inside the track";
    platform::Screen::SetSize(1080, 1920);
}

// The tab keeps one preview request out at a time. A pick made meanwhile is not sent at once; the
// answer for the older selection is discarded and a request for the current one follows.
TEST_F(LevelupTest, AStalePreviewIsDroppedAndTheShownSelectionAskedFor)
{
    Pick("sword");
    Sent("/item/levelup_calc");
    Pick("ring");
    Pick("boots"); // while the ring's preview is out
    ASSERT_EQ(Sent("/item/levelup_calc").size(), 1u) << "never out for two selections";
    Preview(12); // the ring alone
    EXPECT_EQ(tab->txtLevelupPlus->text(), "+0") << "the answer matches no selection shown";
    const std::vector<Json> again = Sent("/item/levelup_calc");
    ASSERT_EQ(again.size(), 1u);
    // The new request names the whole selection in the order it was picked, not just the material
    // that was added last.
    EXPECT_EQ(Ids(again[0]["materials"]), (std::vector<std::string> { "ring", "boots" }));
    Preview(40);
    EXPECT_EQ(tab->txtLevelupPlus->text(), "+40");

    // The answer of 40 has settled the last request, so nothing is outstanding and this one has to
    // be ignored.
    Answer("/item/levelup_calc", Parse(R"({"result":true,"addexp":99})"));
    EXPECT_EQ(tab->txtLevelupPlus->text(), "+40") << "an answer to nothing the tab asked";
}

TEST_F(LevelupTest, ARefusedLevelupClearsTheSelectionAndRestoresTheStones)
{
    Pick("sword");
    Pick("stone");
    // Picking the same stack twice uses two of its three stones, and the grid's record counts down
    // to 1 while the store still holds 3.
    Pick("stone");
    ASSERT_EQ(GridRecord("stone")["amount"].AsInt(), 1);
    ASSERT_TRUE(TapOn(tab->btnLevelup));
    // The second tap comes before any answer and must send nothing, or the same materials would be
    // offered twice.
    ASSERT_TRUE(TapOn(tab->btnLevelup));
    const std::vector<Json> sent = Sent("/item/levelup");
    ASSERT_EQ(sent.size(), 1u) << "one level-up while its answer is pending";
    // A stack is sent as one id per stone picked, not as an id with an amount.
    EXPECT_EQ(Ids(sent[0]["materials"]), (std::vector<std::string> { "stone", "stone" }));

    Answer("/item/levelup", Parse(R"({"result":false})"));
    EXPECT_EQ(tab->mMaterialCnt, 0);
    EXPECT_FALSE(tab->mTargetItem->GetItemInfo());
    EXPECT_EQ(GridRecord("stone")["amount"].AsInt(), 3) << "the page copied the unchanged store again";
    EXPECT_EQ(popup->ModalCount(), 0);
}

TEST_F(LevelupTest, ABigSuccessOpensTheLevelledItemAndTheGridFollowsTheStore)
{
    Pick("sword");
    Pick("ring");
    ASSERT_TRUE(TapOn(tab->btnLevelup));
    // The answer carries both changes to the store: the material to delete and the new state of
    // the target. The total of 12 is past the 10 that level 2 needs at grade 1.
    Answer("/item/levelup", Parse(R"({"result":true,"bigSuccess":true,"deleteItems":["ring"],
        "item":{"_id":"sword","code":500004,"group":111,"grade":1,"level":2,"exp":12,"equipState":0}})"));
    Frames(1);
    auto* dialog = platform::FindObjectOfType<ModalEquipItem>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->mItemInfoData["level"].AsInt(), 2);
    EXPECT_EQ(dialog->txtEffect->text(), platform::Localization::Get("item_greatSuccess") + "!!") << "a big success";
    // A lookup of an id the grid no longer holds gives an empty record, which tests as false.
    EXPECT_FALSE(GridRecord("ring")) << "the store let the material go";
    EXPECT_EQ(GridRecord("sword")["level"].AsInt(), 2);
    EXPECT_FALSE(tab->mTargetItem->GetItemInfo());
}

// Both pages contain a level-up tab that waits for the same request paths. A tab may act on an
// answer only if it sent the request itself.
TEST_F(LevelupTest, ThePetPagesTabIgnoresTheInventoryTabsAnswers)
{
    store->PetInventoryInfo = Parse(R"([{"_id":"p1","code":600001,"group":410,"grade":1,"level":1,"exp":0,"equipState":0},
        {"_id":"p2","code":600002,"group":410,"grade":1,"level":1,"exp":0,"equipState":0}])");
    UIPet* petPage = Make<UIPet>("wgPet");
    ASSERT_NE(petPage, nullptr);
    Frames(1);
    petPage->OnActivate();
    petPage->OnClickTab(1);
    Frames(1);
    wgEquipmentLevelup* petTab = petPage->petLevelup.equipmentLevelup.Get();
    wgHeroEquipInventory* petGrid = petPage->petLevelup.heroEquipInventory.Get();
    ASSERT_TRUE(TapOn(petGrid->lstItemSlot[0]));
    // The first tap made p1 the target, and this one adds p2 as its material.
    ASSERT_TRUE(TapOn(petGrid->lstItemSlot[1]));
    Preview(4);
    ASSERT_EQ(petTab->txtLevelupPlus->text(), "+4");
    EXPECT_EQ(petTab->MaterialIds(), (std::vector<std::string> { "p2" }));
    petPage->gameObject().SetActive(false); // the lobby shows the inventory page now

    Pick("sword");
    Pick("ring");
    Preview(12);
    EXPECT_EQ(tab->txtLevelupPlus->text(), "+12");
    // The pet tab has had its answer already, so the 12 meant for the inventory tab must not
    // overwrite its 4.
    EXPECT_EQ(petTab->txtLevelupPlus->text(), "+4") << "the pet tab asked nothing more";
    ASSERT_TRUE(TapOn(tab->btnLevelup));
    Answer("/item/levelup", Parse(R"({"result":false})"));
    EXPECT_FALSE(tab->mTargetItem->GetItemInfo());
    // Clearing on a refusal belongs to the tab that asked. The pet tab keeps its target and its
    // material although its page is hidden.
    EXPECT_EQ(petTab->mTargetItem->GetItemInfo()["_id"].AsString(), "p1") << "nor does it clear its selection";
    EXPECT_EQ(petTab->mMaterialCnt, 1);
}

} // namespace
} // namespace velmora
