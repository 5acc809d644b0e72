#pragma once

#include "localserver/LocalRoute.h"

namespace velmora::localserver {

// Crystal purchase: a purchase id handed out, then the report of the chain transaction that
// paid for it, which adds the crystals once.
class CrystalRoutes {
public:
    static void Register(LocalRoutes& routes);
};

} // namespace velmora::localserver
