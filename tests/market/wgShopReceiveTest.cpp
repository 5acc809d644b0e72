/*
 * Checks how the receive tab lists finished sales and bids, and how claiming them takes their rows
 * away. An answer of "/auction/getFinished" replaces the rows, and each row's button queues a
 * "/auction/claim" with the id of its sale or bid. The claim's answer names the outcome, whose row
 * is then removed. Take all queues a claim for every row and counts the answers down in
 * `mNumClaim`, which decides when the loading overlay closes.
 */
#include "MarketFixture.h"

#include "heroes/wgEquipmentInInventory.h"
#include "market/wgShopReceive.h"
#include "market/wgShopReceiveNode.h"
#include "platform/Ui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora {
namespace {

using platform::Color;
using platform::GameObject;
using platform::Json;

// The receive tab on its template with the server clock at "2024-03-05 06:07:08"; the
// outcomes ended 90 seconds, 30 seconds and 3 hours before.
class ReceiveTest : public testing::MarketFixture {
protected:
    void SetUp() override
    {
        MarketFixture::SetUp();
        tab = Make<wgShopReceive>("wgShopReceive");
        ASSERT_NE(tab, nullptr);
        Frames(1);
        // Opening the tab queues the one "/auction/getFinished" request that the first test
        // counts.
        tab->OnActivate();
    }

    // The status tells the outcomes apart: `auctionStatus` 2 is unsold and 3 is sold, `bidStatus`
    // 3 is won and 2 is lost. A sale carries `auctionId`, a bid `bidId`, and a claim sends back
    // whichever the row has.
    static constexpr const char* kUnsold = R"({"auctionId":"s1","auctionStatus":2,"item":{"code":500004,"grade":3,"enchant":5},
        "currentBidPrice":0,"startPrice":15000,"payout":0,"completeTime":"2024-03-05 06:05:38"})";
    // The id is a number here, though the claim must send it as text. The payout of 14250 differs
    // from the bid of 15000, so the row's amount shows which of the two it was taken from.
    static constexpr const char* kSold = R"({"auctionId":7,"auctionStatus":3,"item":{"code":500012,"grade":2,"enchant":0},
        "currentBidPrice":15000,"startPrice":10000,"payout":14250,"completeTime":"2024-03-05 06:06:38"})";
    // There is no `enchant` member, which must read like enchant 0 and give the bare name.
    static constexpr const char* kWon = R"({"bidId":"b1","bidStatus":3,"item":{"code":500004,"grade":1},
        "currentBidPrice":21000,"completeTime":"2024-03-05 03:07:08"})";
    static constexpr const char* kLost = R"({"bidId":"b2","bidStatus":2,"item":{"code":500012,"grade":4,"enchant":1},
        "currentBidPrice":20000,"completeTime":"2024-03-05 06:06:38"})";

    void Finished(const std::string& sales, const std::string& bids)
    {
        // The outcomes are pasted between the brackets as they are, so an empty string gives an
        // empty list and several need commas between them.
        Reply("/auction/getFinished", Parse(R"({"result":true,"auctions":[)" + sales + R"(],"bids":[)" + bids + "]}"));
        Frames(1);
    }
    std::vector<wgShopReceiveNode*> Rows() const
    {
        std::vector<wgShopReceiveNode*> rows;
        for (const auto& child : tab->objContent->transform().children())
            if (auto* row = child->GetComponent<wgShopReceiveNode>(); row && !child->IsMarkedDestroyed())
                rows.push_back(row);
        return rows;
    }

    wgShopReceive* tab = nullptr;
};

