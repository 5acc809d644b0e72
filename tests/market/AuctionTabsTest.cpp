/*
 * Tests the auction house tab and the tab of the player's own bids without a server. Requests stay
 * in a queue where the tests read them, and Reply hands a tab the answer it would have received,
 * so each test decides the order and content of the traffic. Both tabs show auctions as rows of
 * the same type and share the bid and buy-out requests, but they differ in how they treat a zero
 * buy-out price. A frame usually follows an answer so that new rows start and removed ones drop
 * out before they are read.
 */
#include "MarketFixture.h"

#include "market/wgAuctionHouseNode.h"
#include "market/wgShopAuctionHouse.h"
#include "market/wgShopBidding.h"
#include "platform/Dropdown.h"
#include "platform/Ui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora {
namespace {

using platform::GameObject;
using platform::Json;

// An auction record; `extra` members replace or add.
Json Auction(std::string_view id, std::string_view extra = "")
{
    // The record has a current price but no currentBidId and an empty mybids, so nobody has bid
    // and the next bid is the price itself, 2.0000 EOS. It has no status either; tests that need
    // one pass it in `extra`.
    auto parsed = Json::Parse(R"({"_id":")" + std::string(id) + R"(","item":{"code":500004,"grade":3,"enchant":0,"amount":1},
        "currentBidPrice":20000,"buyOutPrice":25000,"endTime":"2024-03-05 06:08:38","mybids":[]})");
    Json record = parsed.value;
    if (!extra.empty())
        for (const auto& [key, value] : Json::Parse(extra).value.Members())
            record.Set(key, value);
    return record;
}

// The caller names the list member because the search and the player's bids answer under different
// names.
Json ListAnswer(std::string_view member, std::initializer_list<Json> records)
{
    Json list = Json::Array();
    for (const Json& record : records)
        list.Add(record);
    Json answer = Json::Object();
    answer.Set("result", Json(true));
    answer.Set(member, list);
    return answer;
}

Json BidAnswer(bool result, const Json& auction)
{
    Json answer = Json::Object();
    answer.Set("result", Json(result));
    answer.Set("auction", auction);
    return answer;
}

// The rows under a list's content, in order.
std::vector<wgAuctionHouseNode*> Rows(const platform::Ref<GameObject>& content)
{
    std::vector<wgAuctionHouseNode*> rows;
    // Children marked destroyed may still be attached after a rebuild and must not count as rows.
    for (const auto& child : content->transform().children())
        if (auto* row = child->GetComponent<wgAuctionHouseNode>(); row && !child->IsMarkedDestroyed())
            rows.push_back(row);
    return rows;
}

std::vector<std::string> RowIds(const platform::Ref<GameObject>& content)
{
    std::vector<std::string> ids;
    for (auto* row : Rows(content))
        ids.push_back(row->mAuctionItem["_id"].AsString());
    return ids;
}

// ---- The auction house ----

class AuctionHouseTest : public testing::MarketFixture {
protected:
    void SetUp() override
    {
        MarketFixture::SetUp();
        house = Make<wgShopAuctionHouse>("wgShopAuctionHouse");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a null
        // tab.
        ASSERT_NE(house, nullptr);
        Frames(1);
        house->OnActivate();
        // Reading the count also clears it, so sounds made while opening do not show up in a
        // test's own count.
        TakeButtonSounds();
    }
    // The search answered with the auctions; the rows start.
    void Listed(std::initializer_list<Json> records)
    {
        Reply("/auction/search", ListAnswer("auctions", records));
        Frames(1);
    }
    // Fetched anew on each call because an answer may replace the rows; an index past the end
    // throws instead of returning a bad pointer.
    wgAuctionHouseNode* Row(size_t index) { return Rows(house->objContent).at(index); }

    wgShopAuctionHouse* house = nullptr;
};

