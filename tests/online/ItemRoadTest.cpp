/*
 * Plays the inventory page's roads against a loopback server: wearing and removing gear,
 * disenchanting, expanding, levelling and combining. Taps on grid cells and dialogs send the
 * requests, the answers change the shared store, and the checks compare the store with what the
 * grid, the doll and the tabs then draw. Items are found by code in the store first, and the grid
 * is then asked for the cell of that entry. A second fixture loads the lobby without a server and
 * checks that leaving its scene takes the item grids and their pooled cells along without
 * complaints in the log.
 */
#include "AccountFixture.h"
#include "LobbyFixture.h"

#include "foundation/ItemCellPool.h"
#include "foundation/ModalYesNo.h"
#include "foundation/net/APIService.h"
#include "heroes/ModalEquipItem.h"
#include "heroes/UIInventory.h"
#include "heroes/wgEquipCombine.h"
#include "heroes/wgEquipmentLevelup.h"
#include "heroes/wgEquipmentInInventory.h"
#include "heroes/wgEquipmentInSlot.h"
#include "heroes/wgHeroEquipInventory.h"
#include "heroes/wgHeroEquips.h"
#include "online/UIMain.h"
#include "platform/ObjectPool.h"
#include "platform/ScrollList.h"
#include "platform/Ui.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace velmora {
namespace {

using platform::GameObject;
using platform::Json;

// A new guest hero of the local game model, its inventory page open: the player's road over
// real HTTP, each step answered by the model and drawn from the store.
class ItemRoadTest : public testing::AccountFixture {
protected:
    void SetUp() override
    {
        AccountFixture::SetUp();
        server = std::make_unique<test::LoopbackServer>();
        JoinAsNewHero(*server, "GUEST_424242");
        store->Products = Parse(R"({"1":100})");
        page = PrefabLoader::GetPrefab("wgInventory")->InstantiateAs<UIInventory>(&screen->transform());
        ASSERT_NE(page, nullptr);
        Frames(1);
        page->OnActivate();
        Settle();
        // This is the equipment tab's grid. The level-up tab has another one, which its test takes
        // separately.
        grid = page->equipmentInfo.heroEquipInventory.Get();
    }
    void TearDown() override
    {
        // The server goes while the base fixture is still standing, not later with the members.
        server.reset();
        AccountFixture::TearDown();
    }
    // Gives the first entry with the code, or an empty Json when there is none. It reads the store
    // on each call, so a call made after Settle sees the answered state.
    Json StoreItem(int64_t code) const
    {
        for (const Json& item : store->InventoryInfo.Items())
            if (item["code"].AsLong() == code)
                return item;
        return {};
    }
    // Taps the grid's cell of the item and the dialog's button that `button` picks.
    void TapInDialog(int64_t code, platform::Ref<GameObject> ModalEquipItem::*button)
    {
        // A failed ASSERT leaves just this helper, not the calling test, which then goes on to its
        // own checks.
        wgEquipmentInInventory* cell = grid->GetItemObj(StoreItem(code));
        ASSERT_NE(cell, nullptr) << code;
        ASSERT_TRUE(platform::ui::Tap(&cell->gameObject()));
        Frames(1);
        auto* dialog = platform::FindObjectOfType<ModalEquipItem>();
        ASSERT_NE(dialog, nullptr) << code;
        // The button comes as a pointer to member because the dialog holding it does not exist
        // until the cell has been tapped.
        ASSERT_TRUE(platform::ui::Tap(dialog->*button));
        Settle();
    }
    // Searches by the entry's slot value and not by its position in the list. An empty slot gives
    // an empty Json, which tests as false.
    Json Worn(int slot) const
    {
        for (const Json& entry : store->UserInfo["hero"]["equippedGears"].Items())
            if (entry["slot"].AsInt() == slot)
                return entry["item"];
        return {};
    }

