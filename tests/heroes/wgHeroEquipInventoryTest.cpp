/*
 * Checks the inventory grid on its own, placed from a template, for gear and for pets.
 * SetInventory gives the grid a private copy of the records and lays out one cell per record plus
 * empty cells up to the capacity; sorting, marking and clicks then work on that copy. Answers fed
 * in by request path reach the grid through its subscriptions and make it draw again from the
 * store. The sort choice and the guard on the expansion request are shared between grids. The last
 * tests follow the cells to and from their pool.
 */
#include "ItemsFixture.h"

#include "foundation/ItemCellPool.h"
#include "foundation/ModalYesNo.h"
#include "heroes/ModalCompareItem.h"
#include "heroes/ModalEquipItem.h"
#include "heroes/wgEquipmentInInventory.h"
#include "heroes/wgHeroEquipInventory.h"
#include "platform/Dropdown.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/ObjectPool.h"
#include "platform/Ui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora {
namespace {

using platform::GameObject;
using platform::Json;
using State = wgHeroEquipInventory::INVEN_STATE;

// The grid template's layout: cells of 150 with 14 between and 10 above the first row.
constexpr float kCell = 150;
constexpr float kSpacing = 14;
constexpr float kTop = 10;
// Gaps lie between rows, so there is one fewer than rows. Five rows give 750 + 10 + 56 = 816 and
// six give 900 + 10 + 70 = 980.
float Rows(int rows) { return kCell * static_cast<float>(rows) + kTop + kSpacing * static_cast<float>(rows - 1); }

class GridTest : public testing::ItemsFixture {
protected:
    // A grid placed as the pages place it, for items or pets.
    wgHeroEquipInventory* MakeGrid(State state)
    {
        // The word is spliced into the template's values, so the grid has its state from the
        // moment it is created and not through a later call.
        const std::string kind = state == State::pet ? "pet" : "item";
        platform::Template holder("Prefabs/GridHolder", Parse(R"({"kind":"template","root":{"name":"Holder","rect":{"stretch":true},
            "children":[{"template":"wgHeroEquipInventory","name":"grid","rect":{"size":[-40,-400]},
            "values":{"wgHeroEquipInventory":{"mInvenState":")" + kind + R"("}}}]}})"));
        GameObject* copy = holder.Instantiate(&screen->transform());
        // EXPECT is used because ASSERT returns without a value and cannot stand in a function
        // that returns a pointer. The helper carries on with null, and the caller checks the
        // result where it matters.
        EXPECT_NE(copy, nullptr);
        auto* grid = copy ? copy->GetComponentInChildren<wgHeroEquipInventory>() : nullptr;
        EXPECT_NE(grid, nullptr);
        Frames(1);
        return grid;
    }
    // `count` gear records "g0", "g1", ...
    static Json Gear(int count)
    {
        Json list = Json::Array();
        for (int i = 0; i < count; ++i) {
            Json record = Json::Object();
            record.Set("_id", "g" + std::to_string(i));
            record.Set("code", 500004);
            record.Set("group", 111);
            // Grades run through 1 to 5 and start again, while the level is the index itself:
            // record 7 has grade 3 and level 7.
            record.Set("grade", 1 + i % 5);
            record.Set("level", i);
            record.Set("enchant", 0);
            record.Set("equipState", 0);
            list.Add(record);
        }
        return list;
    }
    static Json Pets(int count)
    {
        Json list = Json::Array();
        for (int i = 0; i < count; ++i)
            list.Add(Parse(R"({"_id":"p)" + std::to_string(i) + R"(","code":600001,"group":410,"grade":2})"));
        return list;
    }
    static int EmptyCells(const wgHeroEquipInventory& grid)
    {
        int empty = 0;
        // An empty cell is still a cell in the list. What marks it as empty is that it holds no
        // record.
        for (const auto& cell : grid.lstItemSlot)
            empty += cell->GetItemInfo() ? 0 : 1;
        return empty;
    }
    static float Height(const platform::Ref<GameObject>& object) { return object->transform().sizeDelta().y; }
    // Ids come in cell order, and an empty cell adds an empty string, so the result is as long as
    // the list of cells.
    static std::vector<std::string> ShownIds(const wgHeroEquipInventory& grid)
    {
        std::vector<std::string> ids;
        for (const auto& cell : grid.lstItemSlot)
            ids.push_back(cell->GetItemInfo()["_id"].AsString());
        return ids;
    }
};