TEST_F(ReceiveTest, TheFourKindsOfOutcome)
{
    // Rows come in the order of the answer, sales before bids; the table below is matched to them
    // by index and depends on this.
    Finished(std::string(kUnsold) + "," + kSold, std::string(kWon) + "," + kLost);
    EXPECT_EQ(Queued("/auction/getFinished").size(), 1u);
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_FALSE(Shown(tab->objNoItem));

    struct Expected {
        const char* kind;
        bool item;
        std::string content;
        Color colour;
        std::string target;
        std::string eos;
        std::string ago;
    };
    const Color red = Color::FromBytes(255, 0, 0);
    const Color blue = Color::FromBytes(0, 0, 255);
    // An outcome that ends with an item shows the item cell, one that ends with EOS shows the
    // amount instead. `txtEos` is written in both cases, so the unsold row holds "0.0000 EOS"
    // while its amount is hidden. The sold row shows its payout, 14250 units as 1.4250, and the
    // lost one the 20000 units of its bid as 2.0000.
    const Expected expected[] = {
        { "unsold", true, Term("auction_fail"), red, Term("shop_startingPrice") + " 1.5000 EOS", "0.0000 EOS",
            Common::ConvertSecToAgoString(90) },
        { "sold", false, Term("payout"), blue, Term("sale_item") + " " + Term("item_500012"), "1.4250 EOS",
            Common::ConvertSecToAgoString(30) },
        { "won", true, Term("bid_success"), blue, Term("bid_price") + " 2.1000 EOS", "2.1000 EOS",
            Common::ConvertSecToAgoString(3 * 3600) },
        { "lost", false, Term("bid_fail"), red, Term("bid_item") + " +1 " + Term("item_500012"), "2.0000 EOS",
            Common::ConvertSecToAgoString(30) },
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(expected[i].kind);
        const auto* row = rows[i];
        EXPECT_EQ(Shown(row->objItem), expected[i].item);
        EXPECT_EQ(Shown(row->objEos), !expected[i].item);
        EXPECT_EQ(TextOf(row->txtContent), expected[i].content);
        EXPECT_EQ(row->txtContent->color(), expected[i].colour);
        EXPECT_EQ(TextOf(row->txtTarget), expected[i].target);
        EXPECT_EQ(TextOf(row->txtEos), expected[i].eos);
        EXPECT_EQ(TextOf(row->txtTime), expected[i].ago);
    }
    EXPECT_EQ(TextOf(rows[0]->txtItemName), "+5 " + Term("item_500004"));
    EXPECT_EQ(rows[0]->mItem->GetItemInfo()["code"].AsLong(), 500004);
    EXPECT_EQ(TextOf(rows[2]->txtItemName), Term("item_500004")) << "enchant 0 shows the bare name";
    EXPECT_EQ(TextOf(rows[1]->txtItemName), "") << "an EOS row leaves the name untouched";
    // If both ages read the same, the time checks above could not tell a row that took another
    // row's time.
    EXPECT_NE(Common::ConvertSecToAgoString(90), Common::ConvertSecToAgoString(30));
}

TEST_F(ReceiveTest, TakingOneClaimsBySaleOrByBid)
{
    Finished(kSold, kWon);
    ASSERT_TRUE(platform::ui::Tap(Rows()[0]->btnTake));
    // Leaves the first claim in the queue, as both are read from it below.
    SkipAnswers();
    ASSERT_TRUE(platform::ui::Tap(Rows()[1]->btnTake));
    const auto claims = Queued("/auction/claim");
    ASSERT_EQ(claims.size(), 2u);
    EXPECT_EQ(claims[0].Dump(), R"({"auctionId":"7"})");
    EXPECT_EQ(claims[1].Dump(), R"({"bidId":"b1"})");

    // The answer names bid b1, so the won row goes and the sale with id 7 stays.
    Reply("/auction/claim", Parse(R"({"result":true,"bid":{"_id":"b1"}})"));
    Frames(1);
    ASSERT_EQ(Rows().size(), 1u);
    EXPECT_EQ(Rows()[0]->mAuctionItem["auctionId"].AsString(), "7");
    EXPECT_FALSE(PopupManager::IsLoadingForce()) << "a single take also ends with a forced close";
}

