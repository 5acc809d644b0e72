#pragma once

#include "localserver/LocalRoute.h"

namespace velmora::localserver {

// Raising items with materials: the level-up of gear and pets (a preview of the experience
// the materials give, then the level-up by the game's level tables) and the combining of two
// to five items into a new one (the chance of each grade, then the new item).
class UpgradeRoutes {
public:
    static void Register(LocalRoutes& routes);
};

} // namespace velmora::localserver