// ---- Capacity and layout ----

struct LayoutCase {
    const char* name;
    // One unit is a row of six cells: 5 units hold 30 records and 6 units hold 36.
    int units;
    int items;
    // The larger of capacity and record count, since records beyond the capacity are still shown.
    int cells;
    const char* count;
    int rows;       // rows of cells the content is tall enough for (with the extra row)
    int lockedRows; // rows the overlay covers
};

// googletest finds this overload by argument lookup and prints the case's name in its messages
// instead of the bytes of the struct.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

// In the spill-over case 35 records need six rows where 30 are allowed. The sixth row fits in the
// extra row the content has anyway, so its height stays that of six rows while the overlay covers
// one.
const LayoutCase kLayouts[] = {
    { "TwentyItemsInFiveRows", 5, 20, 30, "20/30", 6, 0 },
    { "ThirtyItemsFillThem", 5, 30, 30, "30/30", 6, 0 },
    { "ThirtyFiveItemsSpillOver", 5, 35, 35, "35/30", 6, 1 },
    { "SixUnits", 6, 20, 36, "20/36", 7, 0 },
};

class GridLayout : public GridTest, public ::testing::WithParamInterface<LayoutCase> { };

TEST_P(GridLayout, CellsCountTextAndOverlayFollowTheCapacity)
{
    const LayoutCase& c = GetParam();
    // Has to be set before SetInventory, which works out the number of cells from it.
    store->UserInfo.Set("numInventory", c.units);
    wgHeroEquipInventory* grid = MakeGrid(State::item);
    ASSERT_NE(grid, nullptr);
    grid->SetInventory(Gear(c.items));
    EXPECT_EQ(grid->mInventoryCnt, c.cells);
    EXPECT_EQ(static_cast<int>(grid->lstItemSlot.size()), c.cells);
    EXPECT_EQ(grid->traContent->transform().childCount(), static_cast<size_t>(c.cells));
    // With more records than capacity the difference is negative, and no cell is empty.
    EXPECT_EQ(EmptyCells(*grid), c.cells - c.items > 0 ? c.cells - c.items : 0);
    EXPECT_EQ(grid->txtInven->text(), c.count);
    EXPECT_FLOAT_EQ(Height(grid->traContent), Rows(c.rows));
    EXPECT_FLOAT_EQ(grid->mPaddingLockInven, Rows(c.units));
    // A locked row counts as a cell and the gap above it, 164 in all. With 5 units the overlay
    // starts at 816 and ends at 980, exactly the content's height.
    EXPECT_FLOAT_EQ(Height(grid->traLockInven), (kCell + kSpacing) * static_cast<float>(c.lockedRows));
    // Positions grow upwards, so the overlay is moved down by subtracting the height of the
    // unlocked rows from the content's position.
    EXPECT_FLOAT_EQ(grid->traLockInven->transform().localPosition().y,
        grid->traContent->transform().localPosition().y - grid->mPaddingLockInven);
}