TEST_F(AuctionHouseTest, OpeningSearchesThePageOfTwoHundredWithTheFilters)
{
    const auto searches = Queued("/auction/search");
    ASSERT_EQ(searches.size(), 1u);
    // Comparing the dumped text fixes the member names, their order and the number type in one go.
    EXPECT_EQ(searches[0].Dump(), R"({"filterClass":0,"filterGrade":0,"filterItem":0,"page":1,"num":200})");
    EXPECT_EQ(TextOf(house->txtBidCost), "-");
    EXPECT_EQ(TextOf(house->txtBuyOutCost), "-");
    EXPECT_EQ(house->mFilterJob->options().front(), Term("auction_class_all")) << "the options read in the player's words";
    // Option 0 stands for no filter, so the option index is also the grade number sent to the
    // server.
    EXPECT_EQ(house->mFilterGrade->options().at(3), Term("grade_3"));
}

TEST_F(AuctionHouseTest, TheItemFiltersForEveryClassResetTheClassAndSearchOnce)
{
    house->mFilterJob->SetValue(2);
    house->mFilterGrade->SetValue(4);
    // Item 6 applies to every class, so the tab sets the class filter back to 0. That reset
    // changes a dropdown from code and must not send a search of its own, or the count below would
    // be 5.
    house->mFilterIem->SetValue(6);
    const auto searches = Queued("/auction/search");
    ASSERT_EQ(searches.size(), 4u) << "the opening search and one for each change";
    EXPECT_EQ(searches[1].Dump(), R"({"filterClass":2,"filterGrade":0,"filterItem":0,"page":1,"num":200})");
    // The single request for the item already carries the reset class and keeps grade 4 from the
    // change before it.
    EXPECT_EQ(searches[3].Dump(), R"({"filterClass":0,"filterGrade":4,"filterItem":6,"page":1,"num":200})");
    EXPECT_EQ(house->mFilterJob->value(), 0);
    EXPECT_EQ(TakeButtonSounds(), 0) << "a filter change searches without the sound";
    SkipAnswers();
    ASSERT_TRUE(platform::ui::Tap(house->btnSearch));
    EXPECT_EQ(TakeButtonSounds(), 1);
}

TEST_F(AuctionHouseTest, SelectingShowsTheNextBidAndTheBuyOutAndTappingAgainClears)
{
    // The second auction has a bid, so its next bid is 20000 x 21 / 20 = 21000, shown as 2.1000
    // EOS, while the first stays at its current price. Its buy-out price of 0 reads as a word
    // rather than as 0.0000 EOS.
    Listed({ Auction("a1"), Auction("a2", R"({"currentBidId":"b9","buyOutPrice":0})") });
    ASSERT_EQ(RowIds(house->objContent), (std::vector<std::string> { "a1", "a2" }));

    ASSERT_TRUE(platform::ui::Tap(&Row(0)->gameObject()));
    EXPECT_EQ(TextOf(house->txtBidCost), "2.0000 EOS");
    EXPECT_EQ(TextOf(house->txtBuyOutCost), "2.5000 EOS");
    // One check mark serves the whole list and is moved under the selected row.
    EXPECT_EQ(house->objCheckBox->transform().parent(), &Row(0)->transform());
    EXPECT_TRUE(Shown(house->objCheckBox));

    ASSERT_TRUE(platform::ui::Tap(&Row(1)->gameObject()));
    EXPECT_EQ(TextOf(house->txtBidCost), "2.1000 EOS");
    EXPECT_EQ(TextOf(house->txtBuyOutCost), Term("none"));
    EXPECT_EQ(house->objCheckBox->transform().parent(), &Row(1)->transform());
    // A move to another parent can keep an old offset, so the local position has to be zero for
    // the mark to sit on the new row.
    EXPECT_EQ(house->objCheckBox->transform().localPosition().x, 0);

    ASSERT_TRUE(platform::ui::Tap(&Row(1)->gameObject()));
    EXPECT_EQ(TextOf(house->txtBidCost), "-");
    EXPECT_FALSE(house->selectAuctionHouseNode);
    // With nothing selected the mark waits under the viewport, outside the rows, where clearing
    // the list cannot destroy it along with a row.
    EXPECT_EQ(house->objCheckBox->transform().parent(), &house->objViewport->transform());
    EXPECT_FALSE(house->objCheckBox->activeSelf());
}