TEST_F(ReceiveTest, TakeAllHoldsTheOverlayUntilEveryClaimIsAnsweredAndClosesItOnce)
{
    Finished("", std::string(kWon) + "," + kLost);
    TakeButtonSounds();
    ASSERT_TRUE(platform::ui::Tap(tab->btnTakeAll));
    EXPECT_EQ(TakeButtonSounds(), 1);
    // The counter holds the number of claims sent before any is answered; the overlay is forced so
    // that it lasts through all of them.
    EXPECT_EQ(tab->mNumClaim, 2);
    const auto claims = Queued("/auction/claim");
    ASSERT_EQ(claims.size(), 2u);
    EXPECT_EQ(claims[0].Dump(), R"({"bidId":"b1"})");
    EXPECT_EQ(claims[1].Dump(), R"({"bidId":"b2"})");
    EXPECT_TRUE(PopupManager::IsLoadingShown());
    EXPECT_TRUE(PopupManager::IsLoadingForce());

    Reply("/auction/claim", Parse(R"({"result":false})"));
    EXPECT_EQ(tab->mNumClaim, 1);
    EXPECT_TRUE(PopupManager::IsLoadingShown()) << "a refused claim counts, the overlay stays";
    // Bid b9 belongs to no row. Its answer still brings the count from 1 to 0 and closes the
    // overlay, since answers are counted and not matched to rows.
    Reply("/auction/claim", Parse(R"({"result":true,"bid":{"_id":"b9"}})"));
    EXPECT_EQ(tab->mNumClaim, 0);
    EXPECT_FALSE(PopupManager::IsLoadingForce());
    EXPECT_FALSE(PopupManager::IsLoadingShown());
    Frames(1);
    EXPECT_EQ(Rows().size(), 2u) << "a claim of an outcome no longer listed removes nothing";

    // One answer more than there were claims: the counter is already 0 and must not become -1,
    // which would upset the count of the next take all.
    Reply("/auction/claim", Parse(R"({"result":true,"bid":{"_id":"b2"}})"));
    EXPECT_EQ(tab->mNumClaim, 0) << "never below 0";
}

TEST_F(ReceiveTest, AClaimedItemIsUpdatedInTheInventoryBeforeTheRowGoes)
{
    store->SetInventory(Parse(R"([{"_id":"i1","code":500004,"grade":1,"level":1}])"));
    Finished("", kWon);
    Reply("/auction/claim", Parse(R"({"result":true,"bid":{"_id":"b1"},"updateItem":{"_id":"i1","code":500004,"grade":1,"level":7}})"));
    // Read before another frame runs: the store already holds level 7 from `updateItem`, while the
    // row is checked only after the frame.
    EXPECT_EQ(store->InventoryInfo[0]["level"].AsInt(), 7);
    Frames(1);
    EXPECT_TRUE(Rows().empty());
    EXPECT_TRUE(Shown(tab->objNoItem));
}

TEST_F(ReceiveTest, NothingToReceiveShowsTheNoticeAndTakeAllDoesNothing)
{
    Finished("", "");
    EXPECT_TRUE(Rows().empty());
    EXPECT_TRUE(Shown(tab->objNoItem));
    TakeButtonSounds();
    // With no rows there is no claim to send, so the overlay must not open either: no answer would
    // come to close it.
    ASSERT_TRUE(platform::ui::Tap(tab->btnTakeAll));
    EXPECT_EQ(TakeButtonSounds(), 0);
    EXPECT_TRUE(Queued("/auction/claim").empty());
    EXPECT_FALSE(PopupManager::IsLoadingShown());
}

TEST_F(ReceiveTest, AnswersWithoutBothListsKeepTheRows)
{
    Finished(kSold, "");
    // The first answer has no `bids`, the second has both lists but `result` false. Taking either
    // one would clear the list, so the single row shows that both were ignored.
    Reply("/auction/getFinished", Parse(R"({"result":true,"auctions":[]})"));
    Reply("/auction/getFinished", Parse(R"({"result":false,"auctions":[],"bids":[]})"));
    Frames(1);
    EXPECT_EQ(Rows().size(), 1u);
}

} // namespace
} // namespace velmora
