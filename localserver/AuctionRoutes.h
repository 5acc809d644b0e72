#pragma once

#include "localserver/LocalRoute.h"

namespace velmora::localserver {

// The auction market: a player puts an item up for a crystal fee, lists and cancels their
// sales, searches the market, reserves a bid or a buy-out and reports the chain transfer that
// paid it, and collects what ended: an unsold or cancelled item, a payout, a won item or a
// refund. Other sellers' listings come from the seed the first time the market is used; one
// of them has a rival who outbids every player at once.
//
// Auctions whose end has passed are settled at the start of every auction request, so the
// outcomes are there when the player asks for them.
class AuctionRoutes {
public:
    static void Register(LocalRoutes& routes);
    // Whether the signed-in player has outcomes to collect (the shop's red dot), once the
    // auctions that ended are settled.
    static bool HasOutcomes(LocalContext& c);
};

} // namespace velmora::localserver
