#pragma once

#include "localserver/LocalGame.h"
#include "support/LoopbackServer.h"

namespace velmora::test {

// Makes the server answer as velmora-localserver does: every path without a handler of its
// own goes to the model, and the banner pictures under /tmp/ come from its placeholder. The
// model must outlive the server's use of it.
void ServeLocalGame(LoopbackServer& server, localserver::LocalGame& game);

} // namespace velmora::test
