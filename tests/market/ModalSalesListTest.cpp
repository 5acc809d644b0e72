/*
 * Drives the dialog of the player's own sales through its answers and its buttons. Set-up opens
 * the dialog and answers its list request with two sales, s1 and s2. The cases then tap or publish
 * further answers and compare the ids of the rows left. A cancel passes through three states,
 * sent, confirmed or refused, and the row may go only on the confirmation.
 */
#include "MarketFixture.h"

#include "market/ModalSalesList.h"
#include "market/wgAuctionHouseNode.h"
#include "platform/Ui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora {
namespace {

using platform::GameObject;
using platform::Json;

class SalesListTest : public testing::MarketFixture {
protected:
    void SetUp() override
    {
        MarketFixture::SetUp();
        GameObject* dialog = PopupManager::Instance()->AddModalSalesList(&screen->transform());
        ASSERT_NE(dialog, nullptr);
        sales = dialog->GetComponent<ModalSalesList>();
        ASSERT_NE(sales, nullptr);
        Frames(1);
        Reply("/auction/getSalesList", Parse(R"({"result":true,"salesList":[
            {"_id":"s1","item":{"code":500004,"grade":1},"currentBidPrice":20,"buyOutPrice":0,"endTime":"2024-03-05 08:00:00","mybids":[]},
            {"_id":"s2","item":{"code":500012,"grade":2},"currentBidPrice":30,"buyOutPrice":40,"endTime":"2024-03-05 09:00:00","mybids":[]}]})"));
        Frames(1);
        // Drops the sounds counted while the dialog opened, so a case counts its own clicks.
        TakeButtonSounds();
    }
    std::vector<wgAuctionHouseNode*> Rows() const
    {
        // Collected afresh at each call, because an answer can destroy rows. One marked destroyed
        // can still be among the children and must not count.
        std::vector<wgAuctionHouseNode*> rows;
        for (const auto& child : sales->objContent->transform().children())
            if (auto* row = child->GetComponent<wgAuctionHouseNode>(); row && !child->IsMarkedDestroyed())
                rows.push_back(row);
        return rows;
    }
    std::vector<std::string> RowIds() const
    {
        std::vector<std::string> ids;
        for (auto* row : Rows())
            ids.push_back(row->mAuctionItem["_id"].AsString());
        return ids;
    }

    ModalSalesList* sales = nullptr;
};

TEST_F(SalesListTest, StartingAsksForTheSalesAndShowsEachWithItsCancelButton)
{
    EXPECT_EQ(Queued("/auction/getSalesList").size(), 1u);
    EXPECT_EQ(RowIds(), (std::vector<std::string> { "s1", "s2" }));
    for (auto* row : Rows())
        EXPECT_TRUE(Shown(row->objCancel));
    ASSERT_TRUE(platform::ui::Tap(&Rows()[0]->gameObject()));
    EXPECT_EQ(TakeButtonSounds(), 1) << "a row of the sales only clicks";
}

TEST_F(SalesListTest, ACancelledSaleGoesOnceConfirmedOneCancelAtATime)
{
    ASSERT_TRUE(platform::ui::Tap(Rows()[0]->objCancel));
    // This tap lands too, but while the cancel of s1 is unanswered it queues nothing.
    ASSERT_TRUE(platform::ui::Tap(Rows()[1]->objCancel));
    const auto cancels = Queued("/auction/cancelSale");
    ASSERT_EQ(cancels.size(), 1u);
    EXPECT_EQ(cancels[0].Dump(), R"({"auctionId":"s1"})");
    EXPECT_EQ(RowIds(), (std::vector<std::string> { "s1", "s2" })) << "the row waits for the answer";

    Reply("/auction/cancelSale", Parse(R"({"result":true})"));
    Frames(1);
    EXPECT_EQ(RowIds(), (std::vector<std::string> { "s2" }));
    // The data behind the rows shrinks with them, and the cleared id ends the pending cancel.
    EXPECT_EQ(sales->mSalesList.Size(), 1u);
    EXPECT_TRUE(sales->CancellingId().empty());
}

TEST_F(SalesListTest, ARefusedCancelIsToldAndKeepsTheRow)
{
    ASSERT_TRUE(platform::ui::Tap(Rows()[1]->objCancel));
    Reply("/auction/cancelSale", Parse(R"({"result":false})"));
    Frames(1);
    EXPECT_EQ(InfoDialogTexts(), Terms({ "auction_cancel_refused" }));
    EXPECT_EQ(RowIds(), (std::vector<std::string> { "s1", "s2" }));
    // The refusal ended the pending cancel, so this success has no sale to remove.
    Reply("/auction/cancelSale", Parse(R"({"result":true})"));
    EXPECT_EQ(RowIds(), (std::vector<std::string> { "s1", "s2" })) << "an answer to no cancel of this dialog";
}

TEST_F(SalesListTest, AMalformedListKeepsTheRows)
{
    // A list that is no array and a failed result with an empty array must both be ignored; taking
    // the second would clear the dialog.
    Reply("/auction/getSalesList", Parse(R"({"result":true,"salesList":"s3"})"));
    Reply("/auction/getSalesList", Parse(R"({"result":false,"salesList":[]})"));
    Frames(1);
    EXPECT_EQ(RowIds(), (std::vector<std::string> { "s1", "s2" }));
}

TEST_F(SalesListTest, TheCloseButtonAndTheBackKeyClose)
{
    ASSERT_TRUE(platform::ui::Tap(sales->btnClose));
    Frames(1);
    EXPECT_EQ(OpenDialogs("ModalSalesList"), 0);

    // A new dialog is opened for the back key; sales still points to the one just closed and is
    // not used again.
    PopupManager::Instance()->AddModalSalesList(&screen->transform());
    Frames(1);
    EXPECT_EQ(OpenDialogs("ModalSalesList"), 1);
    HoldBackKey(1);
    EXPECT_EQ(OpenDialogs("ModalSalesList"), 0);
}

} // namespace
} // namespace velmora
