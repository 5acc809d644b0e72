/*
 * Plays the shop page against queued requests and hand-made answers. A purchase sends its request
 * and starts an opening animation; the answer and a 1.7 s wait then meet through one flag on the
 * page, after which the items show one dialog at a time and, for several, a summary follows. Later
 * cases cover the time chests, the tabs with their widgets, the red dots and switching the page on
 * and off. Two times run apart here: frames advance the animations and waits, while the server
 * clock moves only when a test changes sNow.
 */
#include "heroes/ItemsFixture.h"

#include "heroes/ModalEquipItem.h"
#include "heroes/ModalPetInfo.h"
#include "heroes/wgEquipmentInInventory.h"
#include "heroes/wgHeroEquipInventory.h"
#include "market/ModalBuyItems.h"
#include "market/ModalOpenChest.h"
#include "market/UIShop.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/SkeletonGraphic.h"
#include "platform/SpriteAtlas.h"
#include "platform/Text.h"
#include "platform/Ui.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace velmora {
namespace {

using platform::Json;
using CC = Common::CRYSTAL_CODE;

// The shop page on the game's template, shown, with the server clock held still at
// "2024-03-05 06:07:08" and the shop's seed prices. Frames step a tenth of a second.
class UIShopTest : public testing::ItemsFixture {
protected:
    // Waits in the cases are multiples of this step: 1.8 s is 18 frames, one past the 1.7 s wait.
    static constexpr double kStep = 0.1;

    void SetUp() override
    {
        ItemsFixture::SetUp();
        // Static, so it would keep the value an earlier test moved it to. It is reset before the
        // clock is installed and the server time set, as the countdowns are measured from it.
        sNow = std::chrono::steady_clock::time_point();
        DataManager::SetMonotonicClock([] { return sNow; });
        ASSERT_TRUE(store->InitDBTime("2024-03-05 06:07:08"));
        store->Products = Parse(R"({"26":150,"27":1500,"7":300,"8":2700,"9":600,"10":5400,"11":300,"12":2700,
            "13":600,"14":5400})");
        // Enough for the dearest product, 5400, so a purchase is not stopped by its price unless a
        // case lowers the sum.
        store->UserInfo.Set("crystal", 100000);
        store->InventoryInfo = Json::Array();
        store->TimeChests = Json();
        shop = Make<UIShop>("wgShop");
        ASSERT_NE(shop, nullptr);
        Frames(1);
        shop->OnActivate();
        Frames(1);
        TakeButtonSounds();
    }
    void TearDown() override
    {
        // The clock is handed back before the base fixture tears down, so later tests do not run
        // on the held time.
        DataManager::SetMonotonicClock(nullptr);
        ItemsFixture::TearDown();
    }

    // The added half rounds to the nearest frame. Without it 0.3 / 0.1, which is slightly under 3
    // in floating point, would be cut to 2 frames. sNow does not move here.
    static void Seconds(double seconds) { Frames(static_cast<int>(seconds / kStep + 0.5), kStep); }
    // Taps as the player does once the requests before are answered: the loading overlay that
    // every request shows covers the page until then, and no answer comes in these tests.
    template<class T>
    static bool Tap(const platform::Ref<T>& target)
    {
        CloseAnyLoading();
        return platform::ui::Tap(target);
    }
    static size_t Sent(std::string_view path) { return Queued(path).size(); }

    // n gear records (or pets), as a "/shop/buy" answer carries them.
    static Json Items(int n, int petAt = -1)
    {
        // The default petAt of -1 matches no index, so all records are gear. Their codes run from
        // 500002 to 500021 and then repeat, while the ids stay distinct: Items(3, 1) gives gear
        // bought0, pet bought1 and gear bought2.
        Json items = Json::Array();
        for (int i = 0; i < n; ++i) {
            const bool pet = i == petAt;
            Json item = Json::Object();
            item.Set("_id", "bought" + std::to_string(i));
            item.Set("code", pet ? 600001 : 500002 + i % 20);
            item.Set("grade", 2);
            item.Set("group", pet ? 410 : 212);
            item.Set("level", 1);
            items.Add(item);
        }
        return items;
    }
    static Json BuyAnswer(bool result, const Json& items)
    {
        Json answer = Json::Object();
        answer.Set("result", Json(result));
        answer.Set("items", items);
        return answer;
    }
    // Fills the inventory with n stackable-free gear records.
    void HoldItems(int n)
    {
        store->InventoryInfo = Json::Array();
        // The number is spliced between two raw strings, inside the quotes of the id: i = 1 gives
        // "_id":"held1".
        for (int i = 0; i < n; ++i)
            store->InventoryInfo.Add(Parse(R"({"_id":"held)" + std::to_string(i) + R"(","code":500002,"grade":1,"group":212})"));
    }

