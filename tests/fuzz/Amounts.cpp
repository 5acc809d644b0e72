// The money and amount readers: EOS amounts and chain assets, bid prices, the stake dialog's
// two amounts and the grouped number reader. Every amount read is written back to a text that
// reads as the same amount.
#include "FuzzSupport.h"

#include "foundation/Common.h"
#include "online/ModalEosStake.h"
#include "wallet/EosAmount.h"
#include "wallet/WalletService.h"

#include <optional>

using velmora::EosAmount;

namespace {

void CheckAmount(std::string_view text)
{
    const std::optional<int64_t> units = EosAmount::Parse(text);
    if (!units)
        return;
    if (EosAmount::Parse(EosAmount::Format(*units)) != units)
        velmora::fuzz::Fail("an amount written with four decimals reads as another amount");
    if (EosAmount::Parse(EosAmount::FormatGeneral(*units)) != units)
        velmora::fuzz::Fail("an amount written with the decimals it needs reads as another amount");
    if (EosAmount::ParseAsset(EosAmount::Format(*units) + " EOS") != units)
        velmora::fuzz::Fail("an asset text reads as another amount");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    velmora::fuzz::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text = velmora::fuzz::Text(data, size);
    CheckAmount(text);
    const std::optional<int64_t> asset = EosAmount::ParseAsset(text);
    if (velmora::WalletService::IsBidPrice(text) && asset && *asset <= 0)
        velmora::fuzz::Fail("a bid price that is no positive amount was taken");
    velmora::Common::ConvertCommaNumber(text);

    // The stake dialog's two fields, split at the first line break.
    const size_t split = text.find('\n');
    const std::string_view cpu = text.substr(0, split);
    const std::string_view net = split == std::string_view::npos ? std::string_view {} : text.substr(split + 1);
    if (const auto amounts = velmora::ModalEosStake::ReadAmounts(cpu, net)) {
        if (amounts->cpu < 0 || amounts->net < 0 || (amounts->cpu == 0 && amounts->net == 0))
            velmora::fuzz::Fail("the stake dialog took a negative or empty stake");
        CheckAmount(cpu);
        CheckAmount(net);
    }
    return 0;
}
