/*
 * Turns a chain account's JSON into exact integer amounts, and those into display texts and bar
 * fractions. FromAccount reads the counts, then the amounts, then proves that their sums fit, and
 * gives a result only if every amount passed. MakeTexts works on such a result and relies on that
 * check, because Staked, Refunding and Total add without one.
 */
#include "online/AccountResources.h"

#include "foundation/Common.h"
#include "platform/Log.h"
#include "wallet/EosAmount.h"

#include <string_view>

namespace velmora {

namespace {

using platform::Json;
using platform::Log;

// An amount member: absent or null reads as 0; a text is read exactly; anything else, or a
// text that is not an amount, is a fault.
bool ReadAmount(const Json& value, std::string_view name, int64_t& units)
{
    if (!value.IsValid() || value.IsNull()) {
        units = 0;
        return true;
    }
    // Only a text is accepted: a JSON number, even 0, falls through to the warning, and units
    // keeps its old value.
    if (value.IsString()) {
        if (const auto parsed = EosAmount::ParseAsset(value.AsString())) {
            units = *parsed;
            return true;
        }
    }
    // The text is the server's and holds no secret, but it may be long: the member is named.
    Log::Warning("[AccountResources] \"" + std::string(name) + "\" is not an EOS amount; the account is not shown");
    return false;
}

// Unlike an amount, a count is read without a check, so it cannot make the account unreadable.
int64_t ReadCount(const Json& limit, std::string_view member) { return limit[member].AsLong(); }

} // namespace

std::optional<AccountResources> AccountResources::FromAccount(const Json& account)
{
    if (!account.IsObject()) {
        Log::Warning("[AccountResources] the answer holds no account object");
        return std::nullopt;
    }
    AccountResources resources;
    const Json cpuLimit = account["cpu_limit"];
    const Json netLimit = account["net_limit"];
    resources.cpuUsed = ReadCount(cpuLimit, "used");
    resources.cpuMax = ReadCount(cpuLimit, "max");
    resources.netUsed = ReadCount(netLimit, "used");
    resources.netMax = ReadCount(netLimit, "max");

    const Json total = account["total_resources"];
    const Json refund = account["refund_request"];
    // A null or missing refund is replaced by an empty value, whose members count as absent and so
    // read as 0.
    const Json noRefund;
    const Json& refunds = refund.IsObject() ? refund : noRefund;
    // Reading stops at the first bad amount, so one account logs at most one such warning.
    if (!ReadAmount(account["core_liquid_balance"], "core_liquid_balance", resources.liquid)
        || !ReadAmount(total["cpu_weight"], "cpu_weight", resources.cpuWeight)
        || !ReadAmount(total["net_weight"], "net_weight", resources.netWeight)
        || !ReadAmount(refunds["cpu_amount"], "cpu_amount", resources.refundCpu)
        || !ReadAmount(refunds["net_amount"], "net_amount", resources.refundNet))
        return std::nullopt;
    // ReadAmount has already accepted this member, so a text here is a readable amount and can be
    // shown unchanged; absent or null becomes "0.0000 EOS".
    resources.cpuWeightText = total["cpu_weight"].IsString() ? total["cpu_weight"].AsString()
                                                             : EosAmount::Format(0) + " EOS";
    resources.netWeightText = total["net_weight"].IsString() ? total["net_weight"].AsString()
                                                             : EosAmount::Format(0) + " EOS";

    // Every sum the tab shows must stay inside 64 bits, or it would wrap into nonsense.
    int64_t staked = 0;
    int64_t refunding = 0;
    int64_t sum = 0;
    // The builtin returns true on overflow. Adding liquid and staked first, then refunding,
    // follows the order in Total, so its intermediate sum is covered too.
    if (__builtin_add_overflow(resources.cpuWeight, resources.netWeight, &staked)
        || __builtin_add_overflow(resources.refundCpu, resources.refundNet, &refunding)
        || __builtin_add_overflow(resources.liquid, staked, &sum) || __builtin_add_overflow(sum, refunding, &sum)) {
        Log::Warning("[AccountResources] the account's amounts are too large to add up; the account is not shown");
        return std::nullopt;
    }
    return resources;
}

float AccountResources::Fraction(int64_t used, int64_t max)
{
    // The max is tested first, which keeps zero out of the division: 5 of 0 gives 0, not 1.
    // Further, 150 of 100 gives 1 and 25 of 100 gives 0.25.
    if (max <= 0 || used <= 0)
        return 0;
    if (used >= max)
        return 1;
    // Dividing the integers directly would cut every remaining case down to 0.
    return static_cast<float>(static_cast<double>(used) / static_cast<double>(max));
}

AccountResources::Texts AccountResources::MakeTexts() const
{
    Texts texts;
    texts.txtCPU = Common::ConvertMilisecondsToString(cpuUsed) + " / " + Common::ConvertMilisecondsToString(cpuMax);
    texts.txtNet = Common::ConvertBytesToString(netUsed) + " / " + Common::ConvertBytesToString(netMax);
    texts.txtCPUStaking = cpuWeightText;
    texts.txtNetStaking = netWeightText;
    // Only the liquid balance uses the general format; the sums below keep four decimals.
    texts.txtBalance = EosAmount::FormatGeneral(liquid) + " EOS";
    texts.txtStaking = EosAmount::Format(Staked()) + " EOS";
    texts.txtRefunding = EosAmount::Format(Refunding()) + " EOS";
    texts.txtTotalBalance = EosAmount::Format(Total()) + " EOS";
    texts.barCPU = Fraction(cpuUsed, cpuMax);
    texts.barNet = Fraction(netUsed, netMax);
    return texts;
}

} // namespace velmora