    // Closes every open dialog, the top one first.
    void CloseDialogs()
    {
        // The modal count falls as each dialog closes; the guard ends the loop after 20 rounds
        // should one stay open, so a failing case cannot hang the run.
        for (int guard = 0; popup->ModalCount() > 0 && guard < 20; ++guard) {
            platform::GameObject* top = nullptr;
            // Later children are drawn above earlier ones, so the last match is the top dialog.
            // The page and the popup's backdrop are children of the canvas as well and must not be
            // closed as dialogs.
            for (const auto& child : canvas->transform().children())
                if (!child->IsMarkedDestroyed() && child.get() != screen && child.get() != popup->BackImage())
                    top = child.get();
            if (!top)
                return;
            popup->CloseModal(top);
            Frames(1);
        }
    }

    int ItemDialogs() const { return OpenDialogs("ModalEquipItem"); }
    int PetDialogs() const { return OpenDialogs("ModalPetInfo"); }
    int Summaries() const { return OpenDialogs("ModalBuyItems"); }
    int Openings() const { return OpenDialogs("ModalOpenChest"); }

    // The top dialog of a kind, or null.
    template<class T>
    T* Top() const
    {
        T* found = nullptr;
        // The last live match in canvas order wins. The pointer is good only until that dialog
        // closes, so the cases ask again after each tap.
        for (const auto& child : canvas->transform().children())
            if (!child->IsMarkedDestroyed())
                if (T* dialog = child->GetComponent<T>())
                    found = dialog;
        return found;
    }

    // Static because the clock function captures nothing and can read only what outlives it.
    static inline std::chrono::steady_clock::time_point sNow;
    UIShop* shop = nullptr;
};

TEST_F(UIShopTest, SlotsShowTheirProductsPricesAndAMissingPriceIsNotForSale)
{
    EXPECT_EQ(shop->mShopChest.goChargeChests[0].txtCrystal->text(), "150");
    EXPECT_EQ(shop->mShopChest.goChargeChests[1].txtCrystal->text(), "1,500");
    EXPECT_EQ(shop->mShopChest.goChargeChests[3].txtCrystal->text(), "2,700");
    EXPECT_EQ(shop->mShopChest.goChargeEggs[2].txtCrystal->text(), "5,400");

    // Only product 26 keeps a price, so the first egg slot, product 11, shows a dash. Its button
    // still takes the tap, but the purchase ends in a log line with no request and no animation.
    store->Products = Parse(R"({"26":150})");
    UIShop* second = Make<UIShop>("wgShop");
    Frames(1);
    EXPECT_EQ(second->mShopChest.goChargeEggs[0].txtCrystal->text(), "-");
    platform::LogCapture log;
    ASSERT_TRUE(Tap(second->mShopChest.goChargeEggs[0].btnBuy));
    EXPECT_EQ(Sent("/shop/buy"), 0u);
    EXPECT_EQ(Openings(), 0);
    EXPECT_TRUE(log.Contains("no price"));
}

TEST_F(UIShopTest, EachBuyButtonBuysItsSlotsProduct)
{
    const std::vector<std::pair<platform::Ref<platform::Button>, int>> buttons = {
        { shop->mShopChest.goChargeChests[0].btnBuy, 26 }, { shop->mShopChest.goChargeChests[1].btnBuy, 27 },
        { shop->mShopChest.goChargeChests[2].btnBuy, 7 }, { shop->mShopChest.goChargeChests[3].btnBuy, 8 },
        { shop->mShopChest.goChargeEggs[0].btnBuy, 11 }, { shop->mShopChest.goChargeEggs[1].btnBuy, 13 },
        { shop->mShopChest.goChargeEggs[2].btnBuy, 14 },
    };
    // The queue keeps the earlier requests, so the newest is read from its back and the total is
    // compared at the end. The dialogs are closed each round because the opening would cover the
    // next button.
    for (const auto& [button, code] : buttons) {
        ASSERT_TRUE(Tap(button)) << code;
        EXPECT_EQ(Queued("/shop/buy").back()["shopCode"].AsInt(), code);
        CloseDialogs();
    }
    EXPECT_EQ(Sent("/shop/buy"), buttons.size());
}