INSTANTIATE_TEST_SUITE_P(wgHeroEquipInventory, GridLayout, ::testing::ValuesIn(kLayouts),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

TEST_F(GridTest, ASuccessfulExtensionRedrawsWithTheNewCapacity)
{
    wgHeroEquipInventory* grid = MakeGrid(State::item);
    grid->SetInventory(Gear(20));
    // The refusal carries the new number too, so this shows that the result flag decides and not
    // the presence of the field.
    Answer("/inventory/extend", Parse(R"({"result":false,"numInventory":6})"));
    EXPECT_EQ(grid->txtInven->text(), "20/30");
    Answer("/inventory/extend", Parse(R"({"result":true,"numInventory":6})"));
    // No SetInventory call comes between, so the grid redraws by itself from the copy it already
    // has.
    EXPECT_EQ(grid->txtInven->text(), "20/36");
    EXPECT_EQ(grid->lstItemSlot.size(), 36u);
}

TEST_F(GridTest, PetGridHoldsThirtyAndNoCapacity)
{
    wgHeroEquipInventory* grid = MakeGrid(State::pet);
    ASSERT_NE(grid, nullptr);
    // The text the template came with is kept for comparison, because a pet grid must leave the
    // counter alone.
    const std::string countText = grid->txtInven->text();
    grid->SetInventory(Pets(12));
    EXPECT_EQ(grid->lstItemSlot.size(), 30u);
    EXPECT_EQ(EmptyCells(*grid), 18);
    EXPECT_FALSE(Shown(grid->traLockInven));
    EXPECT_EQ(grid->txtInven->text(), countText);
    // Thirty is a minimum for pets and not a limit: the 31st gets a cell of its own and starts a
    // sixth row.
    grid->SetInventory(Pets(31));
    EXPECT_EQ(grid->lstItemSlot.size(), 31u);
    // The content is measured after a frame, since its height follows from the layout of its
    // cells.
    Frames(1);
    EXPECT_GE(Height(grid->traContent), Rows(6)) << "the content sizes itself to its cells";
}

// A grid may be asked to refresh before it has been given records, and it must not fill itself
// with empty cells then.
TEST_F(GridTest, RefreshBeforeAnyInventoryDoesNothing)
{
    wgHeroEquipInventory* grid = MakeGrid(State::item);
    grid->Refresh();
    EXPECT_TRUE(grid->lstItemSlot.empty());
    EXPECT_EQ(grid->traContent->transform().childCount(), 0u);
}

// ---- The copy ----

TEST_F(GridTest, TheCopyIsTheGridsOwn)
{
    Json items = Gear(3);
    wgHeroEquipInventory* grid = MakeGrid(State::item);
    grid->SetInventory(items);
    EXPECT_FALSE(grid->mInventory.SameNode(items));
    // Changes the source after the grid has drawn. A shared node would show level 99 in the cell
    // at once.
    items[0].Set("level", 99);
    EXPECT_EQ(grid->lstItemSlot[0]->GetItemInfo()["level"].AsInt(), 0);
    // The opposite direction: an edit in the grid must not reach the source, which still has level
    // 1 for the second record.
    grid->mInventory[1].Set("level", 42);
    EXPECT_EQ(items[1]["level"].AsInt(), 1);
    EXPECT_TRUE(grid->lstItemSlot[1]->GetItemInfo().SameNode(grid->mInventory[1])) << "cell i shows element i of the copy";
}

TEST_F(GridTest, APickedStoneShowsOneLessUntilTheNextCopy)
{
    store->InventoryInfo = Parse(R"([{"_id":"s","code":303002,"group":501,"amount":3}])");
    wgHeroEquipInventory* grid = MakeGrid(State::item);
    grid->SetInventory(store->InventoryInfo);
    // The lookup compares ids alone, so a record with nothing but an id is enough to find a cell.
    wgEquipmentInInventory* cell = grid->GetItemObj(Parse(R"({"_id":"s"})"));
    ASSERT_NE(cell, nullptr);
    Json shown = cell->GetItemInfo();
    shown.Set("amount", 2);
    grid->UpdateItem(shown);
    EXPECT_EQ(cell->txtAmount->text(), "2");
    // The lower amount lives in the grid's copy only. That is why copying the store again brings
    // the 3 back without any undo step.
    EXPECT_EQ(store->InventoryInfo[0]["amount"].AsInt(), 3);
    grid->SetInventory(store->InventoryInfo);
    EXPECT_EQ(grid->GetItemObj(shown)->txtAmount->text(), "3");
    EXPECT_EQ(grid->GetItemObj(Parse(R"({"_id":"nobody"})")), nullptr);
}

// ---- Sorting ----

TEST_F(GridTest, SortingMovesTheCellsAndLookupsFollow)
{
    // Two records are equipped and two are not, and their enchant values run against that split,
    // so an order by enchant alone would give a different result.
    store->InventoryInfo = Parse(R"([
        {"_id":"boots","code":500019,"group":241,"enchant":9,"equipState":0},
        {"_id":"helm","code":500012,"group":211,"enchant":1,"equipState":1},
        {"_id":"ring","code":500005,"group":330,"enchant":5,"equipState":0},
        {"_id":"sword","code":500004,"group":111,"enchant":0,"equipState":1}])");
    wgHeroEquipInventory* grid = MakeGrid(State::item);
    grid->SetInventory(store->InventoryInfo);
    const auto before = grid->lstItemSlot;
    TakeButtonSounds();
    grid->OnDropdown(static_cast<int>(Common::ITEM_SORTING::enchant));
    // Equipped records come first, and the sword at 0 stands before the helm at 1, so falling
    // enchant does not decide between them. It does decide among the rest, with boots at 9 before
    // the ring at 5. Empty cells go last.
    const std::vector<std::string> expected = { "sword", "helm", "boots", "ring", "" };
    const std::vector<std::string> shown = ShownIds(*grid);
    EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.begin() + 5), expected);
    EXPECT_EQ(store->mItemSorting, Common::ITEM_SORTING::enchant);
    // The layout places children by their index, so a sorted list over unsorted children would
    // look unchanged on the screen and a tap would hit another record than expected.
    for (size_t i = 0; i < grid->lstItemSlot.size(); ++i)
        EXPECT_EQ(grid->traContent->transform().GetChild(i), &grid->lstItemSlot[i]->transform()) << "child order is cell order";
    EXPECT_EQ(grid->mInventory[3]["_id"].AsString(), "ring") << "the copy follows the cells";
    EXPECT_TRUE(QueuedPaths().empty()) << "nothing is sent";

    const Json ring = Parse(R"({"_id":"ring"})");
    // The ring has moved from index 2 to index 3, so a lookup by its old position would mark the
    // wrong cell.
    grid->SetCheck(ring, true);
    EXPECT_TRUE(Shown(grid->lstItemSlot[3]->goCheck));
    EXPECT_EQ(grid->GetItemObj(ring), grid->lstItemSlot[3].Get());
    // Counting the marks over all cells rules out a second one left at the ring's former place.
    int checked = 0;
    for (const auto& cell : grid->lstItemSlot)
        checked += Shown(cell->goCheck) ? 1 : 0;
    EXPECT_EQ(checked, 1);
}

