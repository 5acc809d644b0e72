/*
 * Follows the sell tab from the choice of an item to the answer of "/auction/register". Choosing
 * an item shows the form and queues a price proposal, whose answer fills the two price fields;
 * registering checks the user, the item, the fee and the prices, and then queues one request with
 * prices in whole units. Requests stay in the queue, where Queued reads them, and Reply raises
 * answers by hand, so each test decides when an answer comes. The tab, its grid and the store
 * share the inventory, which is why SetUp wires them before the tab is opened.
 */
#include "MarketFixture.h"

#include "heroes/wgEquipmentInInventory.h"
#include "heroes/wgHeroEquipInventory.h"
#include "market/wgShopAuction.h"
#include "platform/Ui.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace velmora {
namespace {

using platform::Json;

// The sell tab on its template, wired to its grid as the shop page wires it, with a sword,
// a ring and an equipped helm in the inventory, 100 crystals and the fees 10, 20 and 40.
class SellTabTest : public testing::MarketFixture {
protected:
    void SetUp() override
    {
        MarketFixture::SetUp();
        store->SetInventory(Parse(R"([
            {"_id":"helm","code":500012,"grade":2,"group":211,"level":4,"equipState":1},
            {"_id":"sword","code":500004,"grade":3,"group":111,"level":2,"enchant":2,"equipState":0},
            {"_id":"ring","code":500005,"grade":1,"group":330,"equipState":0}])"));
        tab = Make<wgShopAuction>("wgShopAuction");
        ASSERT_NE(tab, nullptr);
        grid = tab->gameObject().GetComponentInChildren<wgHeroEquipInventory>();
        ASSERT_NE(grid, nullptr);
        // A tap on a grid cell reaches the tab through this callback, while `mInventory` below
        // gives the tab its way back to the grid.
        grid->SetCallback([this](const Json& item) { tab->OnClickItem(item); });
        grid->SetSlotCallbackSelectItem();
        tab->mInventory = grid;
        // One frame lets the tab and the grid start before the inventory is handed over and the
        // tab is opened.
        Frames(1);
        grid->SetInventory(store->InventoryInfo);
        tab->OnActivate();
        // Opening the tab resets the duration, which clicks; that sound is dropped so that tests
        // count from zero.
        TakeButtonSounds();
    }

    Json Item(std::string_view id) const
    {
        for (const Json& item : store->InventoryInfo.Items())
            if (item["_id"].AsString() == id)
                return item;
        // An id that is not in the inventory gives an empty value, as "sword" does once the store
        // has removed it.
        return Json();
    }
    bool Ticked(std::string_view id) const
    {
        // An item without a cell also counts as not ticked, so a false result alone does not prove
        // that the cell is there.
        const auto* cell = grid->GetItemObj(Item(id));
        return cell && Shown(cell->goCheck);
    }
    void Type(const platform::Ref<platform::InputField>& field, const std::string& text) { field->SetText(text); }
    // Chooses the sword and types the prices while the proposal is on its way.
    void Fill(const std::string& start, const std::string& buyOut)
    {
        tab->OnClickItem(Item("sword"));
        // Closes the loading overlay without raising an answer, so no proposal overwrites the
        // prices typed next.
        PopupManager::CloseLoading();
        Type(tab->ifStartingPrice, start);
        Type(tab->ifBuyItNot, buyOut);
    }

