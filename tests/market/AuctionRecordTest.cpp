/*
 * Checks how AuctionRecord reads market records, handing JSON text straight to its static
 * functions without tabs, network or wallet. Value tables feed the two parameterized suites, one
 * for reading a single member as an identity or a whole amount, the other for deriving the next
 * bid. The plain tests cover missing members, the limits of the price arithmetic, the status
 * numbers and what counts as the player's own bid.
 */
#include "market/AuctionRecord.h"

#include "platform/Json.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace velmora {
namespace {

using platform::Json;

// A parse error is recorded with EXPECT, so the test goes on with whatever value the parser left;
// the message carries the text to tell which literal was malformed.
Json Parse(std::string_view text)
{
    auto parsed = Json::Parse(text);
    EXPECT_TRUE(parsed.Ok()) << parsed.error << " in " << text;
    return parsed.value;
}

struct ReadCase {
    const char* name;
    const char* value;
    std::string id;
    int64_t units;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in a failure instead
// of the raw bytes of the struct.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class AuctionRecordRead : public ::testing::TestWithParam<ReadCase> { };

TEST_P(AuctionRecordRead, ReadsIdentitiesAsTextAndPricesAsWholeUnits)
{
    // The value is spliced in as raw JSON, so a text case must bring its own quotes while null,
    // numbers, objects and arrays go in bare.
    const Json record = Parse(std::string(R"({"v":)") + GetParam().value + "}");
    EXPECT_EQ(AuctionRecord::ReadId(record["v"]), GetParam().id);
    EXPECT_EQ(AuctionRecord::ReadUnits(record["v"]), GetParam().units);
}

// Every value is read both ways. "65f0a1" starts with digits yet gives 0 units, not 65, because a
// text counts as an amount when the whole of it is decimal. Null, objects and arrays give an empty
// identity and 0.
INSTANTIATE_TEST_SUITE_P(Values, AuctionRecordRead,
    ::testing::Values(ReadCase { "Text", R"("65f0a1")", "65f0a1", 0 },
        ReadCase { "Number", "12345", "12345", 12345 },
        ReadCase { "DecimalText", R"("25000")", "25000", 25000 },
        ReadCase { "Null", "null", "", 0 },
        ReadCase { "Object", R"({"a":1})", "", 0 },
        ReadCase { "Array", "[1]", "", 0 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AuctionRecord, MissingMembersMatchNothingAndCostNothing)
{
    const Json empty = Json::Object();
    EXPECT_EQ(AuctionRecord::Id(empty), "");
    EXPECT_EQ(AuctionRecord::SaleId(empty), "");
    EXPECT_EQ(AuctionRecord::BidId(empty), "");
    EXPECT_EQ(AuctionRecord::NextBidPrice(empty), 0);
    EXPECT_FALSE(AuctionRecord::HasBid(empty));
    EXPECT_FALSE(AuctionRecord::HasMyBid(empty));
    EXPECT_FALSE(AuctionRecord::IsOpen(empty));
    EXPECT_FALSE(AuctionRecord::IsSold(empty));
    EXPECT_FALSE(AuctionRecord::IsWon(empty));
}

struct NextBidCase {
    const char* name;
    const char* record;
    int64_t next;
};

void PrintTo(const NextBidCase& c, std::ostream* os) { *os << c.name; }

class AuctionRecordNextBid : public ::testing::TestWithParam<NextBidCase> { };

TEST_P(AuctionRecordNextBid, RaisesByFivePercentOnlyOnceSomebodyBid)
{
    EXPECT_EQ(AuctionRecord::NextBidPrice(Parse(GetParam().record)), GetParam().next);
}

// Amounts are in ten-thousandths of an EOS, so 20000 is 2 EOS and a raise gives 20000 x 21 / 20 =
// 21000. A bid id may be a text or a number, but a null one leaves the price unraised.
INSTANTIATE_TEST_SUITE_P(Records, AuctionRecordNextBid,
    ::testing::Values(NextBidCase { "NobodyBidYet", R"({"currentBidPrice":20000})", 20000 },
        NextBidCase { "NullBidIdIsNoBid", R"({"currentBidPrice":20000,"currentBidId":null})", 20000 },
        NextBidCase { "RaisedFromTwoEos", R"({"currentBidPrice":20000,"currentBidId":"b1"})", 21000 },
        // 12345 x 21 / 20 = 12962.25: down to 12962.
        NextBidCase { "RoundedDown", R"({"currentBidPrice":12345,"currentBidId":7})", 12962 },
        // 10 x 21 / 20 = 10.5: a half goes up.
        NextBidCase { "HalfUp", R"({"currentBidPrice":10,"currentBidId":7})", 11 },
        // 30 x 21 / 20 = 31.5.
        NextBidCase { "AnotherHalfUp", R"({"currentBidPrice":30,"currentBidId":7})", 32 },
        NextBidCase { "PriceAsText", R"({"currentBidPrice":"20000","currentBidId":"b1"})", 21000 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AuctionRecord, RaisedPriceNeverOverflows)
{
    constexpr int64_t kLargest = std::numeric_limits<int64_t>::max();
    EXPECT_EQ(AuctionRecord::RaisedPrice(kLargest), kLargest);
    // The largest price that is a multiple of 20 steps and still fits: the result is
    // 9223372036854775800, seven below the limit. Multiplying by 21 before dividing by 20 would
    // overflow on the way, although the result itself fits.
    EXPECT_EQ(AuctionRecord::RaisedPrice(kLargest / 21 * 20), kLargest / 21 * 21);
    EXPECT_EQ(AuctionRecord::RaisedPrice(0), 0);
    EXPECT_EQ(AuctionRecord::RaisedPrice(-5), 0);
    // 1 x 21 / 20 = 1.05 rounds back to 1, so the smallest price does not grow.
    EXPECT_EQ(AuctionRecord::RaisedPrice(1), 1);
}

TEST(AuctionRecord, TheThreeStatusesTheClientTests)
{
    EXPECT_TRUE(AuctionRecord::IsOpen(Parse(R"({"status":1})")));
    EXPECT_FALSE(AuctionRecord::IsOpen(Parse(R"({"status":3})")));
    EXPECT_FALSE(AuctionRecord::IsOpen(Parse(R"({"status":-1})")));
    // A status sent as decimal text counts like the number.
    EXPECT_TRUE(AuctionRecord::IsOpen(Parse(R"({"status":"1"})")));

    EXPECT_TRUE(AuctionRecord::IsSold(Parse(R"({"auctionStatus":3})")));
    EXPECT_FALSE(AuctionRecord::IsSold(Parse(R"({"auctionStatus":2})")));
    EXPECT_FALSE(AuctionRecord::IsSold(Parse(R"({"auctionStatus":99})")));

    EXPECT_TRUE(AuctionRecord::IsWon(Parse(R"({"bidStatus":3})")));
    EXPECT_FALSE(AuctionRecord::IsWon(Parse(R"({"bidStatus":2})")));
    EXPECT_FALSE(AuctionRecord::IsWon(Parse(R"({"bidStatus":0})")));
}

TEST(AuctionRecord, IdentitiesOfTheFinishedRecordsAreTexts)
{
    EXPECT_EQ(AuctionRecord::SaleId(Parse(R"({"auctionId":42})")), "42");
    EXPECT_EQ(AuctionRecord::BidId(Parse(R"({"bidId":"b-7"})")), "b-7");
    EXPECT_EQ(AuctionRecord::Id(Parse(R"({"_id":2147483647})")), "2147483647");
}

TEST(AuctionRecord, OnlyAnEntryInMyBidsCountsAsMyBid)
{
    EXPECT_FALSE(AuctionRecord::HasMyBid(Parse(R"({"mybids":[]})")));
    EXPECT_TRUE(AuctionRecord::HasMyBid(Parse(R"({"mybids":[{"_id":"b"}]})")));
    // An object is not a list, so its member must not be taken for a bid.
    EXPECT_FALSE(AuctionRecord::HasMyBid(Parse(R"({"mybids":{"a":1}})")));
}

} // namespace
} // namespace velmora
