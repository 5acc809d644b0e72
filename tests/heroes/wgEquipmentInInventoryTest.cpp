/*
 * Tests how item cells draw a record and answer a click, for the grid cell, the slot cell of a
 * hero's gear and the repair slot that wraps a slot cell. A test hands a JSON record to a cell and
 * then reads which parts are shown, with which sprites and texts. The grid cell is covered by a
 * table of records, followed by single tests for the empty record, the check mark, clicks and the
 * timed shine. What a cell draws also depends on the hero's class in the store, which must be set
 * before the record is handed over.
 */
#include "ItemsFixture.h"

#include "heroes/wgEquipRepairSlot.h"
#include "heroes/wgEquipmentInInventory.h"
#include "heroes/wgEquipmentInSlot.h"
#include "platform/Image.h"
#include "platform/SpriteAtlas.h"
#include "platform/SkeletonGraphic.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "platform/Ui.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace velmora {
namespace {

using platform::Json;

class ItemCellTest : public testing::ItemsFixture {
protected:
    void SetUp() override
    {
        ItemsFixture::SetUp();
        cell = Make<wgEquipmentInInventory>("wgEquipmentInInventory");
        ASSERT_NE(cell, nullptr);
        Frames(1);
    }
    // The text of a mark, or nothing while the mark is hidden.
    static std::optional<std::string> Mark(const platform::Ref<platform::GameObject>& mark, const platform::Ref<platform::Text>& text)
    {
        // Hidden and empty are kept apart. An amount of zero that is shown gives "0", while a
        // hidden mark gives no value, whatever text it still holds.
        if (!Shown(mark))
            return std::nullopt;
        return text->text();
    }
    static std::string SpriteOf(const platform::Ref<platform::Image>& image)
    {
        const platform::Sprite* sprite = image->sprite();
        // An image without a sprite gives an empty name, so a comparison fails plainly instead of
        // crashing.
        return sprite ? sprite->name : std::string();
    }