TEST_F(GridTest, OnShowTheDropdownTakesTheStoresChoiceSoAStalePickCounts)
{
    wgHeroEquipInventory* first = MakeGrid(State::item);
    wgHeroEquipInventory* second = MakeGrid(State::item);
    first->SetInventory(Gear(4));
    // Setting the value acts like a pick by the player: the listener runs and writes the choice to
    // the store shared by both grids.
    second->mItemSorting->SetValue(static_cast<int>(Common::ITEM_SORTING::level));
    ASSERT_EQ(store->mItemSorting, Common::ITEM_SORTING::level);

    first->gameObject().SetActive(false);
    // Showing the grid again brings its dropdown in line with the store, but without raising a
    // change, which would start a sort.
    first->gameObject().SetActive(true);
    EXPECT_EQ(first->mItemSorting->value(), static_cast<int>(Common::ITEM_SORTING::level));
    EXPECT_EQ(store->mItemSorting, Common::ITEM_SORTING::level) << "showing it does not sort";
    // A dropdown reports a pick only when the value differs. Had this one kept its old value while
    // hidden, choosing that value again would go unnoticed.
    first->mItemSorting->SetValue(static_cast<int>(Common::ITEM_SORTING::grade));
    EXPECT_EQ(store->mItemSorting, Common::ITEM_SORTING::grade) << "the pick of the value shown before is a change";
}

// ---- Clicks ----

