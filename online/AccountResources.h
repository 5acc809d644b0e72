#pragma once

#include "platform/Json.h"

#include <cstdint>
#include <optional>
#include <string>

namespace velmora {

// The chain resources of a wallet account, read from the "account" of a "/setting/getAccount"
// answer (the shape of an EOS chain account) and turned into the texts and bars of the
// account dialog's resource tab. Amounts are exact units of 0.0001 EOS throughout.
//
// A member the chain leaves out reads as 0: it omits "core_liquid_balance" at a zero balance
// and sends "refund_request" null when nothing is being refunded. A member that is there but
// cannot be read as an amount makes the whole account unreadable, so the tab never shows a
// total built from a wrong part.
class AccountResources {
public:
    // What the resource tab shows.
    struct Texts {
        std::string txtCPU;          // "used / max" of CPU time
        std::string txtNet;          // "used / max" of NET bandwidth
        std::string txtCPUStaking;   // "cpu_weight" as received ("0.0000 EOS" when absent)
        std::string txtNetStaking;   // "net_weight" as received ("0.0000 EOS" when absent)
        std::string txtBalance;      // the liquid balance in general format + " EOS"
        std::string txtStaking;      // staked, four decimals + " EOS"
        std::string txtRefunding;    // refunding, four decimals + " EOS"
        std::string txtTotalBalance; // balance + staked + refunding, four decimals + " EOS"
        float barCPU = 0;            // CPU used / max, 0 when max is 0 or below
        float barNet = 0;            // NET used / max, 0 when max is 0 or below
    };

    int64_t cpuUsed = 0; // microseconds
    int64_t cpuMax = 0;
    int64_t netUsed = 0; // bytes
    int64_t netMax = 0;
    int64_t liquid = 0;    // units of 0.0001 EOS
    int64_t cpuWeight = 0; // staked for CPU
    int64_t netWeight = 0; // staked for NET
    int64_t refundCpu = 0; // being refunded
    int64_t refundNet = 0;
    std::string cpuWeightText; // as received
    std::string netWeightText;

    // The resources of an account object; nothing (logged) when it is not an object or an
    // amount that is present cannot be read exactly, or the sums leave 64 bits.
    static std::optional<AccountResources> FromAccount(const platform::Json& account);

    // CPU and NET weight together.
    int64_t Staked() const { return cpuWeight + netWeight; }
    // CPU and NET refunds together.
    int64_t Refunding() const { return refundCpu + refundNet; }
    // Liquid balance, staked and refunding together.
    int64_t Total() const { return liquid + Staked() + Refunding(); }
    // used / max as a fraction for a bar: 0 for a max of 0 or below, never above 1.
    static float Fraction(int64_t used, int64_t max);
    // The tab's texts and bars.
    Texts MakeTexts() const;
};

} // namespace velmora
