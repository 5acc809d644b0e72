/*
 * Opens the inventory page and the pet page on a seeded store and checks what they subscribe to,
 * draw, queue and change when a server answer arrives. The shared base fixture fills the store
 * first, and a derived one then builds the inventory page without activating it, so tests can take
 * listener counts before OnActivate. From there a test drives the page by taps, tab calls or
 * Answer, and reads the effect back from the grids, the doll, the request queue and EventManager.
 * Most counts are compared with an earlier reading, because the store listens to some paths too.
 */
#include "ItemsFixture.h"

#include "heroes/ModalEquipItem.h"
#include "heroes/UIInventory.h"
#include "heroes/UIPet.h"
#include "heroes/wgEquipCombine.h"
#include "heroes/wgEquipEnchant.h"
#include "heroes/wgEquipmentInSlot.h"
#include "heroes/wgEquipmentLevelup.h"
#include "heroes/wgHeroEquipInventory.h"
#include "heroes/wgHeroEquips.h"
#include "heroes/wgPetSkillup.h"
#include "platform/Ui.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace velmora {
namespace {

using platform::GameObject;
using platform::Json;

// The order matters: Listeners() returns its counts in this order, and a test reads index 0 as the
// count of "/hero/equip".
constexpr std::string_view kPagePaths[] = {
    "/hero/equip", "/hero/unequip", "/hero/unequipPet", "/item/levelup", "/item/enchant", "/item/combine", "/user/getReddot",
};

// Seeds one worn helm, one worn pet, and an unworn sword and pet, so that both worn and free items
// are there to be drawn and tapped.
class PageTest : public testing::ItemsFixture {
protected:
    void SetUp() override
    {
        ItemsFixture::SetUp();
        // The helm's slot is the text "2" and must still land in doll slot 2. Slot 12 lies beyond
        // the doll's ten slots (0 to 9), so "stray" must show up nowhere. It is also absent from
        // the inventory below.
        store->UserInfo["hero"].Set("equippedGears", Parse(R"([
            {"slot":"2","item":{"_id":"helm","code":500012,"group":211,"level":4,"equipState":1}},
            {"slot":12,"item":{"_id":"stray","code":500004,"group":111}}])"));
        store->UserInfo["hero"].Set("equippedPets", Parse(R"([{"item":{"_id":"pet","code":600001,"group":410,"equipState":1}}])"));
        store->SetInventory(Parse(R"([
            {"_id":"helm","code":500012,"group":211,"level":4,"equipState":1},
            {"_id":"sword","code":500004,"group":111,"grade":1,"level":2,"exp":10,"equipState":0},
            {"_id":"pet","code":600001,"group":410,"equipState":1},
            {"_id":"pet2","code":600002,"group":410,"equipState":0}])"));
    }
    // A snapshot to compare with a later one, giving one count per path whoever the listeners are.
    static std::vector<size_t> Listeners()
    {
        std::vector<size_t> counts;
        for (std::string_view path : kPagePaths)
            counts.push_back(EventManager::ListenerCount(path));
        return counts;
    }
    // Counts cells, not items: the four seeded items still give a grid of 30, while 0 means the
    // grid has not been drawn yet.
    static size_t Filled(const platform::Ref<wgHeroEquipInventory>& grid) { return grid->lstItemSlot.size(); }
};

// ---- The inventory page ----

class InventoryPageTest : public PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        page = Make<UIInventory>("wgInventory");
        // A fatal failure in SetUp keeps the test body from running, so the tests can use page
        // without checking it.
        ASSERT_NE(page, nullptr);
        Frames(1);
    }
    UIInventory* page = nullptr;
};

TEST_F(InventoryPageTest, OpeningOnTheFirstTabSubscribesFillsItsGridAndAsksForDots)
{
    const std::vector<size_t> before = Listeners();
    page->OnActivate();
    const std::vector<size_t> after = Listeners();
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(after[i], before[i] + 1) << kPagePaths[i];
    EXPECT_TRUE(page->mActivation);
    EXPECT_EQ(Queued("/user/getReddot").size(), 1u);
    EXPECT_EQ(Filled(page->equipmentInfo.heroEquipInventory), 30u);
    EXPECT_EQ(Filled(page->equipmentLevelup.heroEquipInventory), 0u) << "only the current tab's grid is filled";
    EXPECT_EQ(Filled(page->equipmentEnchant.heroEquipInventory), 0u);
    EXPECT_EQ(Filled(page->equipmentCombine.heroEquipInventory), 0u);

    // The doll wears what the hero wears, in its change-equip mode.
    wgHeroEquips& doll = *page->equipmentInfo.heroEquips;
    EXPECT_TRUE(doll.mChangeEquip);
    ASSERT_EQ(doll.equipmentSlots.size(), 10u);
    EXPECT_EQ(doll.equipmentSlots[2]->GetItemInfo()["_id"].AsString(), "helm");
    // Checks the empty slots as well as the worn one, which is what catches "stray" being drawn in
    // a wrong place.
    for (size_t slot = 0; slot < 10; ++slot)
        EXPECT_EQ(static_cast<bool>(doll.equipmentSlots[slot]->GetItemInfo()), slot == 2) << "slot " << slot;
    EXPECT_EQ(doll.equipmentPetSlots->GetItemInfo()["_id"].AsString(), "pet");
}