    wgEquipmentInInventory* cell = nullptr;
};

// One row of the drawing table: the record as JSON, the hero's class, the enchantUp flag passed to
// SetItem, and what must then be seen. An empty optional means that the mark is hidden.
struct CellCase {
    const char* name;
    const char* record;
    int heroClass;
    bool enchantUp;
    bool shines;
    bool forbidden;
    std::optional<std::string> enchant;
    std::optional<std::string> amount;
    std::optional<std::string> level;
    const char* frame;
};

// The test framework finds this function by its name and prints a failed case with it. Without it
// the parameter would be printed as raw bytes.
void PrintTo(const CellCase& c, std::ostream* os) { *os << c.name; }

// The rows come in pairs around a limit. For grade 3 gear, id 1857 shines and 1858 does not; grade
// 2 does not shine even with id 1, nor does a pet of grade 5. An id that is no number gives no
// shine. With enchantUp the mark shows one level more, so 0 reads "+1" and 7 reads "+8"; without
// it a level of 0 has no mark. A chest shows its amount with grouped digits and hides its level.
const CellCase kCells[] = {
    { "OldRareGearShines", R"({"code":500004,"grade":3,"id":"1857","group":111,"level":4})", 100, false, true, false, {}, {}, "4",
        "item_frame_rare" },
    { "TheNextIdDoesNot", R"({"code":500004,"grade":3,"id":"1858","group":111})", 100, false, false, false, {}, {}, {},
        "item_frame_rare" },
    { "MagicGradeNever", R"({"code":500004,"grade":2,"id":"1","group":111})", 100, false, false, false, {}, {}, {},
        "item_frame_magic" },
    { "PetsNever", R"({"code":600001,"grade":5,"id":"1","group":410})", 100, false, false, false, {}, {}, {}, "item_frame_legend" },
    { "AWordIsNoNumber", R"({"code":500004,"grade":4,"id":"abc","group":111})", 100, false, false, false, {}, {}, {},
        "item_frame_epic" },
    { "StoneIsNeverForbidden", R"({"code":303001,"group":501,"amount":4})", 200, false, false, false, {}, "4", {}, "item_frame_normal" },
    { "FighterHelmForAMage", R"({"code":500012,"grade":1,"group":211})", 200, false, false, true, {}, {}, {}, "item_frame_normal" },
    { "EarringForAnyClass", R"({"code":500022,"grade":1,"group":310})", 200, false, false, false, {}, {}, {}, "item_frame_normal" },
    { "EnchantUpFromZero", R"({"code":500004,"grade":1,"enchant":0})", 100, true, false, false, "+1", {}, {}, "item_frame_normal" },
    { "EnchantUpFromSeven", R"({"code":500004,"grade":1,"enchant":7})", 100, true, false, false, "+8", {}, {}, "item_frame_normal" },
    { "NoEnchantNoMark", R"({"code":500004,"grade":1,"enchant":0})", 100, false, false, false, {}, {}, {}, "item_frame_normal" },
    { "ChestCountGroupedAndNoLevel", R"({"code":301001,"grade":1,"amount":1200,"level":3})", 100, false, false, false, {}, "1,200", {},
        "item_frame_normal" },
    { "CrystalsOfNoneReadZero", R"({"code":309001,"amount":0})", 100, false, false, false, {}, "0", {}, "item_frame_normal" },
    { "NoGradeIsNormal", R"({"code":500004,"level":9})", 100, false, false, false, {}, {}, "9", "item_frame_normal" },
};

class ItemCellCases : public ItemCellTest, public ::testing::WithParamInterface<CellCase> { };

TEST_P(ItemCellCases, DrawsTheRecord)
{
    const CellCase& c = GetParam();
    // Whether an item is forbidden is decided against this class while the record is drawn, so it
    // has to be in the store before SetItem.
    store->UserInfo["hero"].Set("classCode", c.heroClass);
    cell->SetItem(Parse(c.record), c.enchantUp);
    EXPECT_TRUE(Shown(cell->goEquipment));
    EXPECT_FALSE(Shown(cell->goSlot));
    EXPECT_EQ(cell->mShining, c.shines);
    // The flag and the animated object are checked apart, since one could change without the
    // other.
    EXPECT_EQ(cell->skeletonGraphic->gameObject().activeSelf(), c.shines);
    EXPECT_EQ(Shown(cell->goForbid), c.forbidden);
    EXPECT_EQ(Mark(cell->objEnchant, cell->txtEnchant), c.enchant);
    EXPECT_EQ(Mark(cell->objAmount, cell->txtAmount), c.amount);
    EXPECT_EQ(Mark(cell->objLv, cell->txtLv), c.level);
    EXPECT_EQ(SpriteOf(cell->imgFrame), c.frame);
    EXPECT_FALSE(Shown(cell->goCheck));
    EXPECT_FALSE(Shown(cell->goNeedRepair));
}

// The row names become part of the test names. They must be unique and may hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(wgEquipmentInInventory, ItemCellCases, ::testing::ValuesIn(kCells),
    [](const ::testing::TestParamInfo<CellCase>& info) { return std::string(info.param.name); });

TEST_F(ItemCellTest, IconAndBackFollowCodeAndGradeAndTheEquippedMarkItsState)
{
    cell->SetItem(Parse(R"({"code":500007,"grade":4,"equipState":1})"), false);
    EXPECT_EQ(SpriteOf(cell->imgEquipment), "500007");
    EXPECT_EQ(SpriteOf(cell->imgBG), "item_bg_epic");
    EXPECT_TRUE(Shown(cell->goEquipped));
    // The same item is drawn again with only equipState changed, so the mark must be taken away as
    // well as set.
    cell->SetItem(Parse(R"({"code":500007,"grade":4,"equipState":0})"), false);
    EXPECT_FALSE(Shown(cell->goEquipped));
}

