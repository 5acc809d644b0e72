#pragma once

#include "localserver/LocalRoute.h"

namespace velmora::localserver {

// "/task/<id>/<action>" for every kind of timed task: the running skill training is the hero
// routes', every other task (enchanting) the enchant routes'.
class TaskRoutes {
public:
    static void Register(LocalRoutes& routes);
};

} // namespace velmora::localserver
