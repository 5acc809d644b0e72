#pragma once

#include "localserver/LocalRoute.h"

namespace velmora::localserver {

// The player's mailbox: the list, one message, and the claim of its items into the inventory.
class MailRoutes {
public:
    static void Register(LocalRoutes& routes);
};

} // namespace velmora::localserver