TEST_F(AuctionHouseTest, BidAndBuyOutReserveTheSelection)
{
    Listed({ Auction("a1"), Auction("a2", R"({"buyOutPrice":0})") });
    ASSERT_TRUE(platform::ui::Tap(house->btnBid));
    EXPECT_EQ(InfoDialogTexts(), Terms({ "shop_selectItem" }));
    CloseInfos();

    house->OnClickAuctionHouseNode(Row(1));
    // Drops the sound of the selection so that the count below belongs to the buy-out tap alone.
    TakeButtonSounds();
    house->OnClickBuyOut();
    EXPECT_EQ(TakeButtonSounds(), 1);
    EXPECT_TRUE(Queued("/auction/reserveBid").empty()) << "no buy-out price, nothing to buy out";

    // A missing buy-out price blocks just the buy-out; the same auction can still be bid on.
    house->OnClickBid();
    const auto reservations = Queued("/auction/reserveBid");
    ASSERT_EQ(reservations.size(), 1u);
    EXPECT_EQ(reservations[0].Dump(), R"({"auctionId":"a2","buyOut":false})");
}

// The guest check sits in the bid handler. A guest's buy-out is reserved as usual and stops later,
// at the payment, where the bid id must not stay in the store.
TEST_F(AuctionHouseTest, AGuestMayNotBidButMayAskToBuyOut)
{
    SignInGuest();
    Listed({ Auction("a1") });
    house->OnClickAuctionHouseNode(Row(0));
    house->OnClickBid();
    EXPECT_EQ(InfoDialogTexts(), Terms({ "no_guest_user" }));
    EXPECT_TRUE(Queued("/auction/reserveBid").empty());
    house->OnClickBuyOut();
    ASSERT_EQ(Queued("/auction/reserveBid").size(), 1u);
    Reply("/auction/reserveBid", Parse(R"({"result":true,"bid":{"_id":5,"auctionId":"a1"},"bidPrice":"2.5000 EOS"})"));
    EXPECT_EQ(store->BidId, 0) << "no wallet can pay for a guest";
}

TEST_F(AuctionHouseTest, ABidAnswerUpdatesInPlaceWhileOpenAndRemovesOnceGone)
{
    Listed({ Auction("a1"), Auction("a2") });
    house->OnClickAuctionHouseNode(Row(0));

    Reply("/auction/bid", BidAnswer(true, Auction("a1", R"({"status":1,"currentBidPrice":21000})")));
    EXPECT_EQ(RowIds(house->objContent), (std::vector<std::string> { "a1", "a2" }));
    // The row shortens 21000 to 2.1 EOS, while the cost line at the bottom of the tab writes all
    // four decimals.
    EXPECT_EQ(TextOf(Row(0)->txtBid), "2.1 EOS") << "the row took the newer copy";
    EXPECT_TRUE(house->selectAuctionHouseNode) << "no rebuild while the auction is open";

    // Status 3 is not open, so a successful answer takes the auction out of the data and the rows,
    // and the selection goes with it.
    Reply("/auction/bid", BidAnswer(true, Auction("a1", R"({"status":3})")));
    Frames(1);
    EXPECT_EQ(RowIds(house->objContent), (std::vector<std::string> { "a2" }));
    EXPECT_EQ(house->mAuctionItems.Size(), 1u);
    EXPECT_FALSE(house->selectAuctionHouseNode);
    EXPECT_TRUE(InfoDialogTexts().empty());

    // A refused answer is not trusted to change the list: a2 stays although its record says 3, and
    // the player gets a message instead.
    Reply("/auction/bid", BidAnswer(false, Auction("a2", R"({"status":3})")));
    EXPECT_EQ(house->mAuctionItems.Size(), 1u);
    EXPECT_EQ(InfoDialogTexts(), Terms({ "auction_bid_refused" }));
}

