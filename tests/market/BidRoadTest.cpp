#include "market/BidRoad.h"

#include "foundation/net/QRXNetwork.h"
#include "platform/Engine.h"
#include "support/WalletStandIns.h"
#include "wallet/MeetOneService.h"
#include "wallet/ScatterService.h"
#include "wallet/WalletFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace velmora {
namespace {

using platform::Json;

constexpr const char* kKey = "EOS6savedPublicKeyOfThePlayer0000000000000000000000000";

// The bid road of one tab against the wallet-app stand-ins: a TokenPocket player linked
// through a saved account, the requests kept in the queue (no server is chosen), and each
// answer handed to the road as the tab's listener would.
class BidRoadTest : public testing::WalletFixture {
public:
    // Public because the case tables below call it through a BidRoadTest reference from inside a
    // derived test class, where C++ does not allow access to a protected member.
    void SignIn(const std::string& wallet)
    {
        store->Wallet = wallet;
        store->Account = { wallet, wallet == "GUEST" ? "" : "velmoraplay1", wallet == "GUEST" ? "" : kKey, "" };
        store->UserInfo = Parse(R"({"_id":"u1","wallet":")" + wallet + R"(","crystal":100})");
    }

protected:
    void SetUp() override
    {
        WalletFixture::SetUp();
        tokenPocket.emplace();
        QRXNetwork::Instance();
        // The payment state is static, so a payment left pending by an earlier test would make
        // Reserve refuse here.
        BidRoad::ResetPayment();
        SignIn("tp");
        // The saved account has to exist before Setup runs, since the wallet is linked through it.
        SaveAccount("tp", "velmoraplay1", kKey);
        ASSERT_FALSE(ScatterService::Instance()->Setup().Failed());
        Frames(1);
        PopupManager::CloseLoading(false);
        // Events raised while the wallet was being set up are dropped so that a test sees its own.
        recorder->raised.clear();
    }
    void TearDown() override
    {
        tokenPocket.reset();
        WalletFixture::TearDown();
    }

    // With no server chosen nothing leaves the queue, so the result holds every request to that
    // path since the queue was last emptied, not just the newest.
    static std::vector<Json> Queued(std::string_view path)
    {
        std::vector<Json> bodies;
        for (const auto& request : QRXNetwork::Instance()->QueuedRequests())
            if (request.cmd == path)
                bodies.push_back(request.param);
        return bodies;
    }
    // A reservation answer of bid 7 on auction "a1" at 1.0500 EOS; `extra` replaces members.
    static Json Reservation(std::string_view extra = "")
    {
        // This is the valid answer to Reserve("a1", ...). A test replaces one member to spoil a
        // single condition; a replaced "bid" has to be given whole, because members are not merged
        // inside it.
        Json answer = Parse(R"({"result":true,"bid":{"_id":7,"auctionId":"a1"},"bidPrice":"1.0500 EOS"})");
        if (!extra.empty())
            for (const auto& [key, value] : Parse(extra).Members())
                answer.Set(key, value);
        return answer;
    }
    std::vector<test::WalletCall> Pushes() const { return tokenPocket->CallsTo("pushTransaction"); }
    static Json Transfer(const test::WalletCall& call) { return call.document["actions"][0]["data"]; }

    std::optional<test::TokenPocketStandIn> tokenPocket;
    BidRoad road;
};

TEST_F(BidRoadTest, ABidIsReservedPaidWithItsMemoAndReportedOnce)
{
    ASSERT_TRUE(road.Reserve("a1", false));
    const auto reservations = Queued("/auction/reserveBid");
    ASSERT_EQ(reservations.size(), 1u);
    EXPECT_EQ(reservations[0].Dump(), R"({"auctionId":"a1","buyOut":false})");

    road.OnReserveBid(Reservation());
    // The id is in the store by the time the wallet has been asked, since the outcome event brings
    // a transaction id and the report takes its bid id from the store.
    EXPECT_EQ(store->BidId, 7);
    ASSERT_EQ(Pushes().size(), 1u);
    const Json transfer = Transfer(Pushes()[0]);
    EXPECT_EQ(transfer["quantity"].AsString(), "1.0500 EOS");
    EXPECT_EQ(transfer["memo"].AsString(), "bid:a1|7");
    EXPECT_EQ(transfer["to"].AsString(), "velmoragame1");
    EXPECT_EQ(transfer["from"].AsString(), "velmoraplay1");

    Frames(1); // the wallet app answers
    const auto reports = Queued("/auction/bid");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0]["bidId"].AsLong(), 7);
    EXPECT_EQ(reports[0]["txId"].AsString(), tokenPocket->lastTransactionId);
    // Reporting clears the id and ends the payment, which lets the next bid begin.
    EXPECT_EQ(store->BidId, 0);
    EXPECT_FALSE(BidRoad::IsPaying());
}

