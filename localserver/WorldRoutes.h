#pragma once

#include "localserver/LocalRoute.h"

namespace velmora::localserver {

// The world map: the player's cleared fields and recent field, each field with its hard tries
// left and the heroes offered for hire, and a field's details. A new player has cleared the first field on
// normal.
class WorldRoutes {
public:
    static void Register(LocalRoutes& routes);

    // The hard tries a player has on each field.
    static constexpr int64_t kHardTries = 3;
    // The easy and normal tries shown; they are never used up.
    static constexpr int64_t kOpenTries = 5;
};

} // namespace velmora::localserver