TEST_F(InventoryPageTest, TheFirstGridEquipsAndTheOthersSelectForTheirTab)
{
    page->OnActivate();
    // Activation has queued a request, and its loading overlay has to go before cells are tapped.
    CloseAnyLoading();
    wgHeroEquipInventory& info = *page->equipmentInfo.heroEquipInventory;
    ASSERT_TRUE(platform::ui::Tap(&info.lstItemSlot[0]->gameObject()));
    Frames(1);
    auto* opened = platform::FindObjectOfType<ModalEquipItem>();
    ASSERT_NE(opened, nullptr) << "a worn item opens its dialog";
    EXPECT_TRUE(Shown(opened->objBtnUnequip));
    // The dialog must be closed here, or the modal count of 0 expected after the level-up pick
    // would prove nothing.
    popup->CloseModal(&opened->gameObject());
    Frames(1);

    page->OnClickTab(1);
    CloseAnyLoading();
    wgHeroEquipInventory& levelup = *page->equipmentLevelup.heroEquipInventory;
    ASSERT_TRUE(platform::ui::Tap(&levelup.lstItemSlot[1]->gameObject()));
    EXPECT_EQ(popup->ModalCount(), 0);
    EXPECT_EQ(page->equipmentLevelup.equipmentLevelup->mTargetItem->GetItemInfo()["_id"].AsString(), "sword");
    EXPECT_TRUE(Shown(levelup.lstItemSlot[1]->goCheck));
    ASSERT_TRUE(platform::ui::Tap(&levelup.lstItemSlot[1]->gameObject()));
    EXPECT_FALSE(Shown(levelup.lstItemSlot[1]->goCheck)) << "a second pick takes the mark off";
}

TEST_F(InventoryPageTest, TheCurrentTabAgainIsSilent)
{
    page->OnActivate();
    CloseAnyLoading();
    const size_t queued = QueuedPaths().size();
    // Drops the sounds counted so far, so the next reading covers the tap alone.
    TakeButtonSounds();
    ASSERT_TRUE(platform::ui::Tap(page->btnTabs[0]));
    EXPECT_EQ(TakeButtonSounds(), 0);
    EXPECT_EQ(QueuedPaths().size(), queued);
}

TEST_F(InventoryPageTest, SwitchingTabsMovesTheActiveWidgetAndFillsTheNewGrid)
{
    page->OnActivate();
    page->OnClickTab(2);
    EXPECT_EQ(EventManager::ListenerCount("/item/enchant/info"), 1u) << "the enchanting tab listens";
    // Activation and the first tab switch may already have asked for dots, so the next switch is
    // measured as one more than this.
    const size_t dots = Queued("/user/getReddot").size();
    TakeButtonSounds();
    CloseAnyLoading();
    ASSERT_TRUE(platform::ui::Tap(page->btnTabs[3]));
    EXPECT_EQ(TakeButtonSounds(), 1);
    EXPECT_EQ(EventManager::ListenerCount("/item/enchant/info"), 0u);
    EXPECT_EQ(EventManager::ListenerCount("/item/combine/info"), 1u) << "the combine tab listens";
    EXPECT_EQ(page->mTabIndex, 3);
    EXPECT_EQ(Filled(page->equipmentCombine.heroEquipInventory), 30u);
    EXPECT_EQ(Queued("/user/getReddot").size(), dots + 1);
    EXPECT_TRUE(Shown(page->goPanels[3]));
    EXPECT_FALSE(Shown(page->goPanels[2]));
    EXPECT_TRUE(Shown(page->goTabOn[3]));
    EXPECT_FALSE(Shown(page->goTabOn[0]));
    EXPECT_TRUE(Shown(page->goTabOff[0]));

    page->OnDeactivate();
    EXPECT_EQ(EventManager::ListenerCount("/item/combine/info"), 1u) << "leaving the page keeps the tab's widget";
    EXPECT_EQ(page->mTabIndex, 3);
}

