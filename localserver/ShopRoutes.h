#pragma once

#include "localserver/LocalRoute.h"

#include <nlohmann/json.hpp>

namespace velmora::localserver {

// The shop's chests and eggs bought with crystals, and the free time chests: each player has
// the seed's time chests, each free from its date on and due again some hours after it is
// opened. Chests hand out the seed's items and eggs its pets, in turn.
class ShopRoutes {
public:
    static void Register(LocalRoutes& routes);
    // Adds the shop's red dot to a "/user/getReddot" answer: "shop_freechest" while a time
    // chest of the player is free.
    static void AddRedDots(LocalContext& c, nlohmann::json& reddot);
};

} // namespace velmora::localserver
