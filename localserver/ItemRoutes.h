#pragma once

#include "localserver/LocalRoute.h"

namespace velmora::localserver {

// The player's belongings: wearing and taking off gear and pets, disenchanting gear into
// stones, and a larger inventory paid with crystals.
class ItemRoutes {
public:
    static void Register(LocalRoutes& routes);
};

} // namespace velmora::localserver
