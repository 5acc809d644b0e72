#pragma once

#include "localserver/LocalRoute.h"

namespace velmora::localserver {

// What the intro asks before anyone signs in, open to every caller: the ping of server
// selection, the crystal products and the update check.
class IntroRoutes {
public:
    static void Register(LocalRoutes& routes);
};

} // namespace velmora::localserver