TEST_F(BidRoadTest, ABuyOutPaysTheServersPrice)
{
    ASSERT_TRUE(road.Reserve("a1", true));
    EXPECT_EQ(Queued("/auction/reserveBid")[0].Dump(), R"({"auctionId":"a1","buyOut":true})");
    // The tap sent no price, so the amount paid can come from nowhere but the answer.
    road.OnReserveBid(Reservation(R"({"bidPrice":"25.0000 EOS"})"));
    ASSERT_EQ(Pushes().size(), 1u);
    EXPECT_EQ(Transfer(Pushes()[0])["quantity"].AsString(), "25.0000 EOS");
}

// Answers that must pay nothing: the store keeps no bid id, the wallet is never asked.
TEST_F(BidRoadTest, AnswersThatAreNotThisReservationsPayNothing)
{
    struct Case {
        const char* name;
        std::string answer;
    };
    // Each case breaks one condition of an otherwise valid answer, so a failure points to the
    // check that is missing. The bid id must be a whole number from 1 to 2147483647: 2147483648 is
    // one too many, and 7.5 must not be cut down to 7. The price must be a text with four
    // decimals, the symbol and an amount above zero.
    const Case cases[] = {
        { "refused", R"({"result":false,"bid":{"_id":7,"auctionId":"a1"},"bidPrice":"1.0500 EOS"})" },
        { "result as a number", Reservation(R"({"result":1})").Dump() },
        { "bid id 0", Reservation(R"({"bid":{"_id":0,"auctionId":"a1"}})").Dump() },
        { "bid id missing", Reservation(R"({"bid":{"auctionId":"a1"}})").Dump() },
        { "bid id 2^31", Reservation(R"({"bid":{"_id":2147483648,"auctionId":"a1"}})").Dump() },
        { "bid id negative", Reservation(R"({"bid":{"_id":-7,"auctionId":"a1"}})").Dump() },
        { "bid id not whole", Reservation(R"({"bid":{"_id":7.5,"auctionId":"a1"}})").Dump() },
        { "another auction", Reservation(R"({"bid":{"_id":7,"auctionId":"a2"}})").Dump() },
        { "auction missing", Reservation(R"({"bid":{"_id":7}})").Dump() },
        { "price without its four decimals", Reservation(R"({"bidPrice":"1.05 EOS"})").Dump() },
        { "price without its symbol", Reservation(R"({"bidPrice":"1.0500"})").Dump() },
        { "price as a number", Reservation(R"({"bidPrice":1.05})").Dump() },
        { "price of zero", Reservation(R"({"bidPrice":"0.0000 EOS"})").Dump() },
        { "bid not an object", Reservation(R"({"bid":"7"})").Dump() },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The address comparison picks out the first case, which runs on the state SetUp has just
        // made; later cases restart. It needs the loop variable to be a reference, as a copy would
        // never have the address of the first element.
        if (&c != cases)
            Restart();
        ASSERT_TRUE(road.Reserve("a1", false));
        road.OnReserveBid(Parse(c.answer));
        EXPECT_EQ(store->BidId, 0);
        EXPECT_TRUE(Pushes().empty());
        EXPECT_TRUE(road.Reserved().empty()) << "the reservation is answered, whatever the answer";
    }
}

TEST_F(BidRoadTest, AMemoLongerThanTheChainTakesPaysNothing)
{
    // The id alone just fills the limit. With "bid:" before it and "|7" after it, the memo is 6
    // characters too long, so the check has to measure the whole memo.
    const std::string longId(BidRoad::kMemoLimit, 'a');
    ASSERT_TRUE(road.Reserve(longId, false));
    road.OnReserveBid(Reservation(R"({"bid":{"_id":7,"auctionId":")" + longId + R"("}})"));
    EXPECT_TRUE(Pushes().empty());
    EXPECT_TRUE(log->Contains("too long"));
}

// The upper end of the accepted range, 2^31 - 1; one more is refused in the table above.
TEST_F(BidRoadTest, TheLargestBidIdIsPaid)
{
    ASSERT_TRUE(road.Reserve("a1", false));
    road.OnReserveBid(Reservation(R"({"bid":{"_id":2147483647,"auctionId":"a1"}})"));
    ASSERT_EQ(Pushes().size(), 1u);
    EXPECT_EQ(Transfer(Pushes()[0])["memo"].AsString(), "bid:a1|2147483647");
}

TEST_F(BidRoadTest, ADoubleTapReservesOnceAndARepeatedAnswerPaysOnce)
{
    ASSERT_TRUE(road.Reserve("a1", false));
    EXPECT_FALSE(road.Reserve("a1", false));
    // An open reservation blocks other auctions too, not just a second tap on the same one.
    EXPECT_FALSE(road.Reserve("a2", true));
    EXPECT_EQ(Queued("/auction/reserveBid").size(), 1u);
    road.OnReserveBid(Reservation());
    // The first answer used up the reservation, so the repeat matches nothing and the player is
    // not charged twice.
    road.OnReserveBid(Reservation());
    EXPECT_EQ(Pushes().size(), 1u);
}

TEST_F(BidRoadTest, ALeftTabPaysNoLateAnswer)
{
    ASSERT_TRUE(road.Reserve("a1", false));
    // Drop forgets the reservation, so an answer that fits it in every member still finds nothing
    // to match.
    road.Drop();
    road.OnReserveBid(Reservation());
    EXPECT_TRUE(Pushes().empty());
    EXPECT_EQ(store->BidId, 0);
}