    std::unique_ptr<test::LoopbackServer> server;
    UIInventory* page = nullptr;
    wgHeroEquipInventory* grid = nullptr;
};

// The shield goes on first so that the great sword has something to displace: slot 1 is filled,
// then must be empty once slot 0 holds the sword.
TEST_F(ItemRoadTest, ATwoHanderTakesTheShieldOffAndTheDollTakesItOff)
{
    ASSERT_EQ(grid->txtInven->text(), "28/30");
    TapInDialog(500010, &ModalEquipItem::objBtnEquip); // the round shield
    ASSERT_EQ(Worn(1)["code"].AsInt(), 500010);
    EXPECT_TRUE(grid->GetItemObj(StoreItem(500010))->goEquipped->activeInHierarchy());

    TapInDialog(500006, &ModalEquipItem::objBtnEquip); // the great sword, two hands
    EXPECT_EQ(Worn(0)["code"].AsInt(), 500006);
    EXPECT_FALSE(Worn(1)) << "the dialog asked for the shield to come off";
    EXPECT_EQ(StoreItem(500010)["equipState"].AsInt(), 0);
    wgHeroEquips& doll = *page->equipmentInfo.heroEquips;
    // The doll is checked apart from the store, since a right record could still be drawn wrongly.
    EXPECT_EQ(doll.equipmentSlots[0]->GetItemInfo()["code"].AsInt(), 500006);
    EXPECT_FALSE(doll.equipmentSlots[1]->GetItemInfo());

    ASSERT_TRUE(platform::ui::Tap(&doll.equipmentSlots[0]->gameObject()));
    Frames(1);
    auto* worn = platform::FindObjectOfType<ModalEquipItem>();
    ASSERT_NE(worn, nullptr);
    ASSERT_TRUE(platform::ui::Tap(worn->objBtnUnequip));
    Settle();
    EXPECT_FALSE(Worn(0));
    EXPECT_FALSE(doll.equipmentSlots[0]->GetItemInfo());
}

TEST_F(ItemRoadTest, DisenchantLeavesAStoneAndExpansionAddsARow)
{
    // The id is taken beforehand, because after the disenchant no entry with this code is left to
    // read it from.
    const std::string helm = StoreItem(500012)["_id"].AsString();
    TapInDialog(500012, &ModalEquipItem::objBtnDisenchant);
    auto* question = platform::FindObjectOfType<ModalYesNo>();
    ASSERT_NE(question, nullptr);
    ASSERT_TRUE(platform::ui::Tap(question->btnYes));
    Settle();
    EXPECT_FALSE(store->GetInventoryItem(helm));
    // The stone joins the stack already held, 3 + 1 = 4, so the helm's entry goes without a new
    // one coming and the count falls from 28 to 27.
    EXPECT_EQ(StoreItem(303002)["amount"].AsInt(), 4);
    EXPECT_EQ(grid->GetItemObj(StoreItem(303002))->txtAmount->text(), "4") << "the grid copied the store again";
    EXPECT_EQ(grid->txtInven->text(), "27/30");
    EXPECT_EQ(popup->ModalCount(), 0);

    // The button waits in the row under the last one: the player scrolls down to it.
    grid->mScrollRect->SetVerticalNormalizedPosition(0);
    ASSERT_TRUE(platform::ui::Tap(grid->btnExpansion));
    Settle();
    // The row adds six places, 30 + 6 = 36, while the 27 items stay as they were.
    EXPECT_EQ(grid->txtInven->text(), "27/36");
    EXPECT_EQ(store->UserInfo["crystal"].AsInt(), 400);
}

TEST_F(ItemRoadTest, StonesLevelTheSwordAfterAPreview)
{
    page->OnClickTab(1);
    Settle();
    wgEquipmentLevelup& tab = *page->equipmentLevelup.equipmentLevelup;
    wgHeroEquipInventory& levelup = *page->equipmentLevelup.heroEquipInventory;
    // Taps a cell in this tab's own grid. The cell is looked up on each call, so the second stone
    // does not depend on the first tap's object still being there.
    const auto tap = [&](int64_t code) {
        wgEquipmentInInventory* cell = levelup.GetItemObj(StoreItem(code));
        ASSERT_NE(cell, nullptr) << code;
        ASSERT_TRUE(platform::ui::Tap(&cell->gameObject())) << code;
        Settle();
    };
    tap(500004); // the rare sword at level 25, 720 of the 750 of level 26
    tap(303002);
    tap(303002);
    // Two stones give 40, so 20 each. One would bring the sword to 740, still short of 750; two
    // bring it to 760, which is why the preview shows level 26.
    EXPECT_EQ(tab.txtLevelupPlus->text(), "+40");
    EXPECT_EQ(tab.txtAfterLv->text(), "Lv.26");
    // The label already leaves out the two chosen stones, 3 - 2 = 1, although the level-up button
    // has not been pressed.
    EXPECT_EQ(levelup.GetItemObj(StoreItem(303002))->txtAmount->text(), "1");

    ASSERT_TRUE(platform::ui::Tap(tab.btnLevelup));
    Settle();
    EXPECT_EQ(StoreItem(500004)["level"].AsInt(), 26);
    EXPECT_EQ(StoreItem(303002)["amount"].AsInt(), 1);
    EXPECT_EQ(levelup.GetItemObj(StoreItem(303002))->txtAmount->text(), "1") << "the grid copied the store again";
    auto* dialog = platform::FindObjectOfType<ModalEquipItem>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->mItemInfoData["level"].AsInt(), 26);
    // The finished level-up also empties the target place, so the tab is ready for another item.
    EXPECT_FALSE(tab.mTargetItem->GetItemInfo());
}

