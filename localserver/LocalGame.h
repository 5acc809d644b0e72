#pragma once

#include "localserver/LocalLog.h"
#include "localserver/LocalRoute.h"
#include "localserver/LocalSeed.h"
#include "localserver/LocalSessions.h"
#include "localserver/LocalState.h"
#include "localserver/LocalStateFile.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace velmora::localserver {

// The game model behind velmora-localserver and the end-to-end tests: one state for every
// player, changed by the requests of the client as the game server would change it, behind
// one lock so that requests from any number of threads are answered one at a time. It knows
// nothing of HTTP: the server in front hands it each request and sends back its answer.
//
// The paths it models check the access token, the ownership of what a request names and the
// balances, and refuse with {"result": false, "message": "..."}; every other path answers
// from its fixture, as before the model had it, once the token is checked. Nothing a client
// sends, however malformed, changes the state unless the request is accepted whole.
class LocalGame {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    struct Options {
        // The seed data and the answers of the paths not modelled yet.
        std::filesystem::path fixtures = DefaultFixtureFolder();
        // Where the state is kept; empty keeps it in memory for the model's life.
        std::filesystem::path stateFile {};
        // Starts with no player at all, replacing what the state file held.
        bool fresh = false;
        // The seed of the random draws (access tokens); a random one when none.
        std::optional<uint64_t> seed {};
        // The time of "dbTime" and of every dated record; the system clock when empty.
        Clock clock {};
        // Where the model's lines go; the engine log when empty.
        LocalLog::Sink log {};
        // The level new heroes start at instead of the seed's.
        std::optional<int64_t> heroLevel {};
        // Seconds until the next dungeon league starts; without it, the current week's league runs.
        std::optional<int64_t> leagueWait {};
    };

    // What the model reads of one request.
    struct Request {
        std::string method;
        std::string path;
        std::string json;        // the "json" form field
        std::string accessToken; // the "x-access-token" header
    };

    // A request body above this is refused before it is read.
    static constexpr size_t kMaxBodyBytes = 64 * 1024;

    explicit LocalGame(Options options);
    LocalGame(const LocalGame&) = delete;
    LocalGame& operator=(const LocalGame&) = delete;

    // The JSON text of the answer. Safe from any thread.
    std::string Handle(const Request& request);
    // The picture served as /tmp/<name> for a banner (a name ending in ".png" or ".jpg"), or
    // nothing. Safe from any thread.
    std::optional<std::string> Picture(std::string_view name) const;

    // localserver/fixtures beside this source.
    static std::filesystem::path DefaultFixtureFolder();

private:
    std::string Refuse(const std::string& where, std::string_view why);
    // The route of the path: its own, else the first "*" route whose start it has.
    LocalRoutes::const_iterator FindRoute(const std::string& path) const;
    void Save();

    mutable std::mutex mMutex;
    LocalLog mLog;
    LocalSeed mSeed;
    LocalState mState;
    LocalSessions mSessions;
    Clock mClock;
    std::optional<LocalStateFile> mStateFile;
    LocalRoutes mRoutes;
};

} // namespace velmora::localserver