TEST_F(InventoryPageTest, TheEnchantDotFollowsTheKeyWhateverItsValue)
{
    page->OnActivate();
    const auto& dot = page->equipmentEnchant.objReddot;
    // The three answers build on each other: a key with value 0 shows the dot, an answer without
    // "reddot" leaves it shown, and a "reddot" object lacking "item_enchant" hides it. The middle
    // step only tells something because the dot is already on.
    Answer("/user/getReddot", Parse(R"({"result":true,"reddot":{"item_enchant":0}})"));
    EXPECT_TRUE(Shown(dot));
    Answer("/user/getReddot", Parse(R"({"result":true})"));
    EXPECT_TRUE(Shown(dot)) << "without a red-dot object the dot stays";
    Answer("/user/getReddot", Parse(R"({"result":true,"reddot":{"shop_freechest":1}})"));
    EXPECT_FALSE(Shown(dot));
}

TEST_F(InventoryPageTest, ActivatedTwiceItRedrawsOncePerAnswer)
{
    page->OnActivate();
    const std::vector<size_t> once = Listeners();
    page->OnActivate(); // a return from a run, without a deactivation
    EXPECT_EQ(Listeners(), once);

    // The store changes without an answer, so the axe can reach cell 0 only through the redraw
    // that the refused answer below sets off.
    store->SetInventory(Parse(R"([{"_id":"axe","code":500028,"group":121}])"));
    Answer("/hero/equip", Parse(R"({"result":false})"));
    EXPECT_EQ(page->equipmentInfo.heroEquipInventory->lstItemSlot[0]->GetItemInfo()["_id"].AsString(), "axe")
        << "any answer redraws from the store";
    page->OnDeactivate();
    // Exactly one listener must go. If once[0] were 2, the count now would have to be 1; a double
    // subscription left by the second activation would break this.
    EXPECT_EQ(EventManager::ListenerCount("/hero/equip") + 1, once[0]);
}

TEST_F(InventoryPageTest, WithoutADollActivationOnlyMarksThePage)
{
    // Cleared before the baseline is taken, so the equal counts and the empty queue speak for the
    // activation alone.
    page->equipmentInfo.heroEquips = nullptr;
    const std::vector<size_t> before = Listeners();
    page->OnActivate();
    EXPECT_TRUE(page->mActivation);
    EXPECT_EQ(Listeners(), before);
    EXPECT_TRUE(QueuedPaths().empty());
}

// ---- The pet page ----

TEST_F(PageTest, PetPageShowsPetsAndRedrawsOnAnUnequip)
{
    UIPet* page = Make<UIPet>("wgPet");
    ASSERT_NE(page, nullptr);
    Frames(1);
    page->OnActivate();
    EXPECT_TRUE(QueuedPaths().empty()) << "the pet page asks for no dots";
    wgHeroEquipInventory& grid = *page->petManagement.heroEquipInventory;
    EXPECT_EQ(grid.mInvenState, wgHeroEquipInventory::INVEN_STATE::pet);
    ASSERT_EQ(grid.lstItemSlot.size(), 30u);
    EXPECT_EQ(grid.lstItemSlot[0]->GetItemInfo()["_id"].AsString(), "pet");

    page->OnClickTab(2);
    EXPECT_EQ(EventManager::ListenerCount("/item/skillup"), 2u) << "the store and the skill-up tab";
    // Back to the first tab, so that the answer below is drawn by the pet management widgets being
    // checked.
    page->OnClickTab(0);
    EXPECT_EQ(EventManager::ListenerCount("/item/skillup"), 1u);

    Json answer = Parse(R"({"result":true,"inventory":[{"_id":"pet2","code":600002,"group":410,"equipState":0},
        {"_id":"pet","code":600001,"group":410,"equipState":0}]})");
    // Works on a clone so that emptying the pets does not touch the store's own hero. The doll's
    // pet slot can then become empty only through the answer.
    Json hero = store->UserInfo["hero"].Clone();
    hero.Set("equippedPets", Json::Array());
    answer.Set("hero", hero);
    Answer("/hero/unequipPet", answer);
    EXPECT_FALSE(page->petManagement.heroEquips->equipmentPetSlots->GetItemInfo());
    // Cell 0 held the worn pet before. Both pets in the answer have equipState 0, so this holds
    // whichever comes first, and fails if the grid kept its old record.
    EXPECT_FALSE(grid.lstItemSlot[0]->GetItemInfo()["equipState"].AsInt());
}

} // namespace
} // namespace velmora
