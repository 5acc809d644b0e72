/*
 * Works out the weekly league from the clock instead of storing it week by week. Schedule must run
 * first, as it puts the first start and week number into the seed; LeagueAt then derives the week
 * of a request from them. Standings builds the ranking of a week from the seed's players and, when
 * asked, the player's record, which PlayerLeague keeps in the account under "dungeon". The hall of
 * fame asks for past weeks without the player, and the hero request looks up one ranked hero by
 * id.
 */
#include "localserver/LeagueRoutes.h"

#include <algorithm>
#include <string>
#include <vector>

namespace velmora::localserver {

namespace {

using json = nlohmann::json;
using std::chrono::days;
using std::chrono::sys_days;
using std::chrono::system_clock;

constexpr days kWeek { 7 };
// Week 1 of the calendar began on this Monday.
constexpr sys_days kFirstMonday = std::chrono::year { 2024 } / 1 / 1;

// Subtracting weekdays gives 0 to 6 days, so the result is never after the day itself. Sunday 7
// January 2024 is 6 days past Monday and gives 1 January.
sys_days MondayOf(system_clock::time_point when)
{
    const sys_days day = std::chrono::floor<days>(when);
    return day - (std::chrono::weekday { day } - std::chrono::Monday);
}

// One row before places are known; "own" marks the player's row so that it can be found again
// after sorting.
struct Line {
    int64_t floor = 0;
    std::string heroName;
    std::string heroId;
    bool own = false;
};

// The hero record of a ranked player: the seed's players, then the player's own hero.
const json* RankedHero(LocalContext& c, const std::string& heroId)
{
    for (const auto& player : c.seed.LeaguePlayers())
        if (player["hero"]["_id"] == heroId)
            return &player["hero"];
    // This is a copy, good for the check alone. The pointer returned below leads to the stored
    // hero, since the copy ends with this function.
    const json& own = c.User().value("hero", json());
    if (own.is_object() && own.value("_id", json()) == heroId)
        return &c.User()["hero"];
    return nullptr;
}

json GetHallOfFame(LocalContext& c)
{
    const bool asked = c.body.contains("week");
    const int64_t asks = asked ? c.fields.Integer("week") : 0;
    if (!c.fields.Ok())
        return LocalContext::Refusal(c.fields.Fault());
    const LeagueRoutes::League league = LeagueRoutes::LeagueAt(c);
    const int64_t latest = league.week - 1;
    // In week 10 the hall of fame runs from week 7 to week 9; in week 3 it would stop at week 1.
    const int64_t oldest = std::max<int64_t>(1, league.week - LeagueRoutes::kHallOfFameWeeks);
    if (latest < 1)
        return LocalContext::Refusal("no league has ended yet");
    // A missing week and week 0 both mean the latest ended league.
    const int64_t week = asked && asks != 0 ? asks : latest;
    if (week < oldest || week > latest)
        return LocalContext::Refusal("week " + std::to_string(week) + " is not in the hall of fame");
    // The player must stay out here: ranking them would call PlayerLeague with a past week, which
    // resets the tickets and best floor of the running league.
    json answer = LeagueRoutes::Standings(c, week, false);
    answer["dungeonLeague"] = { { "week", week } };
    answer["week"] = week;
    // Zero stands for no neighbour at either end: of weeks 7 to 9, week 7 has previous 0 and next
    // 8.
    answer["prevWeek"] = week > oldest ? week - 1 : 0;
    answer["nextWeek"] = week < latest ? week + 1 : 0;
    return LocalContext::Success(std::move(answer));
}

json GetHero(LocalContext& c)
{
    const std::string heroId = c.fields.NonEmptyText("heroId");
    if (!c.fields.Ok())
        return LocalContext::Refusal(c.fields.Fault());
    const json* hero = RankedHero(c, heroId);
    if (!hero)
        return LocalContext::Refusal("no such hero");
    return LocalContext::Success({ { "hero", *hero } });
}

} // namespace

void LeagueRoutes::Schedule(LocalSeed& seed, system_clock::time_point now, std::optional<int64_t> waitSeconds)
{
    // With a wait, the start need not be a Monday; later leagues then change at that same weekday
    // and time, as LeagueAt adds whole weeks.
    const system_clock::time_point start = waitSeconds ? now + std::chrono::seconds(*waitSeconds)
                                                       : system_clock::time_point(MondayOf(now));
    // Numbered by the calendar week it starts in, never below the first whose hall of fame is full.
    const int64_t calendarWeek = (MondayOf(start) - kFirstMonday) / kWeek + 1;
    // A start on 15 January 2024 is 14 days after the first Monday, so calendar week 3, which is
    // raised to 4 so that weeks 1 to 3 can fill the hall of fame.
    seed.ScheduleLeague(start, std::max(calendarWeek, kHallOfFameWeeks + 1));
}

LeagueRoutes::League LeagueRoutes::LeagueAt(const LocalContext& c)
{
    League league;
    const system_clock::time_point first = c.seed.LeagueStart();
    if (c.Now() < first) {
        league.week = c.seed.LeagueFirstWeek();
        league.start = first;
        league.end = first + kWeek;
        return league;
    }
    // Whole weeks since the first start, rounded down: after 15 days it is 2, so the league began
    // on day 14. The end is exclusive, as that instant already belongs to the next week.
    const int64_t since = (c.Now() - first) / kWeek;
    league.running = true;
    league.week = c.seed.LeagueFirstWeek() + since;
    league.start = first + since * kWeek;
    league.end = league.start + kWeek;
    return league;
}

json& LeagueRoutes::PlayerLeague(LocalContext& c, int64_t week)
{
    json& dungeon = c.Account()["dungeon"];
    if (!dungeon.is_object())
        dungeon = json::object();
    // A missing week reads as 0, so a new account gets its record here too. Since this marks a
    // change, even a request that merely reads the standings can cause a save.
    if (dungeon.value("week", int64_t { 0 }) != week) {
        dungeon["week"] = week;
        dungeon["tickets"] = kTicketsPerLeague;
        dungeon["best"] = 0;
        c.MarkChanged();
    }
    return dungeon;
}

json LeagueRoutes::Standings(LocalContext& c, int64_t week, bool withPlayer)
{
    std::vector<Line> lines;
    for (const auto& player : c.seed.LeaguePlayers()) {
        const json& floors = player["floors"];
        // Each player's floors repeat in turn: with three floors, weeks 1 and 4 both take the
        // first. This needs at least one floor and a week of 1 or more.
        const auto turn = static_cast<size_t>((week - 1) % static_cast<int64_t>(floors.size()));
        lines.push_back({ floors[turn].get<int64_t>(), player["hero"]["name"].get<std::string>(),
            player["hero"]["_id"].get<std::string>() });
    }
    const json& hero = c.User().value("hero", json());
    if (withPlayer && hero.is_object()) {
        const int64_t best = PlayerLeague(c, week).value("best", int64_t { 0 });
        // A best floor of 0 means no result yet, so the player gets no row.
        if (best > 0)
            lines.push_back({ best, hero.value("name", std::string()), hero.value("_id", std::string()), true });
    }
    // Higher floors first; the player stands behind the others of the same floor.
    std::ranges::stable_sort(lines, [](const Line& a, const Line& b) { return a.floor > b.floor; });

    const json& rewards = c.seed.LeagueRewards();
    json rankingList = json::array();
    json own = { 0, 0, 0 };
    for (size_t i = 0; i < lines.size(); ++i) {
        // Rewards go by place after sorting; places past the end of the reward list earn 0.
        const int64_t crystal = i < rewards.size() ? rewards[i].get<int64_t>() : 0;
        rankingList.push_back({ { "floor", lines[i].floor }, { "heroName", lines[i].heroName }, { "crystal", crystal },
            { "heroId", lines[i].heroId } });
        if (lines[i].own)
            own = { static_cast<int64_t>(i + 1), lines[i].floor, crystal };
    }
    // The client reads the own line from element 1; element 0 repeats it.
    return { { "rankingList", std::move(rankingList) }, { "myRanking", json::array({ own, own }) } };
}

void LeagueRoutes::Register(LocalRoutes& routes)
{
    routes["/dungeon/getHOF"] = { true, GetHallOfFame };
    routes["/hero/get"] = { true, GetHero };
}

} // namespace velmora::localserver
