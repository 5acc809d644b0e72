/*
 * Plugs a game model into a loopback server through two callbacks that capture it by reference, so
 * requests and pictures share one state.
 */
#include "support/ServeLocalGame.h"

namespace velmora::test {

void ServeLocalGame(LoopbackServer& server, localserver::LocalGame& game)
{
    server.SetDefault([&game](const LoopbackServer::Request& request) {
        return game.Handle({ request.method, request.path, request.json, request.accessToken });
    });
    server.SetFileSource([&game](std::string_view name) { return game.Picture(name); });
}

} // namespace velmora::test