// 30 slots (5 rows of six): eleven more do not fit beside 20, but do beside 19; a single
// item fits beside 20; eggs are never tested.
TEST_F(UIShopTest, CapacityDecidesChestsButNotEggs)
{
    struct Case {
        const char* name;
        int held;
        CC code;
        bool bought;
    };
    // The room needed is held plus new items against 30: 20 + 11 = 31 is refused, 19 + 11 = 30
    // just fits. The tens of gold and platinum are refused beside 20 as the eleven silver are,
    // although 20 + 10 would make exactly 30.
    const Case cases[] = {
        { "ElevenBesideTwenty", 20, CC::silver_chest_11, false },
        { "OneBesideTwenty", 20, CC::silver_chest, true },
        { "ElevenBesideNineteen", 19, CC::silver_chest_11, true },
        { "GoldTenBesideTwenty", 20, CC::gold_chest_10, false },
        { "PlatinumTenBesideTwenty", 20, CC::platinum_chest_10, false },
        { "EggsWithAFullInventory", 30, CC::epic_egg_10, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HoldItems(c.held);
        // Requests pile up across the rows, so each row compares the count before and after its
        // own purchase.
        const size_t before = Sent("/shop/buy");
        shop->BuyChest(c.code);
        Frames(1);
        EXPECT_EQ(Sent("/shop/buy") - before, c.bought ? 1u : 0u);
        const auto texts = InfoDialogTexts();
        EXPECT_EQ(texts.size(), c.bought ? 0u : 1u);
        // EXPECT_EQ does not stop the test, so an empty list must be ruled out again before its
        // first text is read.
        if (!c.bought && !texts.empty()) {
            EXPECT_EQ(texts[0], platform::Localization::Get("not_enough_inventory"));
        }
        EXPECT_EQ(Openings(), c.bought ? 1 : 0) << "no animation for a refused purchase";
        CloseDialogs();
    }
}

TEST_F(UIShopTest, TooFewCrystalsAsksToBuyCrystalsAndSendsNothing)
{
    // One crystal short of the silver chest's price of 150.
    store->UserInfo.Set("crystal", 149);
    shop->BuyChest(CC::silver_chest);
    Frames(1);
    EXPECT_EQ(Sent("/shop/buy"), 0u);
    EXPECT_EQ(Openings(), 0);
    EXPECT_EQ(OpenDialogs("ModalYesNo"), 1);
    // No button was tapped, so this sound comes from the purchase path itself.
    EXPECT_EQ(TakeButtonSounds(), 1);
}

// Which opening each product plays: chests by grade at 2.5, eggs by their skin at 1, the
// ten rare eggs none.
TEST_F(UIShopTest, EachProductPlaysItsOpening)
{
    // The skin serves three checks: empty means that no opening may appear, the text is compared
    // with the graphic's skin, and its first letter tells the box animation from the egg one.
    struct Case {
        CC code;
        const char* skin; // empty: no opening
        float scale;
    };
    const Case cases[] = {
        { CC::silver_chest, "boxopen_03", 2.5f }, { CC::silver_chest_11, "boxopen_03", 2.5f },
        { CC::gold_chest, "boxopen_04", 2.5f }, { CC::gold_chest_10, "boxopen_04", 2.5f },
        { CC::platinum_chest, "boxopen_05", 2.5f }, { CC::platinum_chest_10, "boxopen_05", 2.5f },
        { CC::rare_egg, "eggopen_02", 1 }, { CC::epic_egg, "eggopen_03", 1 }, { CC::epic_egg_10, "eggopen_03", 1 },
        { CC::rare_egg_10, "", 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.code));
        shop->BuyChest(c.code);
        Frames(1);
        ModalOpenChest* opening = Top<ModalOpenChest>();
        // The ten rare eggs are bought like the others but play nothing, so there is no graphic to
        // look at.
        if (c.skin[0] == '\0') {
            EXPECT_EQ(opening, nullptr);
            continue;
        }
        ASSERT_NE(opening, nullptr);
        platform::SkeletonGraphic* graphic = opening->skeletonGraphic.Get();
        ASSERT_NE(graphic, nullptr);
        ASSERT_NE(graphic->skeletonData(), nullptr);
        EXPECT_NE(graphic->material(), nullptr);
        EXPECT_EQ(graphic->skin(), c.skin);
        EXPECT_EQ(graphic->transform().localScale().x, c.scale);
        EXPECT_EQ(graphic->transform().localScale().z, 1);
        EXPECT_EQ(graphic->CurrentAnimation(0), c.skin[0] == 'b' ? "boxopen" : "eggopen");
        // Lets the opening close before the next row looks for its own. The 1.7 s wait also runs
        // out here without an answer and leaves the flag set, which the next purchase has to
        // clear.
        Seconds(2.1);
        EXPECT_EQ(Openings(), 0) << "the opening closes itself after 2 s";
    }
}

