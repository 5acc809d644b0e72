#pragma once

#include "localserver/LocalRoute.h"

#include <cstdint>

namespace velmora::localserver {

// Offering the own hero for hire: a player registers the hero on fields already cleared, at
// most three at once, and withdraws it again. The registrations are kept per account as the
// field codes of "mercenaries"; other players find the registered heroes among the heroes
// offered on those fields.
class MercenaryRoutes {
public:
    // Registrations one player may hold at once.
    static constexpr size_t kMaxMercenary = 3;

    // The routes need the world map's "/worldmap/getFields" in `routes` for the cleared fields.
    static void Register(LocalRoutes& routes);
    // The heroes offered for hire on the field: the seed's, then those other players have
    // registered there, in account order.
    static nlohmann::json OfferedOn(LocalContext& c, int64_t fieldCode);
};

} // namespace velmora::localserver
