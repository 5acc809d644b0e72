/*
 * Holds the checks and text helpers that need no particular wallet. CheckBid runs the price test,
 * then the auction id test, and returns the first failure, so a bid with both wrong is reported
 * for its price.
 */
#include "wallet/WalletService.h"

#include "platform/Log.h"

namespace velmora {

bool WalletService::IsBidPrice(std::string_view price)
{
    constexpr std::string_view kSymbol = ".0000 EOS";
    constexpr std::string_view kUnit = " EOS";
    // The shortest price that passes has one digit before the point: "1.0000 EOS", 10 characters.
    if (price.size() < kSymbol.size() + 1 || !price.ends_with(kUnit))
        return false;
    const std::string_view amount = price.substr(0, price.size() - kUnit.size());
    const size_t point = amount.find('.');
    // For "12.3400 EOS" the amount is "12.3400" with the point at 2, and 7 - 2 - 1 = 4 decimals.
    // "1.5" leaves 1 and is refused.
    if (point == std::string_view::npos || point == 0 || amount.size() - point - 1 != 4)
        return false;
    bool positive = false;
    for (size_t i = 0; i < amount.size(); ++i) {
        // Only the first point is skipped; a second one fails the digit test below.
        if (i == point)
            continue;
        const char c = amount[i];
        if (c < '0' || c > '9')
            return false;
        // One non-zero digit is enough, so "0.0001 EOS" passes. No number is built, so a long
        // amount cannot overflow.
        positive = positive || c != '0';
    }
    return positive;
}

std::string WalletService::BidMemo(std::string_view auctionId, int64_t bidId)
{
    return "bid:" + std::string(auctionId) + "|" + std::to_string(bidId);
}

bool WalletService::IsMemoId(std::string_view id)
{
    if (id.empty())
        return false;
    for (const char c : id) {
        // Where char is signed, bytes of non-ASCII UTF-8 text would be negative and count as
        // control characters without this cast.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '|' || byte < 0x20 || byte == 0x7F)
            return false;
    }
    return true;
}

std::optional<std::string> WalletService::CheckBid(std::string_view serviceName, std::string_view auctionId,
    std::string_view bidPrice)
{
    std::string failure;
    if (!IsBidPrice(bidPrice))
        failure = "bid refused: the bid price is not a positive EOS amount";
    else if (!IsMemoId(auctionId))
        failure = "bid refused: the auction id cannot go into a memo";
    else
        return std::nullopt;
    // Neither value is a secret, but a hostile text could hold anything: only lengths go out.
    platform::Log::Warning("[" + std::string(serviceName) + "/Bid] - " + failure + " (price of "
        + std::to_string(bidPrice.size()) + " characters, auction id of " + std::to_string(auctionId.size())
        + " characters)");
    return failure;
}

std::string WalletService::TextOf(const platform::Json& value)
{
    if (value.IsString() || value.IsNumber())
        return value.AsString();
    return {};
}

} // namespace velmora
