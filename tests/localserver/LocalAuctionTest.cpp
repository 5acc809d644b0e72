/*
 * Plays auctions against the local server with two signed-in accounts, from registering a sale to
 * claiming its outcome. A bid takes two steps: reserveBid fixes the price and hands out a bid id,
 * and bid pays for that id with a transaction id. Ended auctions then show up in getFinished, and
 * claim hands over the item, refund or payout. The helpers wrap one request each and return the
 * raw answer, refusals included. Tests move the fixture's clock, now, to let auctions run out
 * instead of waiting.
 */
#include "LocalGameFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <string>
#include <vector>

namespace velmora {
namespace {

using nlohmann::json;

constexpr const char* kSeller = "velmoraseller";
constexpr const char* kBuyer = "velmorabuyer1";

// Two wallet players with heroes and the seed's market: a seller with the starting items and
// 500 crystals, and a buyer.
class LocalAuctionTest : public testing::LocalGameFixture {
protected:
    // Both sign-ins return tokens, and the requests below are told apart by them. The account
    // names serve just for signing in and for UserOf.
    void SetUp() override
    {
        LocalGameFixture::SetUp();
        seller = SignInWithHero(kSeller, "tp");
        buyer = SignInWithHero(kBuyer, "tp");
    }
    // Returns the first item whose worn state matches and whose group is below 500: 410 / 100 is 4
    // and passes, 500 / 100 is 5 and does not. The result is empty when nothing fits. A registered
    // item leaves the inventory, so calling this again after a sale gives the next item.
    std::string FirstItem(const std::string& token, bool equipped = false)
    {
        const json inventory = InventoryOf(token);
        for (const auto& item : inventory)
            if ((item.value("equipState", 0) == 1) == equipped && item.value("group", 0) / 100 < 5)
                return item["_id"];
        return {};
    }
    // Sells as the seller. The time is in seconds, 28800 being 8 hours, and prices are in
    // ten-thousandths of an EOS, so 25000 is later shown as "2.5000 EOS".
    json Sell(const std::string& itemId, int time = 28800, int64_t start = 15000, int64_t buyOut = 25000)
    {
        return Ask("/auction/register", { { "itemId", itemId }, { "time", time }, { "startPrice", start }, { "buyOutPrice", buyOut } }, seller);
    }
    // A filter of 0 lets everything through, and 200 is the largest page size the server takes, so
    // one call sees the whole small market.
    json Search(const std::string& token, int grade = 0, int item = 0, int cls = 0)
    {
        return Ask("/auction/search", { { "filterClass", cls }, { "filterGrade", grade }, { "filterItem", item }, { "page", 1 }, { "num", 200 } }, token);
    }
    // The market's auction of the seed's seller.
    json SeedAuction(const std::string& seller)
    {
        const json found = Search(buyer);
        for (const auto& auction : found["auctions"])
            if (auction["item"].value("code", 0) == kSeedCodes.at(seller))
                return auction;
        return nullptr;
    }
    json Reserve(const std::string& token, const std::string& auctionId, bool buyOut)
    {
        return Ask("/auction/reserveBid", { { "auctionId", auctionId }, { "buyOut", buyOut } }, token);
    }
    // The reservation must be an accepted one, since the bid id is read from a const JSON value,
    // where the key has to exist. A test picks txId freely, but it counts once across all bids, so
    // tests use a new one unless the reuse is the point.
    json Pay(const std::string& token, const json& reservation, const std::string& txId)
    {
        return Ask("/auction/bid", { { "bidId", reservation["bid"]["_id"] }, { "txId", txId } }, token);
    }
    json Finished(const std::string& token) { return Ask("/auction/getFinished", json::object(), token); }

