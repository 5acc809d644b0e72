#pragma once

#include "localserver/LocalRoute.h"

#include <cstdint>

namespace velmora::localserver {

// The hero's name check before creation and the promotion of a first-class hero of level 40
// or more to one of the two classes of its line.
class ClassRoutes {
public:
    // The level from which a first-class hero may be promoted.
    static constexpr int64_t kPromotionLevel = 40;

    static void Register(LocalRoutes& routes);
};

} // namespace velmora::localserver
