/*
 * Pins down the text form of EOS amounts, which are held as int64 counts of 0.0001 EOS. Two tables
 * drive parsing and formatting, both ends of the int64 range included, and separate tests cover
 * the unit suffix and the machine's locale.
 */
#include "wallet/EosAmount.h"

#include "support/CommaLocale.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace velmora {
namespace {

struct ParseCase {
    const char* name;
    const char* text;
    // Empty means that the text must be refused.
    std::optional<int64_t> units;
};

// More than four decimals pass only if nothing is lost: 1.50000 gives 15000, while 0.00001 is a
// tenth of a unit and is refused. The limits are not symmetric: the digits ending in 5808 fit only
// with a minus sign.
const ParseCase kParseCases[] = {
    { "Whole", "12", 120000 },
    { "FourDecimals", "1234.5678", 12345678 },
    { "FewerDecimals", "1.5", 15000 },
    { "SmallestUnit", "0.0001", 1 },
    { "LeadingPoint", ".5", 5000 },
    { "TrailingPoint", "3.", 30000 },
    { "TrailingZerosBeyondFour", "1.50000", 15000 },
    { "Zero", "0", 0 },
    { "Negative", "-2.25", -22500 },
    { "ExplicitPlus", "+7", 70000 },
    { "SpacesAround", "  4.2 ", 42000 },
    { "LargestAmount", "922337203685477.5807", INT64_MAX },
    { "SmallestAmount", "-922337203685477.5808", INT64_MIN },
    { "PastLargest", "922337203685477.5808", std::nullopt },
    { "FifthDecimal", "0.00001", std::nullopt },
    { "Comma", "1,5", std::nullopt },
    { "Exponent", "1e3", std::nullopt },
    { "TwoPoints", "1.2.3", std::nullopt },
    { "Empty", "", std::nullopt },
    { "PointOnly", ".", std::nullopt },
    { "SignOnly", "-", std::nullopt },
    { "Letters", "abc", std::nullopt },
    { "InnerSpace", "1 000", std::nullopt },
    { "Unit", "1.0000 EOS", std::nullopt },
};

TEST(EosAmount, ParsesDecimalTextExactly)
{
    for (const auto& c : kParseCases)
        EXPECT_EQ(EosAmount::Parse(c.text), c.units) << c.name;
}

// Only the unit is optional, not the number, and another unit such as TLOS is refused rather than
// dropped.
TEST(EosAmount, ParseAssetDropsTheUnitOnlyWhenPresent)
{
    EXPECT_EQ(EosAmount::ParseAsset("12.5000 EOS"), 125000);
    EXPECT_EQ(EosAmount::ParseAsset("12.5000"), 125000);
    EXPECT_EQ(EosAmount::ParseAsset(" EOS"), std::nullopt);
    EXPECT_EQ(EosAmount::ParseAsset("1.0000 TLOS"), std::nullopt);
    EXPECT_EQ(EosAmount::ParseAsset("EOS"), std::nullopt);
}

struct FormatCase {
    int64_t units;
    const char* fourDecimals;
    // Without trailing zeros or a bare point: 20 units give 0.002, and 120000 give 12.
    const char* general;
};

const FormatCase kFormatCases[] = {
    { 0, "0.0000", "0" },
    { 1, "0.0001", "0.0001" },
    { 20, "0.0020", "0.002" },
    { 12345, "1.2345", "1.2345" },
    { 15000, "1.5000", "1.5" },
    { 25000, "2.5000", "2.5" },
    { 10240003, "1024.0003", "1024.0003" },
    { 120000, "12.0000", "12" },
    { 12345678, "1234.5678", "1234.5678" },
    { -22500, "-2.2500", "-2.25" },
    { INT64_MAX, "922337203685477.5807", "922337203685477.5807" },
    { INT64_MIN, "-922337203685477.5808", "-922337203685477.5808" },
};

TEST(EosAmount, FormatsWithIntegerArithmetic)
{
    for (const auto& c : kFormatCases) {
        EXPECT_EQ(EosAmount::Format(c.units), c.fourDecimals) << c.units;
        EXPECT_EQ(EosAmount::FormatGeneral(c.units), c.general) << c.units;
        // Reading the formatted text back must give the same count, INT64_MIN included.
        EXPECT_EQ(EosAmount::Parse(EosAmount::Format(c.units)), c.units) << "round trip of " << c.units;
    }
}

TEST(EosAmount, IgnoresTheMachineLocale)
{
    // A locale that writes a comma for the decimal point must change nothing.
    test::CommaLocale locale;
    // Without a comma locale in force the checks below would prove nothing, so the test fails here
    // instead of passing.
    ASSERT_TRUE(locale.Active()) << test::CommaLocale::kMissing;
    EXPECT_EQ(EosAmount::Parse("1234.5678"), 12345678);
    EXPECT_EQ(EosAmount::Parse("1234,5678"), std::nullopt);
    EXPECT_EQ(EosAmount::Format(12345678), "1234.5678");
}

} // namespace
} // namespace velmora