    wgShopAuction* tab = nullptr;
    wgHeroEquipInventory* grid = nullptr;
};

TEST_F(SellTabTest, OpeningEmptiesTheFormAtEightHoursWithTheBuyOutOn)
{
    // Moves the duration, the buy-out switch and the choice away from their opening values, so the
    // checks below show that opening resets them.
    tab->OnClickHours(2);
    tab->OnClickBuyOut();
    tab->OnClickItem(Item("sword"));
    TakeButtonSounds();

    tab->OnActivate();
    EXPECT_EQ(TakeButtonSounds(), 1) << "the duration reset clicks";
    EXPECT_TRUE(Shown(tab->objSelect));
    EXPECT_FALSE(Shown(tab->objRegist));
    EXPECT_FALSE(tab->mSelectItemInfo);
    EXPECT_FALSE(Ticked("sword"));
    EXPECT_EQ(tab->mHoursIdx, 0);
    EXPECT_EQ(tab->mTime, 28800);
    EXPECT_EQ(tab->mCost, 10);
    EXPECT_TRUE(tab->mBuyOut);
    // Opening hid the form, so an item is chosen again before its ticks and fields are checked as
    // shown.
    tab->OnClickItem(Item("sword"));
    EXPECT_TRUE(Shown(tab->objCheck[0]));
    EXPECT_FALSE(Shown(tab->objCheck[2]));
    EXPECT_TRUE(Shown(tab->objBuyOutCheck));
    EXPECT_TRUE(Shown(tab->ifBuyItNot));
    EXPECT_EQ(TextOf(tab->txtCost), "10");
}

TEST_F(SellTabTest, ChoosingAnItemTicksItAndWritesTheProposedPrices)
{
    tab->OnClickItem(Item("sword"));
    EXPECT_TRUE(Shown(tab->objRegist));
    EXPECT_FALSE(Shown(tab->objSelect));
    EXPECT_TRUE(Ticked("sword"));
    EXPECT_EQ(TextOf(tab->txtItemName), "(" + Term("grade_3") + ")+2 " + Term("item_500004"));
    EXPECT_EQ(tab->mItem->GetItemInfo()["_id"].AsString(), "sword");
    const auto asked = Queued("/auction/recommendPrice");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].Dump(), R"({"itemId":"sword"})");

    // Proposed prices are in EOS and not in units, and are written with four decimals: 2.5 becomes
    // "2.5000".
    Reply("/auction/recommendPrice", Parse(R"({"result":true,"buyOut":2.5,"startPrice":0.0021})"));
    EXPECT_EQ(tab->ifBuyItNot->text(), "2.5000");
    EXPECT_EQ(tab->ifStartingPrice->text(), "0.0021");
    // Each price is judged by itself: "many" leaves the buy-out as it was, while the start price
    // of the same answer is still written.
    Reply("/auction/recommendPrice", Parse(R"({"result":true,"buyOut":"many","startPrice":1})"));
    EXPECT_EQ(tab->ifBuyItNot->text(), "2.5000") << "a proposal that is no price leaves the field";
    EXPECT_EQ(tab->ifStartingPrice->text(), "1.0000");

    tab->OnClickItem(Item("ring"));
    EXPECT_FALSE(Ticked("sword"));
    EXPECT_TRUE(Ticked("ring"));
    // Answers raised by Reply do not take requests off the queue, so the sword's request is still
    // counted beside the ring's.
    EXPECT_EQ(Queued("/auction/recommendPrice").size(), 2u);
}

TEST_F(SellTabTest, AnEquippedItemIsRefusedAndTheChoiceKept)
{
    tab->OnClickItem(Item("sword"));
    // The helm has `equipState` 1. The refusal must come before any change, so the choice, the
    // tick and the number of proposals asked for stay those of the sword.
    tab->OnClickItem(Item("helm"));
    EXPECT_EQ(InfoDialogTexts(), Terms({ "item_noAuction" }));
    EXPECT_EQ(tab->mSelectItemInfo["_id"].AsString(), "sword");
    EXPECT_TRUE(Ticked("sword"));
    EXPECT_FALSE(Ticked("helm"));
    EXPECT_EQ(Queued("/auction/recommendPrice").size(), 1u);
}

