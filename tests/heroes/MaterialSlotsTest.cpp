/*
 * Picks items in the grid and taps filled slots of the level-up and combine tabs, then checks
 * slots, grid amounts, marks, dialogs and requests. A picked stone moves one unit from the grid's
 * record into a slot and a tap on the slot moves it back, while the store's record stays as it
 * was. Sent and TakeInfoDialogs hand over what has gathered since their last call, so a test calls
 * them early to drop leftovers and later sees just its own effects. The last suite covers the
 * question asked before a high-grade material is used for a level-up.
 */
#include "UpgradeTabFixture.h"

#include "foundation/ModalYesNo.h"
#include "heroes/wgEquipCombine.h"
#include "heroes/wgEquipmentLevelup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora {
namespace {

using platform::Json;

// The material rules of both tabs. The level-up tab needs its target first (the sword); the
// combine tab takes materials at once.
class MaterialSlotsTest : public testing::UpgradeTabFixture {
protected:
    // Picks the sword as the target, then empties the sound log, so that a later TakeButtonSounds
    // does not count the taps made while setting up.
    wgEquipmentLevelup* OpenLevelup()
    {
        OpenTab(1);
        wgEquipmentLevelup* tab = page->equipmentLevelup.equipmentLevelup.Get();
        Pick("sword");
        TakeButtonSounds();
        return tab;
    }
    // No target is picked, and the sound log is left as it is: a test that counts sounds here has
    // to call TakeButtonSounds itself before the tap it measures.
    wgEquipCombine* OpenCombine()
    {
        OpenTab(3);
        return page->equipmentCombine.equipCombine.Get();
    }
    // The grid's record and the store's are read separately because they part on purpose: with
    // three stones in slots the grid says 0 and the store still says 3.
    int GridAmount(const std::string& id) const { return GridRecord(id)["amount"].AsInt(); }
    int StoreAmount(const std::string& id) const { return store->GetInventoryItem(id)["amount"].AsInt(); }
};

// Follows the three units of one stone record: three picks take the grid from 3 to 0, a tap on the
// middle slot brings it to 1, and a tap on the target returns the other two, back to 3.
TEST_F(MaterialSlotsTest, AStoneFillsASlotPerUnitAndGivesEachBack)
{
    wgEquipmentLevelup* tab = OpenLevelup();
    Sent("/item/levelup_calc");
    for (int i = 0; i < 3; ++i)
        Pick("stone");
    EXPECT_EQ(tab->mMaterialCnt, 3);
    EXPECT_EQ(tab->MaterialIds(), (std::vector<std::string> { "stone", "stone", "stone" }));
    EXPECT_EQ(GridAmount("stone"), 0);
    EXPECT_EQ(GridCell("stone")->txtAmount->text(), "0");
    EXPECT_TRUE(Marked("stone"));
    EXPECT_EQ(StoreAmount("stone"), 3) << "the store's record is never lowered";
    for (int slot = 0; slot < 3; ++slot)
        EXPECT_EQ(tab->mMaterialItem[static_cast<size_t>(slot)]->GetItemInfo()["amount"].AsInt(), 1) << "a slot holds one unit";

    // The first preview already went out and the selection changed twice meanwhile: it is held.
    ASSERT_EQ(Sent("/item/levelup_calc").size(), 1u);

    ASSERT_TRUE(TapOn(tab->mMaterialItem[1]));
    EXPECT_EQ(tab->mMaterialCnt, 2);
    EXPECT_EQ(GridAmount("stone"), 1);
    EXPECT_TRUE(Marked("stone")) << "two slots still hold the stone";

    ASSERT_TRUE(TapOn(tab->mTargetItem));
    EXPECT_EQ(tab->mMaterialCnt, 0);
    EXPECT_EQ(GridAmount("stone"), 3) << "clearing the target gives every unit back";
    EXPECT_FALSE(Marked("stone"));
    EXPECT_FALSE(Marked("sword"));
    EXPECT_EQ(StoreAmount("stone"), 3);
}

TEST_F(MaterialSlotsTest, RefusalsLeaveTheSelectionAsItWas)
{
    wgEquipmentLevelup* tab = OpenLevelup();
    // The task names the boots as the item being enchanted, which makes them unavailable. It has
    // to be published before they are picked, or the refusal expected below would not come.
    Answer("/item/enchant/status", Parse(R"({"result":true,"task":{"_id":"t","params":{"itemId":"boots"}}})"));
    for (int i = 0; i < 3; ++i)
        Pick("stone");
    ASSERT_TRUE(TakeInfoDialogs().empty());

    Pick("stone");
    EXPECT_EQ(TakeInfoDialogs(), Refusal("no_stone_material")) << "no unit left, although three fill slots";
    Pick("helm");
    EXPECT_EQ(TakeInfoDialogs(), Refusal("item_noMaterial"));
    Pick("boots");
    EXPECT_EQ(TakeInfoDialogs(), Refusal("enchant_ing"));
    EXPECT_EQ(tab->mMaterialCnt, 3);
    EXPECT_EQ(tab->MaterialIds(), (std::vector<std::string> { "stone", "stone", "stone" }));
    EXPECT_FALSE(Marked("helm"));

    // An answer without a task ends the enchanting, so the same pick that was refused now fills
    // the fourth slot.
    Answer("/item/enchant/status", Parse(R"({"result":true})"));
    Pick("boots");
    EXPECT_EQ(tab->mMaterialCnt, 4) << "the task is over: the boots are free";
}

// The three stone units, the ring and the axe use up all five slots, so the boots find none.
// Unlike the refusals above, this one opens no dialog.
TEST_F(MaterialSlotsTest, ASixthMaterialIsIgnoredSilently)
{
    wgEquipCombine* tab = OpenCombine();
    for (const char* id : { "stone", "stone", "stone", "ring", "axe", "boots" })
        Pick(id);
    EXPECT_EQ(tab->mMaterialCnt, 5);
    EXPECT_EQ(tab->MaterialIds(), (std::vector<std::string> { "stone", "stone", "stone", "ring", "axe" }));
    EXPECT_FALSE(Marked("boots"));
    EXPECT_TRUE(TakeInfoDialogs().empty());
}

// Removing a material does not move the others up. The ring leaves slot 0 and the axe stays in
// slot 1, so the ring picked once more lands in slot 0 and is listed before the axe.
TEST_F(MaterialSlotsTest, ANonStonePickedAgainIsTakenOut)
{
    wgEquipCombine* tab = OpenCombine();
    Pick("ring");
    Pick("axe");
    Pick("ring");
    EXPECT_EQ(tab->MaterialIds(), (std::vector<std::string> { "axe" }));
    EXPECT_FALSE(Marked("ring"));
    EXPECT_TRUE(Marked("axe"));
    Pick("ring");
    EXPECT_EQ(tab->MaterialIds(), (std::vector<std::string> { "ring", "axe" })) << "the first empty slot is taken";
}

// The two tabs' own ways: sound on a material tap, and from how many materials they ask.
TEST_F(MaterialSlotsTest, TheLevelupTabSoundsAndAsksFromOneTheCombineTabFromTwoInSilence)
{
    wgEquipmentLevelup* levelup = OpenLevelup();
    Sent("/item/levelup_calc");
    Pick("ring");
    const std::vector<Json> asked = Sent("/item/levelup_calc");
    ASSERT_EQ(asked.size(), 1u) << "a preview from the first material";
    EXPECT_EQ(asked[0]["itemId"].AsString(), "sword");
    EXPECT_EQ(Ids(asked[0]["materials"]), (std::vector<std::string> { "ring" }));
    TakeButtonSounds();
    ASSERT_TRUE(TapOn(levelup->mMaterialItem[0]));
    EXPECT_EQ(TakeButtonSounds(), 1);
    EXPECT_EQ(levelup->mMaterialCnt, 0);
    EXPECT_EQ(levelup->txtLevelupPlus->text(), "+0");
    EXPECT_TRUE(Sent("/item/levelup_calc").empty()) << "no preview without a material";

    wgEquipCombine* combine = OpenCombine();
    Sent("/item/combine/info");
    Pick("ring");
    EXPECT_TRUE(Sent("/item/combine/info").empty()) << "one material asks nothing";
    EXPECT_TRUE(combine->objPanelSelect->activeInHierarchy());
    Pick("axe");
    const std::vector<Json> chances = Sent("/item/combine/info");
    ASSERT_EQ(chances.size(), 1u);
    EXPECT_EQ(Ids(chances[0]["itemIds"]), (std::vector<std::string> { "ring", "axe" }));
    // Publishes the chances for the two materials; the check after it expects the combine panel in
    // place of the selection panel.
    Answer("/item/combine/info", Parse(R"({"result":true,"combineInfo":{"1":0,"2":0.5,"3":0.5,"4":0,"5":0}})"));
    EXPECT_TRUE(combine->objPanelCombine->activeInHierarchy());
    TakeButtonSounds();
    ASSERT_TRUE(TapOn(combine->mMaterialItem[1]));
    EXPECT_EQ(TakeButtonSounds(), 0);
    EXPECT_TRUE(combine->objPanelSelect->activeInHierarchy()) << "one material left";
    EXPECT_FALSE(combine->objPanelCombine->activeInHierarchy());
    EXPECT_TRUE(Sent("/item/combine/info").empty());
}

// A material above grade 3 is asked about; grades up to 3 go at once.
struct ConfirmCase {
    const char* name;
    const char* material;
    // When true, the level-up request must stay unsent while the question is open.
    bool asked;
};

class MaterialConfirmTest : public MaterialSlotsTest, public ::testing::WithParamInterface<ConfirmCase> { };

// A case with a question ends in the branch below, after answering No; a case without one must
// have sent its single request right after the tap.
TEST_P(MaterialConfirmTest, OnlyEpicAndLegendaryMaterialsAreAskedAbout)
{
    const ConfirmCase& c = GetParam();
    OpenLevelup();
    Pick(c.material);
    ASSERT_TRUE(TapOn(page->equipmentLevelup.equipmentLevelup->btnLevelup));
    auto* question = platform::FindObjectOfType<ModalYesNo>();
    EXPECT_EQ(question != nullptr, c.asked);
    if (question) {
        EXPECT_EQ(question->txtInfo->text(), platform::Localization::Get("checkMaterial"));
        EXPECT_EQ(question->txtYes->text(), platform::Localization::Get("ok"));
        EXPECT_TRUE(Sent("/item/levelup").empty());
        ASSERT_TRUE(TapOn(question->btnNo));
        // Runs a frame before looking again, so that a request sent late, while the question
        // closes, would be noticed too.
        Frames(1);
        EXPECT_TRUE(Sent("/item/levelup").empty()) << "cancel sends nothing";
        EXPECT_EQ(page->equipmentLevelup.equipmentLevelup->mMaterialCnt, 1) << "and keeps the selection";
        return;
    }
    const std::vector<Json> sent = Sent("/item/levelup");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Ids(sent[0]["materials"]), (std::vector<std::string> { c.material }));
}

// The boots and the axe sit on either side of the limit: grade 3 goes through at once, the next
// grade up is asked about.
INSTANTIATE_TEST_SUITE_P(Grades, MaterialConfirmTest,
    ::testing::Values(ConfirmCase { "Magic", "ring", false }, ConfirmCase { "Rare", "boots", false }, ConfirmCase { "Epic", "axe", true }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace velmora