TEST_F(AuctionHouseTest, ABidAnswerWithoutAReadableStatusKeepsTheAuction)
{
    Listed({ Auction("a1"), Auction("a2") });
    // No status, a null one and a text that is no number must all keep the auction. Treating an
    // unreadable status as 0, and so as not open, would remove an auction that may still be
    // running.
    for (const char* extra : { "", R"({"status":null})", R"({"status":"closed"})" }) {
        Reply("/auction/bid", BidAnswer(true, Auction("a1", extra)));
        Frames(1);
        EXPECT_EQ(RowIds(house->objContent), (std::vector<std::string> { "a1", "a2" })) << extra;
        EXPECT_EQ(house->mAuctionItems.Size(), 2u) << extra;
    }
}

TEST_F(AuctionHouseTest, AnAnswerThatIsNotAListKeepsTheRows)
{
    Listed({ Auction("a1") });
    // Neither answer may clear the list: the first has an object where the array belongs, the
    // second has an array but a false result.
    Reply("/auction/search", Parse(R"({"result":true,"auctions":{"_id":"a9"}})"));
    Reply("/auction/search", Parse(R"({"result":false,"auctions":[]})"));
    Frames(1);
    EXPECT_EQ(RowIds(house->objContent), (std::vector<std::string> { "a1" }));
    // A successful empty list is different: it means that no auction matched, and the rows go.
    Listed({});
    EXPECT_TRUE(RowIds(house->objContent).empty());
}

TEST_F(AuctionHouseTest, ALeftTabFollowsNoAnswerAndPaysNoReservation)
{
    Listed({ Auction("a1") });
    house->OnClickAuctionHouseNode(Row(0));
    house->OnClickBid();
    // Leaving the tab comes between the request and its answers, so the late empty list must not
    // clear the rows and the late reservation must not start a payment.
    house->OnDeactivate();
    Reply("/auction/search", ListAnswer("auctions", {}));
    Reply("/auction/reserveBid", Parse(R"({"result":true,"bid":{"_id":5,"auctionId":"a1"},"bidPrice":"2.5000 EOS"})"));
    EXPECT_EQ(RowIds(house->objContent), (std::vector<std::string> { "a1" }));
    EXPECT_EQ(store->BidId, 0);
}

TEST_F(AuctionHouseTest, CancelClearsTheSelectionAndKeepsTheCosts)
{
    Listed({ Auction("a1") });
    house->OnClickAuctionHouseNode(Row(0));
    ASSERT_TRUE(platform::ui::Tap(house->btnCancel));
    EXPECT_FALSE(house->selectAuctionHouseNode);
    // Cancel drops the selection but leaves the cost texts, unlike a second tap on the row, which
    // sets them back to a dash.
    EXPECT_EQ(TextOf(house->txtBidCost), "2.0000 EOS");
    ASSERT_TRUE(platform::ui::Tap(house->btnDetail));
    // The detail may open in either of two dialogs, so their counts are added; 0 means that
    // neither opened.
    EXPECT_EQ(OpenDialogs("ModalEquipItem") + OpenDialogs("ModalCompareItem"), 0) << "no selection, no detail";
}

// ---- My bids ----

class MyBidsTest : public testing::MarketFixture {
protected:
    void SetUp() override
    {
        MarketFixture::SetUp();
        bids = Make<wgShopBidding>("wgShopBidding");
        ASSERT_NE(bids, nullptr);
        Frames(1);
        bids->OnActivate();
    }
    void Listed(std::initializer_list<Json> holding, std::initializer_list<Json> outbid)
    {
        Json answer = ListAnswer("bids", holding);
        // ListAnswer is used here just to build an array; its throwaway member is read straight
        // back out and stored under the name the tab expects.
        answer.Set("bidOuts", ListAnswer("x", outbid)["x"]);
        Reply("/auction/getBids", answer);
        Frames(1);
    }
    // The list's content as the player reads it: rows by auction, notices and heading by name.
    std::vector<std::string> Reading() const
    {
        std::vector<std::string> names;
        for (const auto& child : bids->objContent->transform().children()) {
            // The notices stay in the content when they do not apply and are merely switched off,
            // so inactive children have to be skipped to get what the player sees.
            if (child->IsMarkedDestroyed() || !child->activeSelf())
                continue;
            const auto* row = child->GetComponent<wgAuctionHouseNode>();
            names.push_back(row ? row->mAuctionItem["_id"].AsString() : child->name());
        }
        return names;
    }