TEST_F(UIShopTest, OpeningIgnoresTheBackKeyAndClosesAtTwoSeconds)
{
    shop->BuyChest(CC::gold_chest);
    Frames(1);
    // The key must neither close the opening nor restart its time: it still stands after 1.5 s
    // more and is gone after 2 s.
    HoldBackKey(3);
    EXPECT_EQ(Openings(), 1);
    Seconds(1.5);
    EXPECT_EQ(Openings(), 1);
    Seconds(0.5);
    EXPECT_EQ(Openings(), 0);
}

// The results show on the later of the answer and the 1.7 s wait.
TEST_F(UIShopTest, ResultsWaitForTheLaterOfAnswerAndDelay)
{
    struct Case {
        const char* name;
        double answerAt;
        double shownAt;
    };
    // Both times are seconds from the purchase. At 0.5 s the answer comes first and the wait
    // decides; at 3.0 s the wait is long over and the answer itself brings the item.
    const Case cases[] = { { "FastAnswer", 0.5, 1.7 }, { "SlowAnswer", 3.0, 3.0 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shop->BuyChest(CC::silver_chest);
        Seconds(c.answerAt);
        Answer("/shop/buy", BuyAnswer(true, Items(1)));
        Frames(1);
        if (c.shownAt > c.answerAt) {
            EXPECT_EQ(ItemDialogs(), 0);
            // Stops short of the wait: 0.5 + (1.7 - 0.5 - 0.2) is 1.5 s plus the single frame
            // above. The 0.3 s that follow carry the time past 1.7 s.
            Seconds(c.shownAt - c.answerAt - 0.2);
            EXPECT_EQ(ItemDialogs(), 0) << "not before 1.7 s";
            Seconds(0.3);
        } else {
            EXPECT_EQ(Openings(), 0) << "the opening closed at 2 s";
        }
        EXPECT_EQ(ItemDialogs(), 1);
        // Whichever of answer and wait comes first sets the flag; the second finds it set, shows
        // the items and clears it. Left set, it would make the next purchase show its items too
        // early.
        EXPECT_FALSE(shop->bBuyItemResult);
        popup->CloseModal(&Top<ModalEquipItem>()->gameObject());
        // The fast row's opening is still up when its item shows, as it lasts 2 s. It has to be
        // gone before the next row starts.
        Seconds(2);
    }
}

// A refused answer ends its purchase: the wait shows nothing, and the next purchase meets
// its own answer, not the flag the first one would have left.
TEST_F(UIShopTest, RefusedAnswerEndsItsPurchaseAndTheNextOneWaitsAgain)
{
    shop->BuyChest(CC::silver_chest);
    Seconds(0.5);
    Answer("/shop/buy", BuyAnswer(false, Json::Array()));
    // Runs to 2.5 s, well past the wait, which must find its purchase ended and neither show a
    // dialog nor set the flag.
    Seconds(2);
    EXPECT_EQ(ItemDialogs(), 0);
    EXPECT_FALSE(shop->bBuyItemResult);

    shop->BuyChest(CC::silver_chest);
    Seconds(0.5);
    Answer("/shop/buy", BuyAnswer(true, Items(1)));
    Frames(1);
    EXPECT_EQ(ItemDialogs(), 0) << "the second purchase also waits for its 1.7 s";
    Seconds(1.3);
    EXPECT_EQ(ItemDialogs(), 1);
}

TEST_F(UIShopTest, AnAnswerWithoutTheWaitAfterAnEarlierPurchaseStillWaits)
{
    // The first purchase's wait ran out without its answer (lost): the flag is set.
    shop->BuyChest(CC::silver_chest);
    Seconds(2);
    // Here the wait came first and set the flag, and no answer followed to clear it.
    ASSERT_TRUE(shop->bBuyItemResult);
    // This purchase has to clear the old flag. Otherwise its answer at 0.5 s would pass for the
    // second half of the meeting and show the item 1.2 s early.
    shop->BuyChest(CC::silver_chest);
    Seconds(0.5);
    Answer("/shop/buy", BuyAnswer(true, Items(1)));
    Frames(1);
    EXPECT_EQ(ItemDialogs(), 0) << "a new purchase starts the meeting over";
    Seconds(1.3);
    EXPECT_EQ(ItemDialogs(), 1);
}

TEST_F(UIShopTest, ElevenItemsShowOneByOneThenTheSummary)
{
    shop->BuyChest(CC::silver_chest_11);
    // Answered before a frame has run, so the wait alone decides when the first item shows.
    Answer("/shop/buy", BuyAnswer(true, Items(11)));
    Seconds(1.8);
    // OK on one item brings the next a frame later, in the order of the answer and never two at
    // once. The summary must stay away until OK on the last, bought10.
    for (int i = 0; i < 11; ++i) {
        SCOPED_TRACE(i);
        ModalEquipItem* dialog = Top<ModalEquipItem>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(ItemDialogs(), 1);
        EXPECT_EQ(dialog->mItemInfoData["_id"].AsString(), "bought" + std::to_string(i));
        EXPECT_EQ(Summaries(), 0);
        ASSERT_TRUE(Tap(dialog->objBtnOK));
        Frames(1);
    }
    EXPECT_EQ(ItemDialogs(), 0);
    ModalBuyItems* summary = Top<ModalBuyItems>();
    ASSERT_NE(summary, nullptr);
    // The template may hold more cells than there are items; those from index 11 on must be
    // hidden.
    ASSERT_GE(summary->mItems.size(), 11u);
    for (size_t i = 0; i < summary->mItems.size(); ++i)
        EXPECT_EQ(Shown(summary->mItems[i]), i < 11) << i;
    EXPECT_EQ(summary->mItems[10]->GetItemInfo()["_id"].AsString(), "bought10");
}

TEST_F(UIShopTest, SkipOnTheThirdItemOpensTheSummaryAtOnce)
{
    shop->BuyChest(CC::silver_chest_11);
    Answer("/shop/buy", BuyAnswer(true, Items(11)));
    Seconds(1.8);
    // Two OKs pass bought0 and bought1, which leaves bought2 on top.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(Tap(Top<ModalEquipItem>()->objBtnOK));
        Frames(1);
    }
    ASSERT_TRUE(Tap(Top<ModalEquipItem>()->objSkip));
    Frames(1);
    EXPECT_EQ(ItemDialogs(), 0);
    ASSERT_EQ(Summaries(), 1);
    // The summary still lists all eleven items, those already seen as well as those skipped.
    EXPECT_EQ(Top<ModalBuyItems>()->mItemsData.Size(), 11u);
}

