/*
 * Reads market records without failing on members that are missing or odd: ReadId() and
 * ReadUnits() bring a value to a text or a whole number, and the status and price functions build
 * on ReadUnits(). No state is kept, and RemoveFirst() is the one function that changes what it is
 * given.
 */
#include "market/AuctionRecord.h"

#include "foundation/JsonNumber.h"

#include <limits>

namespace velmora {

std::string AuctionRecord::ReadId(const platform::Json& value)
{
    return value.IsString() || value.IsNumber() ? value.AsString() : std::string();
}

int64_t AuctionRecord::ReadUnits(const platform::Json& value)
{
    // A status sent as 0 and one that cannot be read look the same here; a caller that must tell
    // them apart has to check the member itself.
    return ReadAnswerInteger(value).value_or(0);
}

bool AuctionRecord::HasBid(const platform::Json& auction)
{
    // A missing member and a JSON null both read as false.
    return static_cast<bool>(auction["currentBidId"]);
}

bool AuctionRecord::HasMyBid(const platform::Json& auction)
{
    const platform::Json& bids = auction["mybids"];
    return bids.IsArray() && bids.Size() > 0;
}

bool AuctionRecord::IsOpen(const platform::Json& auction)
{
    return ReadUnits(auction["status"]) == static_cast<int64_t>(Common::AUCTION_STATUS::register_);
}

int64_t AuctionRecord::NextBidPrice(const platform::Json& auction)
{
    const int64_t current = ReadUnits(auction["currentBidPrice"]);
    return HasBid(auction) ? RaisedPrice(current) : current;
}

// For 50 units, 50 x 21 + 10 = 1060, and 1060 / 20 = 53: the exact 52.5 rounded up.
int64_t AuctionRecord::RaisedPrice(int64_t currentUnits)
{
    if (currentUnits <= 0)
        return 0;
    // In 128 bits, so the largest prices are raised without overflowing before the division;
    // adding 10 before dividing by 20 rounds a half unit up.
    const __int128 raised = (static_cast<__int128>(currentUnits) * 21 + 10) / 20;
    constexpr int64_t kLargest = std::numeric_limits<int64_t>::max();
    return raised > kLargest ? kLargest : static_cast<int64_t>(raised);
}

bool AuctionRecord::IsSold(const platform::Json& sale)
{
    return ReadUnits(sale["auctionStatus"]) == static_cast<int64_t>(Common::AUCTION_STATUS::complete);
}

bool AuctionRecord::IsWon(const platform::Json& bid)
{
    return ReadUnits(bid["bidStatus"]) == static_cast<int64_t>(Common::BID_STATUS::win);
}

bool AuctionRecord::RemoveFirst(platform::Json& list, const std::string& id, std::string (*idOf)(const platform::Json&))
{
    // A record without a readable identity also reads as "", so an empty id would otherwise remove
    // the first such record.
    if (id.empty())
        return false;
    for (size_t i = 0; i < list.Size(); ++i)
        if (idOf(list[i]) == id)
            return list.RemoveAt(i);
    return false;
}

} // namespace velmora
