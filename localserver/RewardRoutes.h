#pragma once

#include "localserver/LocalRoute.h"

namespace velmora::localserver {

// The rewards the lobby collects when it opens: the seed's one mercenary reward (a run of
// another player that the hero joined) and its one dungeon league reward wait for every
// player until claimed, and a claim moves the reward's items into the inventory once.
class RewardRoutes {
public:
    static void Register(LocalRoutes& routes);
};

} // namespace velmora::localserver