// The register button's checks, in their order: each case shows its first failure, or sends.
TEST_F(SellTabTest, RegisteringChecksInOrderAndSendsWholeUnits)
{
    struct Case {
        const char* name;
        std::function<void()> arrange;
        const char* message;    // the info dialog's term, or null
        bool noCrystal = false; // the no-crystal question instead
        const char* sent = nullptr; // the register body, or null
    };
    // Fees are compared before prices are read, so "abc" still leads to the no-crystal question. A
    // fee of 10 is met by 10 crystals but not by 9, and the 72-hour fee of 40 not by 39. Prices
    // are floored to units: 0.0019 gives 19, under the smallest start of 20, and 0.00015 gives 1.5
    // and so 1. A comma can stand for the decimal point, as in "1,3" for 13000 units, yet "1,000"
    // is refused.
    const Case cases[] = {
        { "a guest, even without an item", [this] { SignInGuest(); }, "no_guest_user" },
        { "no item", [] {}, "shop_selectItem" },
        { "an item without an id", [this] { tab->OnClickItem(Parse(R"({"code":500004})")); }, "shop_selectItem" },
        { "one crystal short of the fee, prices unread",
            [this] { Fill("abc", "abc"); store->UserInfo.Set("crystal", Json(9)); }, nullptr, true },
        { "exactly the fee", [this] { Fill("1.5", "2.5"); store->UserInfo.Set("crystal", Json(10)); }, nullptr,
            false, R"({"itemId":"sword","time":28800,"startPrice":15000,"buyOutPrice":25000})" },
        { "the 72-hour fee", [this] { Fill("1.5", "2.5"); tab->OnClickHours(2); store->UserInfo.Set("crystal", Json(39)); },
            nullptr, true },
        { "an unreadable buy-out before an unreadable start", [this] { Fill("x", "1,000"); }, "auction_invalid_buyout" },
        { "an unreadable start", [this] { Fill("1e3", "2"); }, "auction_invalid_startingprice" },
        { "a buy-out below the start", [this] { Fill("1.3", "1.2"); }, "auction_invalid_buyout" },
        { "a buy-out equal to the start", [this] { Fill("1.3", "1,3"); }, nullptr, false,
            R"({"itemId":"sword","time":28800,"startPrice":13000,"buyOutPrice":13000})" },
        { "the buy-out off: its text does not matter", [this] { Fill("1.3", "junk"); tab->OnClickBuyOut(); },
            nullptr, false, R"({"itemId":"sword","time":28800,"startPrice":13000,"buyOutPrice":0})" },
        { "a start of 19 units", [this] { Fill("0.0019", "1"); }, "auction_invalid_startingprice" },
        { "a start floored to 1 unit", [this] { Fill("0.00015", "1"); }, "auction_invalid_startingprice" },
        { "the smallest start, 24 hours", [this] { Fill(" 0.002 ", "0.002"); tab->OnClickHours(1); }, nullptr, false,
            R"({"itemId":"sword","time":86400,"startPrice":20,"buyOutPrice":20})" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp has already made a fresh tab for the first case. Restart makes new objects for the
        // others, which the lambdas reach because they hold `this` and read `tab` and `store` only
        // when they run.
        if (&c != cases)
            Restart();
        c.arrange();
        // Arranging a case can click too, for instance through the duration; only the register
        // button's own click is to be counted.
        TakeButtonSounds();
        // The button is on the form, which shows only with an item chosen.
        tab->OnClickRegister();
        EXPECT_EQ(TakeButtonSounds(), 1);
        EXPECT_EQ(InfoDialogTexts(), c.message ? Terms({ c.message }) : std::vector<std::string> {});
        EXPECT_EQ(OpenDialogs("ModalYesNo"), c.noCrystal ? 1 : 0);
        const auto sent = Queued("/auction/register");
        if (c.sent) {
            ASSERT_EQ(sent.size(), 1u);
            // The body is compared as text, so the order of its members counts as well as their
            // values.
            EXPECT_EQ(sent[0].Dump(), c.sent);
        } else {
            EXPECT_TRUE(sent.empty());
        }
    }
}

TEST_F(SellTabTest, AFeeWithoutAPriceIsNotForSale)
{
    // Leaves out the product behind the first duration, so choosing it again finds no fee; the tab
    // must show "-" and hold no cost, which is not the same as a cost of 0.
    store->Products = Parse(R"({"16":20,"17":40})");
    tab->OnClickHours(0);
    EXPECT_EQ(TextOf(tab->txtCost), "-");
    EXPECT_FALSE(tab->mCost.has_value());
    Fill("1.5", "2.5");
    // Without a fee the button ends silently even though the form is complete: no request, no
    // message and no question about crystals.
    tab->OnClickRegister();
    EXPECT_TRUE(Queued("/auction/register").empty());
    EXPECT_TRUE(InfoDialogTexts().empty());
    EXPECT_EQ(OpenDialogs("ModalYesNo"), 0);
}

TEST_F(SellTabTest, ARegisteredSaleEmptiesTheFormAndARefusedOneKeepsIt)
{
    Fill("1.5", "2.5");
    // Moves the duration off its opening value, so that a form kept after the refusal can be told
    // from one that was emptied.
    tab->OnClickHours(2);
    Reply("/auction/register", Parse(R"({"result":false})"));
    EXPECT_EQ(tab->mSelectItemInfo["_id"].AsString(), "sword");
    EXPECT_EQ(tab->mHoursIdx, 2);

    Reply("/auction/register", Parse(R"({"result":true,"item":{"_id":"sword"}})"));
    EXPECT_FALSE(tab->mSelectItemInfo);
    EXPECT_TRUE(Shown(tab->objSelect));
    EXPECT_EQ(tab->mHoursIdx, 0);
    EXPECT_EQ(store->InventoryInfo.Size(), 2u) << "the store removed the sold item";

    tab->OnDeactivate();
    // Chosen after the tab was left, so there is something that the next answer would clear if the
    // tab still listened.
    tab->OnClickItem(Item("ring"));
    Reply("/auction/register", Parse(R"({"result":true,"item":{"_id":"ring"}})"));
    EXPECT_TRUE(tab->mSelectItemInfo) << "a left tab follows no answer";
}

TEST_F(SellTabTest, TheCloseHelpAndSalesButtons)
{
    Fill("1.5", "2.5");
    ASSERT_TRUE(platform::ui::Tap(tab->btnClose));
    EXPECT_FALSE(tab->mSelectItemInfo);
    EXPECT_FALSE(Ticked("sword"));

    // The close button has just emptied the form, so it is filled again for the help button.
    Fill("1.5", "2.5");
    ASSERT_TRUE(platform::ui::Tap(tab->btnHelp));
    EXPECT_EQ(InfoDialogTexts(), Terms({ "info_sales_not_refund" }));
    CloseInfos();

    ASSERT_TRUE(platform::ui::Tap(tab->btnSalesList));
    EXPECT_EQ(OpenDialogs("ModalSalesList"), 1);
}

TEST_F(SellTabTest, TheBuyOutSwitchIsSilentAndHidesTheField)
{
    tab->OnClickItem(Item("sword"));
    SkipAnswers();
    TakeButtonSounds();
    // The first tap turns the buy-out off and hides both its tick and its field; the second brings
    // the field back.
    ASSERT_TRUE(platform::ui::Tap(tab->btnBuyOut));
    EXPECT_EQ(TakeButtonSounds(), 0);
    EXPECT_FALSE(tab->mBuyOut);
    EXPECT_FALSE(Shown(tab->objBuyOutCheck));
    EXPECT_FALSE(Shown(tab->ifBuyItNot));
    ASSERT_TRUE(platform::ui::Tap(tab->btnBuyOut));
    EXPECT_TRUE(Shown(tab->ifBuyItNot));
}

} // namespace
} // namespace velmora
