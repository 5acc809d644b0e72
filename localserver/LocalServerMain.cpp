// velmora-localserver [--port N] [--fixtures DIR] [--state FILE] [--fresh] [--seed N] [--hero-level N] [--league-wait N]
// The stand-in of the game server for local play: the game model (LocalGame) served on
// 127.0.0.1 over HTTP, listing its own URL as the only game server, with placeholder banner
// pictures under /tmp/. Its state is kept in a file, by default in the user's data folder,
// so a player who comes back finds the same hero. It prints its URL as its first line and
// runs until SIGINT or SIGTERM.
#include "localserver/LocalGame.h"
#include "localserver/LocalStateFile.h"
#include "platform/Log.h"
#include "support/LoopbackServer.h"
#include "support/ServeLocalGame.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <pthread.h>
#include <string>

using velmora::localserver::LocalGame;
using velmora::localserver::LocalStateFile;
using velmora::platform::Log;
using velmora::test::LoopbackServer;

namespace {

constexpr const char* kUsage = "usage: velmora-localserver [--port N] [--fixtures DIR] [--state FILE] [--fresh] [--seed N] [--hero-level N]\n"
                               "       [--league-wait N]\n"
                               "  --port N        listen on 127.0.0.1 port N (default: a free port)\n"
                               "  --fixtures DIR  seed data and fixture answers (default: localserver/fixtures)\n"
                               "  --state FILE    where the players' state is kept (default: "
                               "~/.local/share/velmora/localserver.json)\n"
                               "  --fresh         start with no players, replacing the state file\n"
                               "  --seed N        seed of the random draws, to replay a run\n"
                               "  --hero-level N  new heroes start at level N (1 to 65)\n"
                               "  --league-wait N the next dungeon league starts N seconds from now (0 to 604800)\n";

int Usage(const std::string& problem)
{
    std::cerr << "velmora-localserver: " << problem << "\n" << kUsage;
    return 2;
}

// A whole decimal number within [low, high], or nothing.
std::optional<unsigned long long> Number(const char* text, unsigned long long low, unsigned long long high)
{
    if (!text || *text < '0' || *text > '9')
        return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const unsigned long long value = std::strtoull(text, &end, 10);
    if (errno != 0 || *end != '\0' || value < low || value > high)
        return std::nullopt;
    return value;
}

} // namespace

int main(int argc, char** argv)
{
    int port = 0;
    LocalGame::Options options;
    options.stateFile = LocalStateFile::DefaultFile();
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (argument == "--help") {
            std::cout << kUsage;
            return 0;
        } else if (argument == "--fresh") {
            options.fresh = true;
        } else if (argument == "--port" || argument == "--seed") {
            const auto number = argument == "--port" ? Number(value, 1, 65535) : Number(value, 0, ~0ull);
            if (!number)
                return Usage(argument + " needs a number" + (argument == "--port" ? " from 1 to 65535" : ""));
            if (argument == "--port")
                port = static_cast<int>(*number);
            else
                options.seed = *number;
            ++i;
        } else if (argument == "--hero-level") {
            const auto number = Number(value, 1, 65);
            if (!number)
                return Usage("--hero-level needs a level from 1 to 65");
            options.heroLevel = static_cast<int64_t>(*number);
            ++i;
        } else if (argument == "--league-wait") {
            const auto number = Number(value, 0, 7 * 24 * 3600);
            if (!number)
                return Usage("--league-wait needs a number of seconds from 0 to 604800");
            options.leagueWait = static_cast<int64_t>(*number);
            ++i;
        } else if (argument == "--fixtures" || argument == "--state") {
            if (!value || !*value)
                return Usage(argument + " needs a path");
            (argument == "--fixtures" ? options.fixtures : options.stateFile) = value;
            ++i;
        } else {
            return Usage("unknown option " + argument);
        }
    }
    if (options.stateFile.empty())
        Log::Warning("[LocalServer] neither XDG_DATA_HOME nor HOME is set: the state is kept in memory only");
    if (!std::filesystem::is_directory(options.fixtures))
        Log::Warning("[LocalServer] no fixture folder at " + options.fixtures.string()
            + "; the seed is empty and every path the model does not handle gets the built-in answer");

    // Blocked before the server starts its threads, so only sigwait below ever sees the signals.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    LocalGame game(std::move(options));
    LoopbackServer server(LoopbackServer::Scheme::Http, port);
    if (!server.Listening())
        return 1;
    velmora::test::ServeLocalGame(server, game);

    std::cout << server.Url() << std::endl;
    int received = 0;
    sigwait(&stopSignals, &received);
    Log::Info("[LocalServer] stopping");
    return 0;
}
