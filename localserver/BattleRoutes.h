#pragma once

#include "localserver/LocalRoute.h"

namespace velmora::localserver {

// Field runs and resurrections: entering the seed's field (a run of the player's own, under a
// fresh id), entering its areas (their monsters), reporting its fights (chests on some wins)
// and its end (the tally ranked, chests by party slot, experience and level, the first clear
// once per field), claiming its rewards into the inventory, the double-speed item, dungeon
// floors one above the other, and resurrections bought with crystals at the price the client
// shows, for a fight of a field run or a dungeon floor.
class BattleRoutes {
public:
    static void Register(LocalRoutes& routes);
};

} // namespace velmora::localserver