TEST_F(UIShopTest, EachItemShowsInTheDialogOfItsKind)
{
    shop->BuyChest(CC::rare_egg);
    // A single pet: its skip button is there, but with one item there is no summary to skip to.
    Answer("/shop/buy", BuyAnswer(true, Items(1, 0)));
    Seconds(1.8);
    EXPECT_EQ(PetDialogs(), 1);
    EXPECT_EQ(ItemDialogs(), 0);
    ModalPetInfo* pet = Top<ModalPetInfo>();
    ASSERT_TRUE(Tap(pet->objSkip)) << "a bought pet always offers skip";
    Frames(1);
    EXPECT_EQ(PetDialogs(), 0);
    EXPECT_EQ(Summaries(), 0) << "without a callback skip only closes";

    shop->BuyChest(CC::gold_chest_10);
    // The pet is at index 1, so gear shows first and OK on it must bring the pet's dialog instead.
    Answer("/shop/buy", BuyAnswer(true, Items(3, 1)));
    Seconds(1.8);
    EXPECT_EQ(ItemDialogs(), 1);
    ASSERT_TRUE(Tap(Top<ModalEquipItem>()->objBtnOK));
    Frames(1);
    EXPECT_EQ(PetDialogs(), 1) << "the pet among the gear";
}

// The countdown of the time chests: the clock stands at 06:07:08.
TEST_F(UIShopTest, TimeChestsCountDownAndOpenWhenFree)
{
    // The codes map to slots 0, 1 and 2 for the first three entries. A date equal to the clock
    // gives zero and a free chest, one second later gives a closed one, and a day and an hour more
    // gives "01d 01:00:00". The last two entries fit no slot. They come after the valid ones, so
    // one wrongly stored in a slot would replace its entry and change its text or button.
    store->TimeChests = Parse(R"([
        {"_id":"w","chestCode":301004,"freeDate":"2024-03-05 06:07:08"},
        {"_id":"i","chestCode":301002,"freeDate":"2024-03-05 06:07:09"},
        {"_id":"s","chestCode":301009,"freeDate":"2024-03-06 07:07:08"},
        {"_id":"egg","chestCode":302001,"freeDate":"2024-03-05 06:07:09"},
        {"_id":"odd","chestCode":301010,"freeDate":"2024-03-05 06:07:09"}])");
    Frames(1);
    const auto& slots = shop->mShopChest.goTimeChests;
    EXPECT_EQ(slots[0].txtTime->text(), "00:00:00");
    EXPECT_EQ(slots[1].txtTime->text(), "00:00:01");
    EXPECT_EQ(slots[2].txtTime->text(), "01d 01:00:00");
    EXPECT_TRUE(slots[0].btnOpen->interactable());
    EXPECT_EQ(slots[0].btnOpen->gameObject().GetComponent<platform::Image>()->sprite()->name, "button 01");
    EXPECT_FALSE(slots[1].btnOpen->interactable());
    EXPECT_EQ(slots[1].btnOpen->gameObject().GetComponent<platform::Image>()->sprite()->name, "button 06");
    EXPECT_FALSE(shop->mShopChest.timeChests[3].IsObject()) << "the time egg has no slot";
    EXPECT_TRUE(slots[0].btnOpen->interactable()) << "an unknown code leaves the first slot alone";

    // Only this moves the countdown, as frames leave the server clock alone. The second slot goes
    // from one second to zero and opens at zero, not a second after.
    sNow += std::chrono::seconds(1);
    Frames(1);
    EXPECT_EQ(slots[1].txtTime->text(), "00:00:00");
    EXPECT_TRUE(slots[1].btnOpen->interactable());
}

