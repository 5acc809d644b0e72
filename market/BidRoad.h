#pragma once

#include "platform/Json.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace velmora {

// The client's side of paying a bid, shared by the auction house and the my-bids tab; each
// tab holds one. A bid is never paid directly: the tab asks the game server to reserve it
// ("/auction/reserveBid"), the server answers with a bid id and the exact price, and the
// signed-in wallet pays that price to the contract with the memo "bid:" + auction + "|" +
// bid id. The wallet's transaction, reported by the store's "/scatter/bid" listener, makes
// the bid count.
//
// One reservation at a time per tab: from the tap until its answer, until the network's
// retry dialog drops it, or until the tab is left. One payment at a time in the game: while
// the store holds a bid id the wallet was asked to pay, a pay tap only says so, until the
// wallet's outcome is reported or kPendingTimeout real seconds pass (a wallet failure
// raises nothing). The time-out lifts only the block: the bid id stays, so a late outcome
// is still reported, until a new reservation replaces it.
class BidRoad {
public:
    static constexpr double kPendingTimeout = 300;
    // The largest bid id: the wallets take it as a 32-bit integer.
    static constexpr int64_t kLargestBidId = 2147483647;
    // The largest memo the chain's transfer carries, in bytes.
    static constexpr size_t kMemoLimit = 256;

    // Asks the server to reserve a bid on the auction ("buyOut" true for a buy-out). False,
    // and nothing sent, while a payment is under way (with "auction_bid_pending" shown), while
    // this road's last reservation is unanswered, or for an auction without an id.
    bool Reserve(const std::string& auctionId, bool buyOut);
    // "/auction/reserveBid": an answer to this road's reservation is checked (the reserved
    // auction, a bid id from 1 to kLargestBidId, an exact positive EOS price, a memo that
    // fits) and paid through the signed-in wallet. Anything else is logged and nothing paid;
    // a wallet that was not asked leaves the store's bid id 0.
    void OnReserveBid(const platform::Json& json);
    // Forgets the unanswered reservation (the tab is left): its answer will not be paid.
    void Drop();
    // The auction of the unanswered reservation; empty for none.
    const std::string& Reserved() const { return mReserved; }

    // Whether a payment is under way: the store holds a bid id the wallet was asked to pay,
    // for less than kPendingTimeout real seconds.
    static bool IsPaying();
    // Forgets when the last payment began (for a fresh start of the store).
    static void ResetPayment();

private:
    std::string mReserved;
    static inline double sPayingSince = -kPendingTimeout;
};

} // namespace velmora