TEST_F(ItemRoadTest, TheAutomaticChoiceCombinesFiveItemsIntoANewOne)
{
    page->OnClickTab(3);
    Settle();
    wgEquipCombine& tab = *page->equipmentCombine.equipCombine;
    // Counted before the combination: five materials go and one item comes, which makes the
    // difference of 4 checked below.
    const size_t items = store->InventoryInfo.Size();
    ASSERT_TRUE(platform::ui::Tap(tab.btnAutomaticSelection));
    Settle();
    EXPECT_EQ(tab.mMaterialCnt, 5);
    ASSERT_TRUE(tab.objPanelCombine->activeInHierarchy());
    EXPECT_EQ(tab.txtGradePercent[0]->text(), "60 %");
    EXPECT_EQ(tab.txtGradePercent[1]->text(), "40 %");

    ASSERT_TRUE(platform::ui::Tap(tab.btnCombine));
    Settle();
    EXPECT_EQ(store->InventoryInfo.Size(), items - 4);
    auto* dialog = platform::FindObjectOfType<ModalEquipItem>();
    ASSERT_NE(dialog, nullptr);
    // Which item comes out is left open, as two grades are possible; the check is that the one
    // shown in the dialog is also held in the store.
    EXPECT_TRUE(store->GetInventoryItem(dialog->mItemInfoData["_id"].AsString())) << "the new item is in the store";
    EXPECT_EQ(tab.mMaterialCnt, 0);
    EXPECT_TRUE(tab.objPanelSelect->activeInHierarchy());
}

// ---- The lobby's scene going with its grids ----

class ItemPagesUnloadTest : public testing::LobbyFixture { };

TEST_F(ItemPagesUnloadTest, TheSceneGoesWithItsGridsAndPooledCellsQuietly)
{
    // The inventory is set before the lobby loads, so the pages find it there when they build
    // their grids.
    DataManager::Instance()->UserInfo.Set("numInventory", 5);
    DataManager::Instance()->SetInventory(
        Json::Parse(R"([{"_id":"a","code":500004,"group":111},{"_id":"p","code":600001,"group":410}])").value);
    UIMain* lobby = LoadLobby();
    ASSERT_NE(lobby, nullptr);
    lobby->OnClickMenu(1);
    Frames(40);
    lobby->OnClickMenu(2);
    Frames(40);
    // The idle count is the preload less the 60 cells that the two opened pages hold between them.
    EXPECT_EQ(lobby->ItemPool()->IdleCount(lobby->ItemCellPrototype()), static_cast<size_t>(UIMain::kItemCellPreload - 60))
        << "both pages took their cells from the lobby's pool";

    // Capturing starts after the pages are open, so the log checks below cover the change of scene
    // alone.
    platform::LogCapture log;
    platform::SceneManager::LoadScene("Battle");
    // The load takes effect at the end of a frame, so the old scene is gone when the pool is asked
    // for.
    Frames(2);
    EXPECT_EQ(ItemCellPool::Pool(), nullptr);
    EXPECT_FALSE(log.Contains("ObjectPool"));
    EXPECT_FALSE(log.Contains("destroyed"));
}

} // namespace
} // namespace velmora