TEST_F(UIShopTest, ASlotWithoutAChestStaysClosed)
{
    // The one chest belongs to slot 0, so slot 2 has no entry: it shows dashes, and its button
    // refuses the tap.
    store->TimeChests = Parse(R"([{"_id":"w","chestCode":301001,"freeDate":"2024-03-05 06:00:00"}])");
    Frames(1);
    EXPECT_EQ(shop->mShopChest.goTimeChests[2].txtTime->text(), "--:--:--");
    EXPECT_FALSE(Tap(shop->mShopChest.goTimeChests[2].btnOpen));
    EXPECT_EQ(Sent("/shop/openTimeChest"), 0u);
}

TEST_F(UIShopTest, TheLaterEntryOfASlotWins)
{
    // Codes 301001 and 301007 share slot 0. The slot must show the second entry's time, 06:08:08
    // less 06:07:08, and also keep that entry, since its id is what opening the chest sends.
    store->TimeChests = Parse(R"([
        {"_id":"first","chestCode":301001,"freeDate":"2024-03-05 06:07:08"},
        {"_id":"second","chestCode":301007,"freeDate":"2024-03-05 06:08:08"}])");
    Frames(1);
    EXPECT_EQ(shop->mShopChest.goTimeChests[0].txtTime->text(), "00:01:00");
    EXPECT_EQ(shop->mShopChest.timeChests[0]["_id"].AsString(), "second");
}