TEST_F(GridTest, EquipModeOpensTheCompareChoiceAndSelectModeHandsOverThePick)
{
    // The worn item has the same group as the generated gear, which gives the tapped item
    // something to be compared with.
    store->UserInfo["hero"].Set("equippedGears", Parse(R"([{"slot":0,"item":{"_id":"worn","code":500026,"group":111}}])"));
    wgHeroEquipInventory* grid = MakeGrid(State::item);
    grid->SetSlotCallbackEquip();
    grid->SetInventory(Gear(2));
    ASSERT_TRUE(platform::ui::Tap(&grid->lstItemSlot[0]->gameObject()));
    Frames(1);
    EXPECT_EQ(OpenDialogs("ModalCompareItem"), 1);
    popup->CloseModal(platform::FindObjectOfType<ModalCompareItem>() ? &platform::FindObjectOfType<ModalCompareItem>()->gameObject() : nullptr);
    Frames(1);
    // Two records fill cells 0 and 1, so cell 5 is empty.
    ASSERT_TRUE(platform::ui::Tap(&grid->lstItemSlot[5]->gameObject()));
    Frames(1);
    EXPECT_EQ(popup->ModalCount(), 0) << "an empty cell opens nothing";

    std::vector<std::string> picks;
    grid->SetCallback([&](const Json& item) { picks.push_back(item["_id"].AsString()); });
    grid->SetSlotCallbackSelectItem();
    // The mode and the callback are set before this redraw, so the taps that follow meet cells
    // drawn in select mode.
    grid->Refresh();
    platform::ui::Tap(&grid->lstItemSlot[1]->gameObject());
    // Cell 4 is empty and must not reach the callback, which would otherwise record a pick with an
    // empty id.
    platform::ui::Tap(&grid->lstItemSlot[4]->gameObject());
    EXPECT_EQ(picks, (std::vector<std::string> { "g1" }));
}

// ---- Expansion ----

TEST_F(GridTest, ExpansionIsPaidWithCrystalsAndSentOnceAtATime)
{
    // Exactly the price, which is the least that lets the request go out; the next test uses 49
    // and is turned down.
    store->UserInfo.Set("crystal", 50);
    wgHeroEquipInventory* other = MakeGrid(State::item);
    wgHeroEquipInventory* grid = MakeGrid(State::item); // on top
    grid->SetInventory(Gear(1));
    EXPECT_EQ(grid->txtCrystal->text(), "50");
    ASSERT_TRUE(platform::ui::Tap(grid->btnExpansion));
    // Another answer hides the loading overlay while the expansion still waits.
    CloseAnyLoading();
    ASSERT_TRUE(platform::ui::Tap(grid->btnExpansion));
    // Called directly because this grid lies beneath the other one, where a tap would not reach
    // it. The guard must hold across grids and not just within one.
    other->OnClickInvenExpansion();
    EXPECT_EQ(Queued("/inventory/extend").size(), 1u) << "one in the whole game while it waits";
    EXPECT_EQ(OpenDialogs("ModalYesNo"), 0);
}

TEST_F(GridTest, TooFewCrystalsAskToShopAndNoPriceSendsNothing)
{
    store->UserInfo.Set("crystal", 49);
    wgHeroEquipInventory* grid = MakeGrid(State::item);
    grid->OnClickInvenExpansion();
    Frames(1);
    auto* question = platform::FindObjectOfType<ModalYesNo>();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->txtInfo->text(), platform::Localization::Get("notEnoughCrystal"));
    EXPECT_TRUE(Queued("/inventory/extend").empty());

    // Without products there is no price to compare with. The 1000 crystals set next make sure
    // that a shortage cannot be the reason why nothing is sent.
    store->Products = Json::Object();
    store->UserInfo.Set("crystal", 1000);
    // Must exist before the call, since it has to be listening when the message is written.
    platform::LogCapture log;
    grid->OnClickInvenExpansion();
    EXPECT_TRUE(Queued("/inventory/extend").empty());
    EXPECT_TRUE(log.Contains("no price"));
}

// ---- Answers and subscriptions ----