    // Each seed seller has one listing with its own item code. The tests use them for different
    // cases: Aldric's ends soonest, Brenna's has no buy-out price, and Dagny's has a rival who
    // bids back.
    inline static const std::map<std::string, int64_t> kSeedCodes { { "Aldric", 500004 }, { "Brenna", 500006 }, { "Dagny", 500005 } };
    std::string seller;
    std::string buyer;
};

TEST_F(LocalAuctionTest, SellingChargesTheFeeAndListsTheSale)
{
    const std::string itemId = FirstItem(seller);
    const json proposal = Ask("/auction/recommendPrice", { { "itemId", itemId } }, seller);
    ASSERT_EQ(proposal.value("result", false), true) << proposal.dump();
    EXPECT_TRUE(proposal["startPrice"].is_number());
    EXPECT_TRUE(proposal["buyOut"].is_number());

    const json answer = Sell(itemId, 86400);
    ASSERT_EQ(answer.value("result", false), true) << answer.dump();
    EXPECT_EQ(answer["item"]["_id"], itemId);
    // Exactly one fee is gone although a price proposal was asked for first, so the proposal
    // itself is free.
    EXPECT_EQ(answer["remainCrystal"], 500 - 20) << "the 24-hour fee, product 16";
    const json inventory = InventoryOf(seller);
    for (const auto& item : inventory)
        EXPECT_NE(item["_id"], itemId);
    const json sales = Ask("/auction/getSalesList", json::object(), seller)["salesList"];
    ASSERT_EQ(sales.size(), 1u);
    EXPECT_EQ(sales[0]["currentBidPrice"], 15000);
    EXPECT_EQ(sales[0]["buyOutPrice"], 25000);
    // The test clock stands at noon, so 86400 seconds later is noon of the next day.
    EXPECT_EQ(sales[0]["endTime"], "2024-03-08T12:00:00.000Z");
    EXPECT_EQ(sales[0]["mybids"], json::array());
}

TEST_F(LocalAuctionTest, ASaleIsRefusedAndNothingChangesWhenAnyCheckFails)
{
    const std::string itemId = FirstItem(seller);
    struct Case {
        const char* name;
        json body;
    };
    // Each body breaks one rule and keeps the others: 19 is one below the lowest start price, 29
    // is one below its start of 30, and the last one sends the right number as a text.
    const Case cases[] = {
        { "no such duration", { { "itemId", itemId }, { "time", 3600 }, { "startPrice", 20 }, { "buyOutPrice", 0 } } },
        { "a start below 20", { { "itemId", itemId }, { "time", 28800 }, { "startPrice", 19 }, { "buyOutPrice", 0 } } },
        { "a buy-out below the start", { { "itemId", itemId }, { "time", 28800 }, { "startPrice", 30 }, { "buyOutPrice", 29 } } },
        { "no such item", { { "itemId", "nothing" }, { "time", 28800 }, { "startPrice", 30 }, { "buyOutPrice", 0 } } },
        { "prices as text", { { "itemId", itemId }, { "time", 28800 }, { "startPrice", "30" }, { "buyOutPrice", 0 } } },
    };
    for (const auto& c : cases) {
        const json answer = Ask("/auction/register", c.body, seller);
        // The default is the failing value: an answer without "result" reads as true here and
        // fails the check. Where success is expected, the default is false for the same reason.
        EXPECT_EQ(answer.value("result", true), false) << c.name;
    }
    EXPECT_TRUE(Ask("/auction/getSalesList", json::object(), seller)["salesList"].empty());
    // The full 500 crystals show that the fee is not taken before the checks have passed.
    EXPECT_EQ(UserOf(kSeller, "tp")["crystal"], 500);
}

TEST_F(LocalAuctionTest, AGuestCannotSellAndAShortPurseIsRefused)
{
    const std::string guest = SignInWithHero("GUEST_000077");
    const json answer = Ask("/auction/register", { { "itemId", FirstItem(guest) }, { "time", 28800 }, { "startPrice", 20 }, { "buyOutPrice", 0 } }, guest);
    EXPECT_EQ(answer.value("result", true), false);
    // 259200 seconds are 72 hours. Ten sales at 50 crystals use up the 500, and the eleventh is
    // refused for the missing crystals, which the exact message tells apart from a missing item.
    for (int i = 0; i < 10; ++i)
        ASSERT_EQ(Sell(FirstItem(seller), 259200).value("result", false), true); // 50 crystals each: all 500
    EXPECT_EQ(Sell(FirstItem(seller), 259200).value("message", std::string()), "not enough crystals");
}

TEST_F(LocalAuctionTest, ACancelledSaleWaitsAsAnOutcomeAndItsClaimReturnsTheItem)
{
    const std::string itemId = FirstItem(seller);
    // The id comes from the sales list, since the answer to the registration is used here just to
    // see that the sale was accepted. A refused sale leaves the id empty and the next line stops
    // the test.
    const std::string auctionId = Sell(itemId)["item"].is_object() ? std::string(Ask("/auction/getSalesList", json::object(), seller)["salesList"][0]["_id"]) : "";
    ASSERT_FALSE(auctionId.empty());
    EXPECT_EQ(Ask("/auction/cancelSale", { { "auctionId", auctionId } }, buyer).value("result", true), false) << "not the buyer's";
    ASSERT_EQ(Ask("/auction/cancelSale", { { "auctionId", auctionId } }, seller).value("result", false), true);
    EXPECT_TRUE(Ask("/auction/getSalesList", json::object(), seller)["salesList"].empty());

    const json finished = Finished(seller);
    ASSERT_EQ(finished["auctions"].size(), 1u);
    // Status -1 marks a cancelled sale. The item does not come back with the cancelling but with
    // the claim below, and a second claim finds nothing to collect.
    EXPECT_EQ(finished["auctions"][0]["auctionStatus"], -1);
    const json claim = Ask("/auction/claim", { { "auctionId", auctionId } }, seller);
    ASSERT_EQ(claim.value("result", false), true) << claim.dump();
    EXPECT_EQ(claim["auction"]["_id"], auctionId);
    EXPECT_EQ(claim["updateItem"]["_id"], itemId);
    EXPECT_EQ(Ask("/auction/claim", { { "auctionId", auctionId } }, seller).value("result", true), false) << "collected once";
}

TEST_F(LocalAuctionTest, TheSeedsListingsAreSearchedByGradeAndKind)
{
    const json all = Search(buyer)["auctions"];
    EXPECT_EQ(all.size(), 5u);
    EXPECT_EQ(all[0]["item"]["code"], 500004) << "the soonest ending first";
    const json rare = Search(buyer, 3)["auctions"];
    EXPECT_EQ(rare.size(), 2u);
    // The arguments are grade, item kind and class. Kind 7 selects the pets, and class 1 does not
    // filter them out.
    const json pets = Search(buyer, 0, 7, 1)["auctions"];
    ASSERT_EQ(pets.size(), 1u) << "the pets are for every class";
    EXPECT_EQ(pets[0]["item"]["code"], 600001);
    const json fighterWeapons = Search(buyer, 0, 1, 1)["auctions"];
    EXPECT_EQ(fighterWeapons.size(), 2u);
    // One more than the largest page size is refused as a whole and not cut down to 200.
    EXPECT_EQ(Ask("/auction/search", { { "filterClass", 0 }, { "filterGrade", 0 }, { "filterItem", 0 }, { "page", 1 }, { "num", 201 } }, buyer)
                  .value("result", true),
        false);
}

TEST_F(LocalAuctionTest, AReservationNamesItsBidAndTheExactPrice)
{
    const json plain = SeedAuction("Brenna");
    const json first = Reserve(buyer, plain["_id"], false);
    ASSERT_EQ(first.value("result", false), true) << first.dump();
    EXPECT_EQ(first["bid"]["auctionId"], plain["_id"]);
    EXPECT_TRUE(first["bid"]["_id"].is_number_integer());
    EXPECT_GE(first["bid"]["_id"].get<int64_t>(), 1);
    EXPECT_EQ(first["bidPrice"], "1.2345 EOS") << "nobody bid yet: the current price";
    // The refused buy-out leaves the earlier reservation intact, as the payment for it right after
    // still goes through.
    EXPECT_EQ(Reserve(buyer, plain["_id"], true).value("message", std::string()), "the auction has no buy-out price");
    ASSERT_EQ(Pay(buyer, first, "tx-1").value("result", false), true);

    const json raised = Reserve(seller, plain["_id"], false);
    // 12345 x 21 / 20 is 12962.25, which becomes 12962 units or "1.2962 EOS". The raise of 5 %
    // applies since a paid bid now stands; a mere reservation does not raise the price.
    EXPECT_EQ(raised["bidPrice"], "1.2962 EOS") << "12345 x 21 / 20, to the nearest unit";
    EXPECT_NE(raised["bid"]["_id"], first["bid"]["_id"]);
    EXPECT_EQ(Reserve(buyer, plain["_id"], false).value("result", true), false) << "the highest bidder may not outbid themselves";
}

TEST_F(LocalAuctionTest, APaymentCountsOnceAndOnlyForItsOwnReservation)
{
    const json plain = SeedAuction("Brenna");
    const json reservation = Reserve(buyer, plain["_id"], false);
    // A refused payment does not use up its transaction id: the buyer pays with the same "tx-2" on
    // the next line.
    EXPECT_EQ(Pay(seller, reservation, "tx-2").value("result", true), false) << "another player's reservation";
    const json paid = Pay(buyer, reservation, "tx-2");
    ASSERT_EQ(paid.value("result", false), true) << paid.dump();
    EXPECT_EQ(paid["auction"]["status"], 1);
    EXPECT_EQ(paid["auction"]["currentBidPrice"], 12345);
    EXPECT_EQ(paid["auction"]["currentBidId"], reservation["bid"]["_id"]);
    EXPECT_EQ(paid["auction"]["mybids"].size(), 1u);
    // A new transaction id is used here, so the refusal can come just from the reservation being
    // paid already. The check below turns it round, with a new reservation and a used transaction.
    EXPECT_EQ(Pay(buyer, reservation, "tx-3").value("result", true), false) << "a reservation is paid once";
    const json again = Reserve(seller, plain["_id"], false);
    EXPECT_EQ(Pay(seller, again, "tx-2").value("result", true), false) << "a transaction counts once";

    const json bids = Ask("/auction/getBids", json::object(), buyer);
    ASSERT_EQ(bids["bids"].size(), 1u);
    EXPECT_TRUE(bids["bidOuts"].empty());
}

TEST_F(LocalAuctionTest, TheRivalOutbidsAtOnceAndTheBidEndsAsARefund)
{
    const json contested = SeedAuction("Dagny");
    const json paid = Pay(buyer, Reserve(buyer, contested["_id"], false), "tx-4");
    ASSERT_EQ(paid.value("result", false), true);
    // The rival's bid is already in the answer to the payment: 30000 x 21 / 20 is 31500. The
    // player is outbid at once, so the auction is listed under bidOuts and not under bids.
    EXPECT_EQ(paid["auction"]["currentBidPrice"], 31500) << "the rival's 5 % over the player's 30000";
    const json bids = Ask("/auction/getBids", json::object(), buyer);
    EXPECT_TRUE(bids["bids"].empty());
    ASSERT_EQ(bids["bidOuts"].size(), 1u);
    EXPECT_EQ(bids["bidOuts"][0]["_id"], contested["_id"]);

    // Six minutes are enough for this auction to end.
    now += std::chrono::minutes(6);
    const json finished = Finished(buyer);
    ASSERT_EQ(finished["bids"].size(), 1u);
    EXPECT_EQ(finished["bids"][0]["bidStatus"], 2);
    // The entry shows the player's own lost bid of 30000, the amount to be refunded, and not the
    // rival's 31500.
    EXPECT_EQ(finished["bids"][0]["currentBidPrice"], 30000);
    EXPECT_TRUE(Ask("/user/getReddot", json::object(), buyer)["reddot"].contains("auction_result"));
    // The claim takes the bid id as a text, while paying took it as a number. On an integer,
    // dump() gives just the digits.
    const json claim = Ask("/auction/claim", { { "bidId", finished["bids"][0]["bidId"].dump() } }, buyer);
    ASSERT_EQ(claim.value("result", false), true) << claim.dump();
    EXPECT_FALSE(claim.contains("updateItem")) << "a refund brings no item";
    EXPECT_FALSE(Ask("/user/getReddot", json::object(), buyer)["reddot"].contains("auction_result"));
}

TEST_F(LocalAuctionTest, ABuyOutEndsTheAuctionTheWinnerClaimsTheItemAndTheSellerThePayout)
{
    Sell(FirstItem(seller), 28800, 15000, 25000);
    const json sale = Ask("/auction/getSalesList", json::object(), seller)["salesList"][0];
    const json reservation = Reserve(buyer, sale["_id"], true);
    EXPECT_EQ(reservation["bidPrice"], "2.5000 EOS");
    EXPECT_EQ(Reserve(seller, sale["_id"], false).value("result", true), false) << "not on one's own sale";
    const json paid = Pay(buyer, reservation, "tx-5");
    ASSERT_EQ(paid.value("result", false), true) << paid.dump();
    // Status 3 stands right after the payment: a buy-out ends the auction without the clock being
    // moved.
    EXPECT_EQ(paid["auction"]["status"], 3);
    EXPECT_TRUE(Ask("/auction/getSalesList", json::object(), seller)["salesList"].empty());

    const json won = Finished(buyer)["bids"];
    ASSERT_EQ(won.size(), 1u);
    EXPECT_EQ(won[0]["bidStatus"], 3);
    // The size is read before the claim, because it is the claim that puts the item into the
    // inventory.
    const size_t before = InventoryOf(buyer).size();
    const json claim = Ask("/auction/claim", { { "bidId", std::to_string(won[0]["bidId"].get<int64_t>()) } }, buyer);
    ASSERT_EQ(claim.value("result", false), true) << claim.dump();
    EXPECT_EQ(claim["updateItem"]["_id"], sale["item"]["_id"]);
    EXPECT_EQ(InventoryOf(buyer).size(), before + 1);

    const json sold = Finished(seller)["auctions"];
    ASSERT_EQ(sold.size(), 1u);
    EXPECT_EQ(sold[0]["auctionStatus"], 3);
    // 25000 x 95 / 100 is 23750; the remaining 1250 are kept back from the seller.
    EXPECT_EQ(sold[0]["payout"], 23750) << "95 % of 25000";
}

TEST_F(LocalAuctionTest, AnAuctionWithoutBidsEndsUnsoldAndTheStateSurvivesARestart)
{
    Sell(FirstItem(seller), 28800);
    EXPECT_FALSE(Ask("/user/getReddot", json::object(), seller)["reddot"].contains("auction_result"));
    // Nine hours pass the 8-hour sale. The server is then started again, so the sale has to come
    // from the saved state, and the seller signs in anew for a token.
    now += std::chrono::hours(9);
    Start();
    seller = SignIn(kSeller, "tp");
    EXPECT_TRUE(Ask("/user/getReddot", json::object(), seller)["reddot"].contains("auction_result")) << "settled for the dot";
    const json finished = Finished(seller)["auctions"];
    ASSERT_EQ(finished.size(), 1u);
    // Status 2 is a sale that ran out without a bid. Its completeTime is the planned end, noon
    // plus 8 hours, and not the later moment at which it was settled.
    EXPECT_EQ(finished[0]["auctionStatus"], 2);
    EXPECT_EQ(finished[0]["startPrice"], 15000);
    EXPECT_EQ(finished[0]["completeTime"], "2024-03-07T20:00:00.000Z");
}

TEST_F(LocalAuctionTest, AnAuctionThatEndedCannotBeReserved)
{
    // The auction is looked up while it is still running, and its id is used after its end.
    const json soon = SeedAuction("Aldric");
    now += std::chrono::minutes(4);
    EXPECT_EQ(Reserve(buyer, soon["_id"], false).value("message", std::string()), "the auction is over");
}

} // namespace
} // namespace velmora