TEST_F(ItemCellTest, NoRecordShowsTheEmptySlotAndKeepsTheShineAsItWas)
{
    // The first record shines and has a level and an enchant, so the marks checked below really
    // were there to be hidden.
    cell->SetItem(Parse(R"({"code":500004,"grade":3,"id":"7","level":2,"enchant":3})"), false);
    ASSERT_TRUE(cell->mShining);
    cell->SetItem(Json(), false);
    EXPECT_TRUE(Shown(cell->goSlot));
    for (const auto* mark : { &cell->goEquipment, &cell->objLv, &cell->objEnchant, &cell->objAmount, &cell->goEquipped })
        EXPECT_FALSE(Shown(*mark));
    EXPECT_TRUE(cell->mShining) << "only a drawn record decides the shine";
}

TEST_F(ItemCellTest, CheckMarkChangesNothingElseAndARedrawClearsIt)
{
    cell->SetItem(Parse(R"({"code":500004,"grade":2,"enchant":5})"), false);
    cell->SetCheck(true);
    EXPECT_TRUE(Shown(cell->goCheck));
    EXPECT_EQ(Mark(cell->objEnchant, cell->txtEnchant), "+5");
    // Refresh draws the same record anew. Code that redraws a cell must therefore set the check
    // mark again if the item is still chosen.
    cell->Refresh();
    EXPECT_FALSE(Shown(cell->goCheck));
}

TEST_F(ItemCellTest, ClickPlaysTheSoundAndHandsOverTheRecordEvenWhenEmpty)
{
    std::vector<Json> clicked;
    cell->SetClickCallback([&](const Json& item) { clicked.push_back(item); });
    // Empties the sound count, so that the number read after the tap belongs to that tap alone.
    TakeButtonSounds();
    ASSERT_TRUE(platform::ui::Tap(&cell->gameObject()));
    ASSERT_EQ(clicked.size(), 1u);
    EXPECT_FALSE(clicked[0]) << "an empty cell hands over no record";
    EXPECT_EQ(TakeButtonSounds(), 1);

    const Json record = Parse(R"({"_id":"a","code":500004})");
    cell->SetItem(record, false);
    ASSERT_TRUE(platform::ui::Tap(&cell->gameObject()));
    ASSERT_EQ(clicked.size(), 2u);
    // The callback must receive the very node given to SetItem, not merely an equal record.
    EXPECT_TRUE(clicked[1].SameNode(record));
}

TEST_F(ItemCellTest, ShineStartsAtARandomMomentAndRestartsOncePerPeriod)
{
    // Both times are drawn at random when the cell is made, so that cells side by side do not
    // shine together. Only their ranges can be tested.
    EXPECT_GE(cell->mCheckTime, 0.1f);
    EXPECT_LE(cell->mCheckTime, 3.0f);
    EXPECT_GE(cell->mShiningTime, 5.1f);
    EXPECT_LE(cell->mShiningTime, 6.0f);

    cell->SetItem(Parse(R"({"code":500004,"grade":5,"id":"1"})"), false);
    platform::SkeletonGraphic* shine = cell->skeletonGraphic.Get();
    // The track is cleared because drawing the record may have started the animation already. A
    // name found on it later was then put there by the timer.
    shine->ClearTrack(0);
    const float period = cell->mShiningTime;
    // The clock is set 0.05 seconds before the end of the period. At 1/60 second a frame, two
    // frames add 0.033 and stay below it, while four add 0.067 and pass it.
    cell->mCheckTime = period - 0.05f;
    Frames(2);
    EXPECT_EQ(shine->CurrentAnimation(0), "") << "not before the period is over";
    Frames(2);
    EXPECT_EQ(shine->CurrentAnimation(0), wgEquipmentInInventory::kShineAnimation);
    EXPECT_LT(cell->mCheckTime, 0.05f) << "the clock starts again";

    cell->SetItem(Parse(R"({"code":500004,"grade":1})"), false);
    const float stopped = cell->mCheckTime;
    Frames(10);
    // Exact comparison of floats is right here, because the value must not have been touched at
    // all.
    EXPECT_EQ(cell->mCheckTime, stopped) << "a cell that does not shine keeps no time";
}