TEST_F(GridTest, ShownGridsSubscribeOnceAndFollowAnswersWhileHidden)
{
    wgHeroEquipInventory* grid = MakeGrid(State::item);
    wgHeroEquipInventory* pets = MakeGrid(State::pet);
    // Counted once both grids are showing, so that anything added by hiding and showing again
    // stands out.
    const size_t listeners = EventManager::ListenerCount("/inventory/extend");
    for (int show = 0; show < 3; ++show) {
        grid->gameObject().SetActive(false);
        grid->gameObject().SetActive(true);
    }
    EXPECT_EQ(EventManager::ListenerCount("/inventory/extend"), listeners) << "one subscription however often it shows";

    // The store separates the pet from the gear, and the two grids below are filled from the two
    // lists.
    store->SetInventory(Parse(R"([{"_id":"a","code":500004,"group":111},{"_id":"b","code":500004,"group":111},
        {"_id":"p","code":600001,"group":410}])"));
    grid->SetInventory(store->InventoryInfo);
    pets->SetInventory(store->PetInventoryInfo);
    grid->gameObject().SetActive(false);
    // One record is deleted and another added in the same answer, so the hidden grid has to show b
    // first and st after it.
    Answer("/item/disenchant", Parse(R"({"result":true,"deleteItemId":"a","updateItem":{"_id":"st","code":303001,"group":501,"amount":1}})"));
    EXPECT_EQ(ShownIds(*grid)[0], "b") << "a hidden grid copies the store again";
    EXPECT_EQ(ShownIds(*grid)[1], "st");
    EXPECT_EQ(ShownIds(*pets)[0], "p") << "a pet grid keeps its copy";
    // A refusal changes nothing in the store, so the first cell has to stay the same.
    Answer("/item/combine", Parse(R"({"result":false})"));
    EXPECT_EQ(ShownIds(*grid)[0], "b");
}

// ---- The pool ----

TEST_F(GridTest, CellsComeFromThePublishedPoolAndOnlyTheDifferenceMoves)
{
    GameObject* owner = GameObject::Create("LobbyPool", &screen->transform());
    // The holder is inactive, so neither the prototype nor the idle cells kept under it appear on
    // the screen.
    owner->SetActive(false);
    GameObject* prototype = PrefabLoader::GetPrefab("wgEquipmentInInventory")->Instantiate(&owner->transform());
    platform::ObjectPool pool(&owner->transform());
    pool.SetFactory(prototype);
    ASSERT_TRUE(pool.Preload(prototype, 40));
    // Published before the grid draws, because the grid looks for a pool when it first needs
    // cells.
    ItemCellPool::Publish(&pool, prototype, owner);

    wgHeroEquipInventory* grid = MakeGrid(State::item);
    grid->SetInventory(Gear(20));
    // Twenty records still take the 30 cells of the capacity, which leaves 10 of the 40. With 34
    // records the grid takes 4 more and 6 remain; with 3 it returns to 30 cells and 10 are idle
    // again.
    EXPECT_EQ(pool.IdleCount(prototype), 10u);
    const platform::Ref<wgEquipmentInInventory> kept = grid->lstItemSlot[0];
    grid->SetInventory(Gear(34));
    EXPECT_EQ(pool.IdleCount(prototype), 6u);
    EXPECT_EQ(grid->lstItemSlot[0].Get(), kept.Get()) << "cells already there are reused";
    grid->SetInventory(Gear(3));
    EXPECT_EQ(pool.IdleCount(prototype), 10u) << "the surplus goes back";

    platform::Destroy(grid);
    // Destruction takes effect at the end of a frame, so the cells are counted after one has
    // passed.
    Frames(1);
    EXPECT_EQ(pool.IdleCount(prototype), 40u) << "a grid that goes returns its cells";
    // The pool is a local object, so it is withdrawn before it goes out of scope and the published
    // pointer cannot outlive it.
    ItemCellPool::Withdraw(&pool);
}

TEST_F(GridTest, AGridThatNeverDrewMakesNoPoolWhileItGoes)
{
    wgHeroEquipInventory* grid = MakeGrid(State::item);
    // Kept because only the component is destroyed below; its object stays and can still be
    // searched for children.
    GameObject* owner = &grid->gameObject();
    platform::Destroy(grid);
    Frames(1);
    // Returning cells must not create a pool as a side effect when the grid never took any.
    EXPECT_EQ(owner->transform().Find("CellPool"), nullptr);
}

TEST_F(GridTest, AGoneHolderTakesNothingBackAndLogsNothing)
{
    wgHeroEquipInventory* grid = MakeGrid(State::item);
    grid->SetInventory(Gear(3));
    platform::LogCapture log;
    // Cells, grid and holder go together here, so the grid's cleanup may find its holder already
    // gone and must then skip the return.
    platform::Destroy(canvas); // the scene goes: the cells and the pool's holder with it
    Frames(1);
    EXPECT_FALSE(log.Contains("ObjectPool"));
}

} // namespace
} // namespace velmora
