#pragma once

#include "localserver/LocalRoute.h"

namespace velmora::localserver {

// What the lobby and the account dialog read: the inventory, the red dots, the event
// banners, the chain account, the auction histories and the notices.
class LobbyRoutes {
public:
    static void Register(LocalRoutes& routes);
};

} // namespace velmora::localserver