    wgShopBidding* bids = nullptr;
};

TEST_F(MyBidsTest, OpeningAsksForTheBidsAndEmptyListsShowBothNoticesAroundTheHeading)
{
    EXPECT_EQ(Queued("/auction/getBids").size(), 1u);
    Listed({}, {});
    // The heading separates the two lists, so each empty list puts its notice on its own side of
    // it.
    EXPECT_EQ(Reading(), (std::vector<std::string> { "objInfoNoBidding", "objTab", "objInfoNoBidFail" }));
}

TEST_F(MyBidsTest, TheListReadsHoldingRowsTheHeadingThenOutbidRows)
{
    Listed({ Auction("a1"), Auction("a2") }, { Auction("a3") });
    EXPECT_EQ(Reading(), (std::vector<std::string> { "a1", "a2", "objTab", "a3" }));
    // The second answer replaces the first: a3 must appear once, and the notice for the empty
    // upper list comes back.
    Listed({}, { Auction("a3"), Auction("a4") });
    EXPECT_EQ(Reading(), (std::vector<std::string> { "objInfoNoBidding", "objTab", "a3", "a4" }));
}

// Here the tab sends a zero buy-out price on and leaves the decision to the server, whereas the
// auction house tab stops it before any request.
TEST_F(MyBidsTest, SelectingShowsTheButtonsAndABuyOutOfZeroIsStillReserved)
{
    Listed({ Auction("a1", R"({"buyOutPrice":0})") }, {});
    auto* row = Rows(bids->objContent).at(0);
    EXPECT_FALSE(Shown(bids->objPanelBottomBtn));
    ASSERT_TRUE(platform::ui::Tap(&row->gameObject()));
    EXPECT_TRUE(Shown(bids->objPanelBottomBtn));
    EXPECT_EQ(bids->objCheckBox->transform().parent(), &row->transform());
    ASSERT_TRUE(platform::ui::Tap(bids->btnBuyOut));
    const auto reservations = Queued("/auction/reserveBid");
    ASSERT_EQ(reservations.size(), 1u);
    EXPECT_EQ(reservations[0].Dump(), R"({"auctionId":"a1","buyOut":true})");

    SkipAnswers();
    ASSERT_TRUE(platform::ui::Tap(&row->gameObject()));
    EXPECT_FALSE(Shown(bids->objPanelBottomBtn));
    EXPECT_FALSE(bids->selectAuctionHouseNode);
}

TEST_F(MyBidsTest, AnAuctionGoneFromTheMarketLeavesBothLists)
{
    // The same auction stands in both lists, so a removal that stopped at the first match would
    // leave a1 below the heading.
    Listed({ Auction("a1"), Auction("a2") }, { Auction("a1"), Auction("a3") });
    // Status 1 is still open, so this answer must change neither list; the next one, with status
    // 3, clears a1 from both.
    Reply("/auction/bid", BidAnswer(true, Auction("a1", R"({"status":1})")));
    Frames(1);
    EXPECT_EQ(Reading(), (std::vector<std::string> { "a1", "a2", "objTab", "a1", "a3" }));
    Reply("/auction/bid", BidAnswer(true, Auction("a1", R"({"status":3})")));
    Frames(1);
    EXPECT_EQ(Reading(), (std::vector<std::string> { "a2", "objTab", "a3" }));
}

TEST_F(MyBidsTest, WithNothingSelectedABidIsNotReserved)
{
    Listed({ Auction("a1") }, {});
    // The handler is called directly because the button panel is hidden while nothing is selected,
    // so the handler has to check the selection itself.
    bids->OnClickBid();
    EXPECT_EQ(InfoDialogTexts(), Terms({ "shop_selectItem" }));
    EXPECT_TRUE(Queued("/auction/reserveBid").empty());
}

} // namespace
} // namespace velmora