// ---- Slot cells ----

TEST_F(ItemCellTest, SlotCellShowsLevelAlwaysAndEnchantAboveZero)
{
    auto* slot = Make<wgEquipmentInSlot>("wgEquipmentInSlot");
    ASSERT_NE(slot, nullptr);
    // Level 0 is written out as "0", while enchant 0 hides its mark. The shine follows grade and
    // id here as in the grid cell.
    slot->SetItem(Parse(R"({"code":500004,"grade":3,"id":"5","level":0,"enchant":0})"));
    EXPECT_TRUE(Shown(slot->goEquipment));
    EXPECT_TRUE(slot->mShining);
    EXPECT_TRUE(Shown(slot->objLv));
    EXPECT_EQ(slot->txtLv->text(), "0");
    EXPECT_FALSE(Shown(slot->objEnchant));
    slot->SetItem(Parse(R"({"code":500004,"grade":1,"level":3,"enchant":2})"));
    EXPECT_EQ(slot->txtEnchant->text(), "+2");
    EXPECT_TRUE(Shown(slot->objEnchant));
    slot->SetItem(Json());
    // An empty slot cell must also take away the level and enchant marks that the record before it
    // had shown.
    for (const auto* part : { &slot->goEquipment, &slot->objLv, &slot->objEnchant, &slot->goNeedRepair })
        EXPECT_FALSE(Shown(*part));
}

TEST_F(ItemCellTest, EmptySlotCellClickIsSilentAndReportsItsSlot)
{
    auto* slot = Make<wgEquipmentInSlot>("wgEquipmentInSlot");
    ASSERT_NE(slot, nullptr);
    Frames(1);
    std::vector<std::pair<Common::GEAR_SLOT, Json>> clicks;
    // The slot is given together with the callback and handed back on each click. An empty cell
    // has no record that could tell which slot was meant.
    slot->SetClickCallback(Common::GEAR_SLOT::GEAR_PART_RING_2, [&](Common::GEAR_SLOT s, const Json& item) { clicks.emplace_back(s, item); });
    slot->SetItem(Json());
    TakeButtonSounds();
    ASSERT_TRUE(platform::ui::Tap(&slot->gameObject()));
    // An empty slot cell makes no sound, unlike an empty grid cell, but the click is still
    // reported, as the two entries below show.
    EXPECT_EQ(TakeButtonSounds(), 0);
    slot->SetItem(Parse(R"({"_id":"r","code":500005})"));
    ASSERT_TRUE(platform::ui::Tap(&slot->gameObject()));
    EXPECT_EQ(TakeButtonSounds(), 1);
    ASSERT_EQ(clicks.size(), 2u);
    EXPECT_EQ(clicks[0].first, Common::GEAR_SLOT::GEAR_PART_RING_2);
    EXPECT_FALSE(clicks[0].second);
    EXPECT_EQ(clicks[1].second["_id"].AsString(), "r");
}

TEST_F(ItemCellTest, RepairSlotHandsTheRecordToItsCellAndShowsTheBar)
{
    auto* repair = Make<wgEquipRepairSlot>("wgEquipRepairSlot");
    ASSERT_NE(repair, nullptr);
    // The bar stays hidden until a record is set, so the empty repair slot shows none.
    EXPECT_FALSE(Shown(repair->mSlider));
    const Json record = Parse(R"({"code":500004,"grade":2,"level":6})");
    repair->SetItem(record);
    // The inner cell holds the same node as the repair slot was given, and its level text proves
    // that it was drawn as well as stored.
    EXPECT_TRUE(repair->mEquipmentInSlot->GetItemInfo().SameNode(record));
    EXPECT_EQ(repair->mEquipmentInSlot->txtLv->text(), "6");
    EXPECT_TRUE(Shown(repair->mSlider));
}

} // namespace
} // namespace velmora
