/*
 * Checks that auction prices stay exact on their way between typed text, JSON and whole units,
 * where one unit is 0.0001 and 1.5 is therefore 15000. Typed text and proposals are read into
 * units or refused, units are written back as text, and the next bid is worked out in units. The
 * chosen numbers sit where rounding, limits or an unclear notation would show.
 */
#include "market/AuctionPrice.h"

#include "market/AuctionRecord.h"
#include "wallet/EosAmount.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace velmora {
namespace {

using platform::Json;

// A text as a player may type it and the units it stands for; nullopt means it must be refused.
struct TypedCase {
    const char* name;
    const char* text;
    std::optional<int64_t> units;
};

void PrintTo(const TypedCase& c, std::ostream* os) { *os << c.name; }

class AuctionPriceTyped : public ::testing::TestWithParam<TypedCase> { };

TEST_P(AuctionPriceTyped, ReadsExactlyOrRefuses)
{
    EXPECT_EQ(AuctionPrice::ParseTyped(GetParam().text), GetParam().units) << GetParam().text;
}

// A comma counts as the decimal mark unless the text could mean thousands: "1,000" is refused,
// while "0,500" can only be a half. Decimals past the fourth are cut, so 1.23456 gives 12345. The
// upper limit is 2^53 - 1, up to which a double holds every whole number, and 16777217 is the
// first whole number a float cannot hold.
INSTANTIATE_TEST_SUITE_P(Texts, AuctionPriceTyped,
    ::testing::Values(TypedCase { "SmallestStart", "0.002", 20 }, TypedCase { "OneUnitBelowTheStart", "0.0019", 19 },
        TypedCase { "SevenUnits", "0.0007", 7 }, TypedCase { "FourDecimalsExactly", "1677.7217", 16777217 },
        TypedCase { "BlanksAround", "  1.5\t", 15000 }, TypedCase { "WholeNumber", "3", 30000 },
        TypedCase { "NoWholePart", ".5", 5000 }, TypedCase { "NoDecimals", "2.", 20000 },
        TypedCase { "CommaAsDecimalMark", "1,5", 15000 }, TypedCase { "CommaBeforeThreeDigitsAfterZero", "0,500", 5000 },
        TypedCase { "CommaLooksLikeAThousandsGroup", "1,000", std::nullopt },
        TypedCase { "FifthDecimalIsCutOff", "0.00015", 1 }, TypedCase { "DecimalsPastTheFourthAreFloored", "1.23456", 12345 },
        TypedCase { "TheLargest", "900719925474.0991", 9007199254740991 },
        TypedCase { "OneAboveTheLargest", "900719925474.0992", std::nullopt },
        TypedCase { "FarAboveTheLargest", "99999999999999999999", std::nullopt }, TypedCase { "NotANumber", "NaN", std::nullopt },
        TypedCase { "Exponent", "1e30", std::nullopt }, TypedCase { "Negative", "-1", std::nullopt },
        TypedCase { "Plus", "+1", std::nullopt }, TypedCase { "TwoMarks", "1.5.0", std::nullopt },
        TypedCase { "PointAndComma", "1,5.0", std::nullopt }, TypedCase { "Empty", "", std::nullopt },
        TypedCase { "MarkOnly", ".", std::nullopt }, TypedCase { "BlankInside", "1 5", std::nullopt }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AuctionPrice, AProposalIsWrittenSoItReadsBackAsTheSameUnits)
{
    struct ProposalCase {
        const char* json;
        std::optional<int64_t> units;
        const char* shown;
    };
    // Proposals may be JSON numbers or texts. Near 1024 a float moves in steps of about 0.00012,
    // so 1024.0003 would lose its last unit if it passed through one.
    const ProposalCase cases[] = {
        { "1.5", 15000, "1.5000" },
        { "0.002", 20, "0.0020" },
        { "1024.0003", 10240003, "1024.0003" },
        { "\"2.25\"", 22500, "2.2500" },
        { "7", 70000, "7.0000" },
    };
    for (const auto& c : cases) {
        auto parsed = Json::Parse(c.json);
        ASSERT_TRUE(parsed.Ok());
        const auto units = AuctionPrice::ReadProposal(parsed.value);
        // Stops here on a mismatch, since the lines below read the value and must not do so when
        // there is none.
        ASSERT_EQ(units, c.units) << c.json;
        EXPECT_EQ(AuctionPrice::Write(*units), c.shown);
        EXPECT_EQ(AuctionPrice::ParseTyped(AuctionPrice::Write(*units)), units) << "an untouched proposal passes";
    }
    // 1e-7 is valid JSON but smaller than one unit; it is refused, not turned into a price of
    // zero.
    for (const char* bad : { "null", "true", "{}", "-1", "1e-7" }) {
        auto parsed = Json::Parse(bad);
        // The text has to parse, so that the refusal comes from ReadProposal and not from broken
        // JSON.
        ASSERT_TRUE(parsed.Ok());
        EXPECT_FALSE(AuctionPrice::ReadProposal(parsed.value).has_value()) << bad;
    }
}

TEST(AuctionPrice, BothFormsOfAnAmountAreExact)
{
    struct FormCase {
        int64_t units;
        const char* fourDecimals;
        const char* shortForm;
    };
    // The long form keeps four decimals at all times, while the short one drops zeros at the end:
    // 25000 is "2.5000" and "2.5".
    const FormCase cases[] = {
        { 20, "0.0020", "0.002" },
        { 12345, "1.2345", "1.2345" },
        { 25000, "2.5000", "2.5" },
        { 10240003, "1024.0003", "1024.0003" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EosAmount::Format(c.units), c.fourDecimals);
        EXPECT_EQ(EosAmount::FormatGeneral(c.units), c.shortForm);
    }
}

TEST(AuctionPrice, TheNextBidRisesByFivePercentToTheNearestUnit)
{
    const auto next = [](const char* record) {
        auto parsed = Json::Parse(record);
        // EXPECT and not ASSERT, because ASSERT returns without a value and this lambda has to
        // return one.
        EXPECT_TRUE(parsed.Ok());
        return AuctionRecord::NextBidPrice(parsed.value);
    };
    // Without a currentBidId nobody has bid yet, so the price is asked as it stands; with one,
    // 20000 x 21 / 20 = 21000.
    EXPECT_EQ(next(R"({"currentBidPrice":20000})"), 20000);
    EXPECT_EQ(next(R"({"currentBidPrice":20000,"currentBidId":"b1"})"), 21000);
    EXPECT_EQ(next(R"({"currentBidPrice":12345})"), 12345);
    // 12345 x 21 / 20 = 12962.25, to the nearest unit.
    EXPECT_EQ(next(R"({"currentBidPrice":12345,"currentBidId":"b1"})"), 12962);
}

} // namespace
} // namespace velmora