TEST_F(UIShopTest, OpeningATimeChestSendsItsEntryAndPlaysItsGrade)
{
    store->TimeChests = Parse(R"([{"_id":"iron","chestCode":301005,"freeDate":"2024-03-05 06:00:00"}])");
    Frames(1);
    // Called directly, because the closed button of slot 0 would not take a tap. Code 301005
    // filled slot 1 only, so the call clicks but has no id to send.
    shop->OpenTimeChest(0);
    EXPECT_EQ(Sent("/shop/openTimeChest"), 0u) << "no entry remembered for the wood slot";
    EXPECT_EQ(TakeButtonSounds(), 1);
    ASSERT_TRUE(Tap(shop->mShopChest.goTimeChests[1].btnOpen));
    Frames(1);
    ASSERT_EQ(Sent("/shop/openTimeChest"), 1u);
    EXPECT_EQ(Queued("/shop/openTimeChest")[0]["chestId"].AsString(), "iron");
    ASSERT_NE(Top<ModalOpenChest>(), nullptr);
    EXPECT_EQ(Top<ModalOpenChest>()->skeletonGraphic->skin(), "boxopen_02");

    // The answer carries the bought items and also the new list of time chests. The slot takes its
    // next date from that list: 10:00:00 less 06:07:08 is 03:52:52, exact because the server clock
    // stands still.
    Json answer = BuyAnswer(true, Items(1));
    answer.Set("timeChests", Parse(R"([{"_id":"iron2","chestCode":301005,"freeDate":"2024-03-05 10:00:00"}])"));
    Answer("/shop/openTimeChest", answer);
    Seconds(1.8);
    EXPECT_EQ(ItemDialogs(), 1);
    EXPECT_EQ(shop->mShopChest.goTimeChests[1].txtTime->text(), "03:52:52");
    EXPECT_FALSE(shop->mShopChest.goTimeChests[1].btnOpen->interactable());
}

TEST_F(UIShopTest, TabsSwitchLooksAndAskAgain)
{
    const size_t info = Sent("/shop/info");
    // Tab 0 is open already, so choosing it again must do nothing: no click and no request.
    shop->OnClickTab(0);
    EXPECT_EQ(TakeButtonSounds(), 0);
    EXPECT_EQ(Sent("/shop/info"), info);
    EXPECT_EQ(Sent("/user/getReddot"), 0u);

    // Each step is a real change of tab. The round ends on tab 0, which accounts for the single
    // extra request for the chests beside three for the dots.
    for (int tab : { 1, 4, 0 }) {
        SCOPED_TRACE(tab);
        ASSERT_TRUE(Tap(shop->btnTabs[tab]));
        EXPECT_EQ(shop->mTabIndex, tab);
        // The page's click; the auction house's own start may add one of its filters.
        EXPECT_GE(TakeButtonSounds(), 1);
        for (int i = 0; i < UIShop::kTabCount; ++i) {
            EXPECT_EQ(Shown(shop->goPanels[i]), i == tab) << i;
            EXPECT_EQ(Shown(shop->goTabOn[i]), i == tab) << i;
            EXPECT_EQ(Shown(shop->goTabOff[i]), i != tab) << i;
        }
    }
    EXPECT_EQ(Sent("/user/getReddot"), 3u) << "every change asks for the dots";
    EXPECT_EQ(Sent("/shop/info"), info + 1) << "only opening tab 0 asks for the chests";
}

TEST_F(UIShopTest, RedDotsFollowTheKeysOfTheAnswer)
{
    struct Case {
        const char* reddot;
        bool freeChest, auctionResult;
    };
    // A key lights its dot by being there, whatever its value: 0 counts as well. The rows build on
    // each other: the third has no object and keeps the second's dots, and the empty object of the
    // fourth puts them out.
    const Case cases[] = {
        { R"({"reddot":{"shop_freechest":0}})", true, false },
        { R"({"reddot":{"auction_result":true,"message":true}})", false, true },
        { R"({"result":true})", false, true }, // no "reddot" object: the dots stay
        { R"({"reddot":{}})", false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reddot);
        Answer("/user/getReddot", Parse(c.reddot));
        EXPECT_EQ(Shown(shop->objReddotFreeChest), c.freeChest);
        EXPECT_EQ(Shown(shop->objReddotAuctionResult), c.auctionResult);
    }
}

TEST_F(UIShopTest, AHiddenPageListensToNothingAndShowingAgainListensOnce)
{
    // Leaving the page removes its listeners, so the dot answer published next must pass it by.
    shop->OnDeactivate();
    EXPECT_FALSE(shop->mActivation);
    Answer("/user/getReddot", Parse(R"({"reddot":{"shop_freechest":1}})"));
    EXPECT_FALSE(Shown(shop->objReddotFreeChest));

    const size_t info = Sent("/shop/info");
    shop->OnActivate();
    // Showing the page twice asks for the chests twice but must not listen twice. With two
    // listeners one answer would be handled twice, the second call would pass for the end of the
    // wait, and the flag would be cleared at once.
    shop->OnActivate();
    EXPECT_EQ(Sent("/shop/info"), info + 2);
    shop->BuyChest(CC::silver_chest);
    Answer("/shop/buy", BuyAnswer(true, Items(1)));
    EXPECT_TRUE(shop->bBuyItemResult) << "one answer, one call";
    Seconds(1.8);
    EXPECT_EQ(ItemDialogs(), 1);
}

