#pragma once

#include "localserver/LocalRoute.h"

namespace velmora::localserver {

// Signing in (a new user gets an account from the seed), linking a wallet to a guest's
// account, and creating the account's one hero.
class SignInRoutes {
public:
    static void Register(LocalRoutes& routes);
};

} // namespace velmora::localserver
