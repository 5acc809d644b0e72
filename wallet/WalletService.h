#pragma once

#include "platform/Json.h"
#include "wallet/WalletResult.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// What every wallet service offers the screens: sign-in and the chain payments. Each
// operation shows the loading overlay, hands its request to the wallet app on the Android
// side and returns at once with a completed WalletResult; the wallet's outcome arrives
// later as a message to the service's scene object and, on success, is raised on the event
// bus ("/scatter/setup", "/scatter/login", "/scatter/bid", "/scatter/buycp"). A failure
// raises nothing.
//
// Callers never pick a service by hand: ForWallet / ForSignedIn apply the one rule. Stake,
// unstake and the zero transfer exist on ScatterService alone and are called on it
// directly, whichever wallet signed in.
class WalletService {
public:
    virtual ~WalletService() = default;

    // Links the wallet app and has the account authorised, unless the saved preferences
    // already hold an account of this wallet; outcome "/scatter/setup".
    virtual WalletResult Setup() = 0;
    // Signs the contract action "login" for the signed-in account; outcome "/scatter/login".
    virtual WalletResult Login() = 0;
    // Pays an auction bid of `bidPrice` (an EOS amount such as "1.5000 EOS"); outcome
    // "/scatter/bid". Refused without a wallet call when the price or the auction id is unsafe.
    virtual WalletResult Bid(const std::string& auctionId, int32_t bidId, const std::string& bidPrice) = 0;
    // Pays a crystal purchase of `cost` whole EOS; outcome "/scatter/buycp".
    virtual WalletResult BuyCP(int32_t cost, int32_t cpCode, int64_t gatchaId) = 0;

    // The service for a wallet kind, tested in the order "tp", "mykey", "meetone", "nova"
    // (made on first use); null for any other value, a guest included.
    static WalletService* ForWallet(std::string_view wallet);
    // ForWallet of the store's `Wallet`.
    static WalletService* ForSignedIn();

    // Whether a bid price has the exact form of a positive EOS amount: digits, a point,
    // four digits, " EOS" ("12.3400 EOS"; not "0.0000 EOS", "1.5 EOS" or " 1.0000 EOS").
    // A wallet answer's text member as the lenient readers give it: a JSON text, or a number's
    // decimal text; empty for anything else (an object where a name should be is not a name).
    static std::string TextOf(const platform::Json& value);

    static bool IsBidPrice(std::string_view price);
    // The memo of a bid's transfer: "bid:", the auction id, "|" and the bid id.
    static std::string BidMemo(std::string_view auctionId, int64_t bidId);
    // Whether a server id may go into a memo: not empty, no "|" (the memo's separator) and
    // no control character.
    static bool IsMemoId(std::string_view id);
    // The checks of a bid before anything is shown or sent: the failure (also logged under
    // `serviceName`), or nothing when the bid may go to the wallet.
    static std::optional<std::string> CheckBid(std::string_view serviceName, std::string_view auctionId,
        std::string_view bidPrice);
};

} // namespace velmora