TEST_F(UIShopTest, TheCrystalButtonOpensTheCrystalDialog)
{
    ASSERT_TRUE(Tap(shop->btnBuyCrystal));
    Frames(1);
    EXPECT_EQ(OpenDialogs("ModalBuyCrystal"), 1);
}

// The summary on its own, as the mail dialog opens it.
TEST_F(UIShopTest, SummaryCellsOpenTheirItemsAndTheDialogClosesOnBack)
{
    popup->AddModalBuyItem(&screen->transform(), Items(3));
    Frames(1);
    ModalBuyItems* summary = Top<ModalBuyItems>();
    ASSERT_NE(summary, nullptr);
    // The third cell must open the third item, bought2, above the summary, which stays open
    // beneath it.
    ASSERT_TRUE(Tap(summary->mItems[2]));
    Frames(1);
    EXPECT_EQ(TakeButtonSounds(), 1);
    ASSERT_EQ(ItemDialogs(), 1);
    EXPECT_EQ(Top<ModalEquipItem>()->mItemInfoData["_id"].AsString(), "bought2");
    HoldBackKey(1);
    EXPECT_EQ(ItemDialogs(), 0) << "the back key closes the top dialog first";
    EXPECT_EQ(Summaries(), 1);
    HoldBackKey(1);
    EXPECT_EQ(Summaries(), 0);
}

// Each tab's widget asks for its list when its tab opens and stops listening when it is left.
TEST_F(UIShopTest, EachTabSwitchesItsWidgetOnAndTheLeftOneOff)
{
    struct Case {
        int tab;
        const char* request;
        const char* answer; // a path the widget listens to while open
    };
    // The request a tab sends and the path it listens to can differ: tab 1 searches on opening but
    // is watched through the answer to a bid. The sell tab has its own case below.
    const Case cases[] = {
        { 1, "/auction/search", "/auction/reserveBid" },
        { 2, "/auction/getBids", "/auction/getBids" },
        { 4, "/auction/getFinished", "/auction/getFinished" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        const size_t before = Sent(c.request);
        // Taken before the tab opens, so returning to this number shows that the widget removed
        // all it added on this path, whoever else listens there.
        const size_t listeners = EventManager::ListenerCount(c.answer);
        ASSERT_TRUE(Tap(shop->btnTabs[c.tab]));
        EXPECT_EQ(Sent(c.request), before + 1);
        EXPECT_GT(EventManager::ListenerCount(c.answer), listeners);
        ASSERT_TRUE(Tap(shop->btnTabs[0]));
        EXPECT_EQ(EventManager::ListenerCount(c.answer), listeners) << "left, the widget listens no more";
    }
}

TEST_F(UIShopTest, TheSellTabsGridShowsTheInventoryAndHandsItsPicksToTheForm)
{
    // Held before the tab opens, so the grid counts them against the 30 slots.
    HoldItems(3);
    ASSERT_TRUE(Tap(shop->btnTabs[3]));
    Frames(1);
    wgHeroEquipInventory* grid = shop->mShopAuction.heroEquipInventory.Get();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->txtInven->text(), "3/30");
    // The cell is found by its record. Tapping it must reach the sell form, which shows in its
    // request for a recommended price.
    wgEquipmentInInventory* cell = grid->GetItemObj(store->InventoryInfo[1]);
    ASSERT_NE(cell, nullptr);
    ASSERT_TRUE(Tap(platform::Ref<platform::GameObject>(&cell->gameObject())));
    ASSERT_EQ(Sent("/auction/recommendPrice"), 1u) << "the sell form took the pick";

    // A registered sale leaves the grid: the store removes the item first.
    Answer("/auction/register", Parse(R"({"result":true,"item":{"_id":"held1"}})"));
    Frames(1);
    // The count falls only if the store's own handler has taken held1 out before the grid redraws;
    // the other way round it would still read "3/30".
    EXPECT_EQ(grid->txtInven->text(), "2/30");
}

} // namespace
} // namespace velmora
