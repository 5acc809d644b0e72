/*
 * Feeds hand-written account JSON to AccountResources::FromAccount and checks what comes out. One
 * test runs a table of readable accounts through MakeTexts and compares the eight texts and two
 * bar fills. The other runs malformed accounts and expects an empty result plus a log line naming
 * the trouble. Together they fix the rule that an absent amount counts as zero, while one that is
 * present but unreadable refuses the whole account.
 */
#include "online/AccountResources.h"

#include "platform/Json.h"
#include "platform/Log.h"

#include <gtest/gtest.h>

#include <string>

namespace velmora {
namespace {

using platform::Json;

// EXPECT rather than ASSERT, because ASSERT needs a function returning void. After a parse failure
// the value is still returned and the caller goes on with it.
Json Parse(std::string_view text)
{
    auto parsed = Json::Parse(text);
    EXPECT_TRUE(parsed.Ok()) << parsed.error << " in " << text;
    return parsed.value;
}

struct ResourceCase {
    const char* name;
    const char* account;
    // Filled by position: CPU and net use, CPU and net stake, balance, staked sum, refunding sum,
    // total, then the two bars. Reordering the fields of Texts would shift the expectations
    // silently.
    AccountResources::Texts expected;
};

// Limits shared by most cases: 1.52 ms of 4.48 s CPU, 2.25 KB of 1 MB NET.
#define LIMITS R"("cpu_limit":{"used":1520,"max":4480000},"net_limit":{"used":2304,"max":1048576},)"

// Stakes are shown as sent, the balance loses its trailing zeros, and the sums keep four decimals.
// In RefundAddsToTheTotal the stakes give 3.0000, the refunds 0.2500 + 1.0001 = 1.2501, and with
// the balance 0.1234 the total is 4.3735. CPU is scaled by 1000 and net by 1024, so 2304 bytes
// read 2.25 KB.
const ResourceCase kCases[] = {
    { "BalanceStakeNoRefund",
        "{" LIMITS R"("total_resources":{"cpu_weight":"1.0000 EOS","net_weight":"0.5000 EOS"},"core_liquid_balance":"12.5000 EOS","refund_request":null})",
        { "1.52 ms / 4.48 s", "2.25 KB / 1.00 MB", "1.0000 EOS", "0.5000 EOS", "12.5 EOS", "1.5000 EOS", "0.0000 EOS",
            "14.0000 EOS", 1520.0f / 4480000, 2304.0f / 1048576 } },
    { "RefundAddsToTheTotal",
        "{" LIMITS R"("total_resources":{"cpu_weight":"2.0000 EOS","net_weight":"1.0000 EOS"},"core_liquid_balance":"0.1234 EOS","refund_request":{"net_amount":"0.2500 EOS","cpu_amount":"1.0001 EOS"}})",
        { "1.52 ms / 4.48 s", "2.25 KB / 1.00 MB", "2.0000 EOS", "1.0000 EOS", "0.1234 EOS", "3.0000 EOS", "1.2501 EOS",
            "4.3735 EOS", 1520.0f / 4480000, 2304.0f / 1048576 } },
    { "MissingBalanceReadsZero",
        "{" LIMITS R"("total_resources":{"cpu_weight":"0.1000 EOS","net_weight":"0.1000 EOS"}})",
        { "1.52 ms / 4.48 s", "2.25 KB / 1.00 MB", "0.1000 EOS", "0.1000 EOS", "0 EOS", "0.2000 EOS", "0.0000 EOS",
            "0.2000 EOS", 1520.0f / 4480000, 2304.0f / 1048576 } },
    { "AmountsWithoutTheUnit",
        "{" LIMITS R"("total_resources":{"cpu_weight":"1.0000","net_weight":"1.0000"},"core_liquid_balance":"100.0000"})",
        { "1.52 ms / 4.48 s", "2.25 KB / 1.00 MB", "1.0000", "1.0000", "100 EOS", "2.0000 EOS", "0.0000 EOS", "102.0000 EOS",
            1520.0f / 4480000, 2304.0f / 1048576 } },
    { "ExactWhereDoublesDrift",
        // 0.1 + 0.2 in doubles is 0.30000000000000004; units add up exactly.
        "{" LIMITS R"("total_resources":{"cpu_weight":"0.1000 EOS","net_weight":"0.2000 EOS"},"core_liquid_balance":"9007199254.7409 EOS"})",
        { "1.52 ms / 4.48 s", "2.25 KB / 1.00 MB", "0.1000 EOS", "0.2000 EOS", "9007199254.7409 EOS", "0.3000 EOS",
            "0.0000 EOS", "9007199255.0409 EOS", 1520.0f / 4480000, 2304.0f / 1048576 } },
    { "ZeroMaximumsGiveEmptyBars",
        R"({"cpu_limit":{"used":10,"max":0},"net_limit":{"used":5,"max":0},"total_resources":{"cpu_weight":"0.0000 EOS","net_weight":"0.0000 EOS"},"core_liquid_balance":"1.0000 EOS"})",
        { "10 us / 0 us", "5 Bytes / 0 Bytes", "0.0000 EOS", "0.0000 EOS", "1 EOS", "0.0000 EOS", "0.0000 EOS",
            "1.0000 EOS", 0, 0 } },
    { "OverusedBarsStopFull",
        R"({"cpu_limit":{"used":9000,"max":3000},"net_limit":{"used":2048,"max":1024}})",
        { "9.00 ms / 3.00 ms", "2.00 KB / 1.00 KB", "0.0000 EOS", "0.0000 EOS", "0 EOS", "0.0000 EOS", "0.0000 EOS",
            "0.0000 EOS", 1, 1 } },
};

TEST(AccountResources, TextsAndBarsOfAnAccount)
{
    for (const auto& c : kCases) {
        const auto resources = AccountResources::FromAccount(Parse(c.account));
        // Fatal, since the next line dereferences the result; a refusal here also ends the run for
        // the remaining cases.
        ASSERT_TRUE(resources.has_value()) << c.name;
        const AccountResources::Texts texts = resources->MakeTexts();
        EXPECT_EQ(texts.txtCPU, c.expected.txtCPU) << c.name;
        EXPECT_EQ(texts.txtNet, c.expected.txtNet) << c.name;
        EXPECT_EQ(texts.txtCPUStaking, c.expected.txtCPUStaking) << c.name;
        EXPECT_EQ(texts.txtNetStaking, c.expected.txtNetStaking) << c.name;
        EXPECT_EQ(texts.txtBalance, c.expected.txtBalance) << c.name;
        EXPECT_EQ(texts.txtStaking, c.expected.txtStaking) << c.name;
        EXPECT_EQ(texts.txtRefunding, c.expected.txtRefunding) << c.name;
        EXPECT_EQ(texts.txtTotalBalance, c.expected.txtTotalBalance) << c.name;
        // A bar is used / max held within 0 and 1: 9000 of 3000 gives 1, and a maximum of 0 gives
        // 0 instead of a division by zero.
        EXPECT_FLOAT_EQ(texts.barCPU, c.expected.barCPU) << c.name;
        EXPECT_FLOAT_EQ(texts.barNet, c.expected.barNet) << c.name;
    }
}

struct BadCase {
    const char* name;
    const char* account;
    // Text that the log must contain, mostly the name of the offending field.
    const char* logged;
};

TEST(AccountResources, UnreadableAccountsAreRefusedWithALogLine)
{
    // Amounts count in units of 0.0001, so 0.00001 cannot be held. The last case starts at
    // 9223372036854775807 units, the largest signed 64-bit value, and a stake of one more unit
    // overflows the sum.
    const BadCase cases[] = {
        { "NotAnObject", R"([1,2])", "no account object" },
        { "BalanceNotAnAmount", R"({"core_liquid_balance":"twelve EOS"})", "core_liquid_balance" },
        { "WeightAsNumber", R"({"total_resources":{"cpu_weight":1.5,"net_weight":"0.0000 EOS"}})", "cpu_weight" },
        { "RefundWithFiveDecimals", R"({"refund_request":{"net_amount":"0.00001 EOS","cpu_amount":"0.0000 EOS"}})", "net_amount" },
        { "SumPastSixtyFourBits",
            R"({"core_liquid_balance":"922337203685477.5807 EOS","total_resources":{"cpu_weight":"0.0001 EOS","net_weight":"0.0000 EOS"}})",
            "too large" },
    };
    for (const auto& c : cases) {
        // Made anew for each case and before the call, so a line logged by an earlier case cannot
        // satisfy this one.
        platform::LogCapture log;
        EXPECT_FALSE(AccountResources::FromAccount(Parse(c.account)).has_value()) << c.name;
        EXPECT_TRUE(log.Contains(c.logged)) << c.name;
    }
}

} // namespace
} // namespace velmora
