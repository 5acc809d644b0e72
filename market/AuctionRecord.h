#pragma once

#include "foundation/Common.h"
#include "platform/Json.h"

#include <cstdint>
#include <string>

namespace velmora {

// How the market reads its three records: a live auction ({"_id", "item", "currentBidPrice",
// "currentBidId", "buyOutPrice", "endTime", "mybids", "status"}), a finished sale
// ({"auctionId", "auctionStatus", "item", "currentBidPrice", "startPrice", "payout",
// "completeTime"}) and a finished bid ({"bidId", "bidStatus", "item", "currentBidPrice",
// "completeTime"}).
//
// Identities are texts whether the server sends a text or a number; prices are whole units
// of 0.0001 EOS whether sent as a number or as its decimal text. A member that cannot be read
// gives an empty identity (which matches nothing) or a price of 0.
class AuctionRecord {
public:
    // An identity member as text: a text as it is, a number as its decimal text, else "".
    static std::string ReadId(const platform::Json& value);
    // A price or status member as a whole number: a number cut toward zero, a text holding a
    // decimal integer; 0 for anything else.
    static int64_t ReadUnits(const platform::Json& value);

    // The live auction's identity ("_id").
    static std::string Id(const platform::Json& auction) { return ReadId(auction["_id"]); }
    // Whether somebody holds the highest bid: "currentBidId" is there and not null.
    static bool HasBid(const platform::Json& auction);
    // Whether the player has bid on the auction: "mybids" has an entry.
    static bool HasMyBid(const platform::Json& auction);
    // Whether the auction is still open ("status" `register`).
    static bool IsOpen(const platform::Json& auction);
    // The next bid the player may place: the current price while nobody has bid, else the
    // current price raised by 5 % (c x 21 / 20) to the nearest unit, halves up.
    static int64_t NextBidPrice(const platform::Json& auction);
    // c x 21 / 20 to the nearest unit, halves up, saturating at the largest amount; a price
    // below 0 is taken as 0.
    static int64_t RaisedPrice(int64_t currentUnits);

    // A finished sale's auction identity ("auctionId") and whether it was sold.
    static std::string SaleId(const platform::Json& sale) { return ReadId(sale["auctionId"]); }
    static bool IsSold(const platform::Json& sale);
    // A finished bid's identity ("bidId") and whether it won its auction.
    static std::string BidId(const platform::Json& bid) { return ReadId(bid["bidId"]); }
    static bool IsWon(const platform::Json& bid);

    // Removes the first record of the list whose identity, read by `idOf`, is `id`; whether
    // one was there. An empty id matches nothing.
    static bool RemoveFirst(platform::Json& list, const std::string& id,
        std::string (*idOf)(const platform::Json&) = &AuctionRecord::Id);
};

} // namespace velmora