TEST_F(BidRoadTest, TwoWalletOutcomesReportTheBidOnce)
{
    tokenPocket->pushReply = test::WalletReply::Silent;
    ASSERT_TRUE(road.Reserve("a1", false));
    road.OnReserveBid(Reservation());
    EventManager::TriggerEvent("/scatter/bid", "/scatter/bid", Parse(R"({"txID":"t1"})"));
    EventManager::TriggerEvent("/scatter/bid", "/scatter/bid", Parse(R"({"txID":"t2"})"));
    const auto reports = Queued("/auction/bid");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0]["txId"].AsString(), "t1");
}

// The wallet app refuses: nothing is raised, so the payment holds off every pay tap until
// its time runs out; the bid id stays, and an outcome that comes after all is reported.
TEST_F(BidRoadTest, AnUnansweredPaymentHoldsOffPayTapsUntilItsTimeThenStillReports)
{
    tokenPocket->pushReply = test::WalletReply::Refuse;
    ASSERT_TRUE(road.Reserve("a1", false));
    road.OnReserveBid(Reservation());
    Frames(1);
    EXPECT_TRUE(Queued("/auction/bid").empty());
    EXPECT_EQ(store->BidId, 7);
    ASSERT_TRUE(BidRoad::IsPaying());

    // A second road stands for another tab. It has no reservation of its own, yet it is refused
    // because the pending payment is shared.
    BidRoad other;
    EXPECT_FALSE(other.Reserve("a2", false));
    EXPECT_EQ(InfoDialogTexts(), std::vector<std::string> { platform::Localization::Get("auction_bid_pending") });
    EXPECT_EQ(Queued("/auction/reserveBid").size(), 1u);

    // Moves the engine's time on by the whole timeout, which ends the hold without a real wait.
    platform::Engine::Step(BidRoad::kPendingTimeout);
    EXPECT_FALSE(BidRoad::IsPaying());
    EXPECT_EQ(store->BidId, 7) << "only the tap block lifts";
    // This new reservation has no answer yet, so it has not replaced bid 7 in the store, and the
    // late outcome below is still reported for bid 7.
    EXPECT_TRUE(other.Reserve("a2", false));

    EventManager::TriggerEvent("/scatter/bid", "/scatter/bid", Parse(R"({"txID":"late1"})"));
    const auto reports = Queued("/auction/bid");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0]["bidId"].AsLong(), 7);
    EXPECT_EQ(reports[0]["txId"].AsString(), "late1");
}

TEST_F(BidRoadTest, AWalletThatCannotBeAskedLeavesNoBidId)
{
    struct Case {
        const char* name;
        std::function<void(BidRoadTest&)> arrange;
    };
    const Case cases[] = {
        { "a guest", [](BidRoadTest& t) { t.SignIn("GUEST"); } },
        { "a wallet never linked", [](BidRoadTest& t) { t.SignIn("nova"); } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (&c != cases)
            Restart();
        c.arrange(*this);
        // The reservation itself goes through; the failure comes when the wallet is asked. By then
        // the id may be in the store, so it has to be gone again, and no payment may be left
        // pending to block later taps.
        ASSERT_TRUE(road.Reserve("a1", false));
        road.OnReserveBid(Reservation());
        EXPECT_EQ(store->BidId, 0);
        EXPECT_TRUE(Pushes().empty());
        EXPECT_FALSE(BidRoad::IsPaying());
    }
}

TEST_F(BidRoadTest, APluginWalletGetsTheAuctionTheBidIdAndThePrice)
{
    test::PluginWalletStandIn meetOne(test::PluginWallet::MeetOne);
    SignIn("meetone");
    SaveAccount("meetone", "velmoraplay1", kKey);
    ASSERT_FALSE(MeetOneService::Instance()->Setup().Failed());
    Frames(1);
    ASSERT_TRUE(road.Reserve("a1", false));
    road.OnReserveBid(Reservation());
    const auto bids = meetOne.CallsTo("bid");
    ASSERT_EQ(bids.size(), 1u);
    // This wallet takes the auction id, the bid id and the price as separate arguments rather than
    // a finished memo. The bid id crosses the bridge as a 32-bit integer, which fits the largest
    // id the road accepts.
    EXPECT_EQ(bids[0].args, (platform::BridgeArgs { platform::AndroidActivity {}, std::string("velmoraplay1"), std::string("a1"),
                                int32_t { 7 }, std::string("1.0500 EOS") }));
    Frames(1);
    const auto reports = Queued("/auction/bid");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0]["txId"].AsString(), meetOne.lastTransactionId);
}

// Reserve refuses an empty id before it queues anything, so a record without an identity never
// reaches the server.
TEST_F(BidRoadTest, AnAuctionWithoutAnIdIsNeverReserved)
{
    EXPECT_FALSE(road.Reserve("", false));
    EXPECT_TRUE(Queued("/auction/reserveBid").empty());
}

} // namespace
} // namespace velmora
