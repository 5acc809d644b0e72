#pragma once

#include "localserver/LocalContext.h"
#include "localserver/LocalRoute.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>

namespace velmora::localserver {

// The weekly dungeon league: its calendar, the standings of every week (the seed's players
// and, in the running league, the player's own best floor), the hall of fame of the three
// weeks before the current one, and the heroes of the ranked players.
class LeagueRoutes {
public:
    // The tickets a player has for each league.
    static constexpr int64_t kTicketsPerLeague = 3;
    // How many past weeks the hall of fame shows.
    static constexpr int64_t kHallOfFameWeeks = 3;

    // The league at the model's clock: the one running, or the one awaited.
    struct League {
        bool running = false;
        int64_t week = 0;
        std::chrono::system_clock::time_point start {};
        std::chrono::system_clock::time_point end {};
    };
    static League LeagueAt(const LocalContext& c);
    // The player's record of the league of that week (its "tickets" and "best" floor), begun
    // afresh when the record was of another week.
    static nlohmann::json& PlayerLeague(LocalContext& c, int64_t week);
    // "rankingList" and "myRanking" of a week; the player ranks only in the running league.
    static nlohmann::json Standings(LocalContext& c, int64_t week, bool withPlayer);
    // The calendar of a model started at `now`: with a wait, the next league begins that many
    // seconds later; without, the league of the current week (from Monday, UTC) runs.
    static void Schedule(LocalSeed& seed, std::chrono::system_clock::time_point now, std::optional<int64_t> waitSeconds);

    static void Register(LocalRoutes& routes);
};

} // namespace velmora::localserver
