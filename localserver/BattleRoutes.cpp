#include "localserver/BattleRoutes.h"

#include "localserver/LeagueRoutes.h"
#include "localserver/WorldRoutes.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace velmora::localserver {

namespace {

// The product codes of the resurrections, as the client prices them.
constexpr int64_t kResurrection = 19;        // one hero of a fight, or a fallen one between fights
constexpr int64_t kWalkResurrectionWounded = 18; // a wounded hero healed between fights
constexpr int64_t kDungeonResurrection = 24; // a dungeon floor, once more per retry
constexpr int64_t kDungeonRetry = 25;        // a dungeon entry once the league's tickets are spent

// The player's field run of that id, or null: a run of another player, or an older run, is
// not found.
nlohmann::json* OwnRun(LocalContext& c, const std::string& fieldId)
{
    auto found = c.Account().find("run");
    if (found == c.Account().end() || (*found)["fieldId"] != fieldId)
        return nullptr;
    return &*found;
}

// The player's field run named by the body, once every field of the body was read: the run,
// or null with the refusal to answer instead (a body field at fault, or no such run).
nlohmann::json* RequestedRun(LocalContext& c, const std::string& fieldId, nlohmann::json& refusal)
{
    if (!c.fields.Ok()) {
        refusal = LocalContext::Refusal(c.fields.Fault());
        return nullptr;
    }
    nlohmann::json* run = OwnRun(c, fieldId);
    if (!run)
        refusal = LocalContext::Refusal("no such field run");
    return run;
}

// Takes the crystals from the user, or says why not; nothing is taken on a refusal.
std::optional<nlohmann::json> Charge(LocalContext& c, std::optional<int64_t> price,
    std::string_view noPrice = "the resurrection has no price")
{
    if (!price)
        return LocalContext::Refusal(noPrice);
    nlohmann::json& user = c.User();
    const int64_t crystals = user["crystal"].get<int64_t>();
    if (crystals < *price)
        return LocalContext::Refusal("not enough crystals: " + std::to_string(*price) + " needed, "
            + std::to_string(crystals) + " held");
    user["crystal"] = crystals - *price;
    c.MarkChanged();
    return std::nullopt;
}

// Between fights the price follows the party as the last report left it: each living member
// below its max HP at the first product's price, each fallen member at the second's.
std::optional<int64_t> WalkViewResurrectionPrice(const LocalContext& c, const nlohmann::json& run)
{
    const auto wounded = c.seed.ProductPrice(kWalkResurrectionWounded);
    const auto fallen = c.seed.ProductPrice(kResurrection);
    int64_t price = 0;
    for (const auto& row : run.value("partyInfo", nlohmann::json::array())) {
        const bool alive = row.size() > 2 && row[2] == 1;
        if (alive && row[1] >= row[0])
            continue;
        const auto each = alive ? wounded : fallen;
        if (!each)
            return std::nullopt;
        price += *each;
    }
    return price;
}

constexpr int64_t kHard = 3;
constexpr size_t kMaxMercenaries = 3;

// The mercenaries the client hired for a run: none when the body names none.
std::optional<size_t> MercenaryCount(const LocalContext& c)
{
    const auto found = c.body.find("parties");
    if (found == c.body.end() || found->is_null())
        return 0;
    if (!found->is_array())
        return std::nullopt;
    return found->size();
}

// The seed's field run under a fresh id; the player's earlier run is over. The field must be
// one of the world map's, open on the difficulty chosen, with at most three mercenaries; a
// run on hard takes one of the field's hard tries. The areas come without what they hold.
nlohmann::json EnterField(LocalContext& c)
{
    const int64_t fieldCode = c.fields.Integer("fieldCode");
    const int64_t difficulty = c.fields.Integer("difficulty");
    if (!c.fields.Ok())
        return LocalContext::Refusal(c.fields.Fault());
    const nlohmann::json* field = c.seed.WorldField(fieldCode);
    if (!field)
        return LocalContext::Refusal("no such field: " + std::to_string(fieldCode));
    if (difficulty < 1 || difficulty > kHard)
        return LocalContext::Refusal("no such difficulty: " + std::to_string(difficulty));
    const auto mercenaries = MercenaryCount(c);
    if (!mercenaries)
        return LocalContext::Refusal("\"parties\" is not a list");
    if (*mercenaries > kMaxMercenaries)
        return LocalContext::Refusal("at most three mercenaries");
    nlohmann::json& world = WorldRoutes::World(c);
    if (difficulty > WorldRoutes::OpenDifficulty(world, *field))
        return LocalContext::Refusal("the field is not open on that difficulty");
    const int64_t hardUsed = WorldRoutes::HardTriesUsed(world, fieldCode);
    if (difficulty == kHard && hardUsed >= WorldRoutes::kHardTries)
        return LocalContext::Refusal("no hard tries left on this field");
    const nlohmann::json& seed = c.seed.FieldRun();
    if (seed.empty())
        return LocalContext::Refusal("no field run to enter");

    if (difficulty == kHard)
        world["hardUsed"][std::to_string(fieldCode)] = hardUsed + 1;
    nlohmann::json answer = seed;
    answer.erase("params");
    const std::string fieldId = c.state.NewId(c.Now());
    answer["fieldId"] = fieldId;
    answer["fieldCode"] = fieldCode;
    answer["difficulty"] = difficulty;
    c.Account()["run"] = { { "fieldId", fieldId }, { "partySize", seed["parties"].size() }, { "fieldCode", fieldCode },
        { "difficulty", difficulty }, { "chests", nlohmann::json::array() }, { "entered", nlohmann::json::array() } };
    c.MarkChanged();
    return LocalContext::Success(std::move(answer));
}

// What an area of the player's run holds: its monsters, or the barrel's stone, or nothing.
nlohmann::json EnterArea(LocalContext& c)
{
    const std::string fieldId = c.fields.NonEmptyText("fieldId");
    const int64_t areaId = c.fields.Integer("areaId");
    nlohmann::json refusal;
    nlohmann::json* run = RequestedRun(c, fieldId, refusal);
    if (!run)
        return refusal;
    const nlohmann::json& seed = c.seed.FieldRun();
    if (areaId < 1 || static_cast<size_t>(areaId) > seed["areas"].size())
        return LocalContext::Refusal("no such area");
    nlohmann::json& entered = (*run)["entered"];
    if (!entered.is_array())
        entered = nlohmann::json::array();
    if (std::find(entered.begin(), entered.end(), nlohmann::json(areaId)) == entered.end()) {
        entered.push_back(areaId);
        c.MarkChanged();
    }
    const auto params = seed["params"].find(std::to_string(areaId));
    return LocalContext::Success(
        { { "areaId", areaId }, { "params", params == seed["params"].end() ? nlohmann::json::object() : *params } });
}

// A resurrection inside a fight: the own hero alone ("justMe" 1) or the whole party, each
// hero at the product's price. "justMe" and "inBattle" go back as they came.
nlohmann::json Resurrection(LocalContext& c)
{
    const std::string fieldId = c.fields.NonEmptyText("fieldId");
    const int64_t inBattle = c.fields.Integer("inBattle");
    const int64_t justMe = c.fields.Integer("justMe");
    nlohmann::json refusal;
    nlohmann::json* run = RequestedRun(c, fieldId, refusal);
    if (!run)
        return refusal;
    std::optional<int64_t> price;
    if (inBattle == 1) {
        const int64_t heroes = justMe != 0 ? 1 : run->value("partySize", int64_t { 0 });
        if (const auto each = c.seed.ProductPrice(kResurrection))
            price = *each * heroes;
    } else {
        price = WalkViewResurrectionPrice(c, *run);
        if (price && *price == 0)
            return LocalContext::Refusal("the party needs no resurrection");
    }
    if (auto charged = Charge(c, price))
        return *charged;
    if (inBattle != 1)
        for (auto& row : (*run)["partyInfo"]) {
            row[1] = row[0];
            row[2] = 1;
        }
    return LocalContext::Success({ { "remainCrystal", c.User()["crystal"] }, { "inBattle", c.body["inBattle"] },
        { "justMe", c.body["justMe"] } });
}

// A dungeon floor fought again: each retry of the dungeon run costs one price more than the
// last. The count starts again with each "/dungeon/enter", as the client's own count does.
nlohmann::json DungeonResurrection(LocalContext& c)
{
    const std::string dungeonId = c.fields.NonEmptyText("dungeonId");
    if (!c.fields.Ok())
        return LocalContext::Refusal(c.fields.Fault());
    nlohmann::json& retries = c.Account()["dungeonRetries"];
    if (!retries.is_object())
        retries = nlohmann::json::object();
    const uint64_t done = retries.value(dungeonId, uint64_t { 0 });
    const auto price = c.seed.ProductPrice(kDungeonResurrection);
    if (auto refusal = Charge(c, price ? std::optional(*price * static_cast<int64_t>(done + 1)) : std::nullopt))
        return *refusal;
    retries[dungeonId] = done + 1;
    return LocalContext::Success({ { "remainCrystal", c.User()["crystal"] } });
}


// ---- Fights, the stage's end and its rewards ----

constexpr int64_t kSpeedItem = 23;               // the double-speed item's product
constexpr int64_t kSpeedItemHours = 24;          // how long one purchase lasts
constexpr int64_t kFirstClearCrystals = 100;     // the first clear's reward
constexpr int64_t kExpPerWin = 150;              // experience per won fight
constexpr int64_t kExpPerLevel = 400;            // experience between two hero levels
constexpr int64_t kNormalChest = 301001;         // every other normal monster won
constexpr int64_t kRareChest = 301005;           // a rare monster won
constexpr int64_t kBossChest = 301010;           // the boss won
constexpr int64_t kClearStone = 303004;          // the stone of every clear
constexpr int64_t kChestGear = 500002;           // what a chest gives, as the seed's first gear

int64_t NumberOf(const nlohmann::json& value)
{
    return value.is_number() ? value.get<int64_t>() : 0;
}

// The object of an area of the seed's field (its "obj", 0 outside the field).
int64_t AreaObject(const LocalContext& c, int64_t areaId)
{
    const nlohmann::json& areas = c.seed.FieldRun()["areas"];
    if (areaId < 1 || static_cast<size_t>(areaId) > areas.size())
        return 0;
    return NumberOf(areas[static_cast<size_t>(areaId - 1)]["obj"]);
}

// The party's tally as the client sent it: one array of at least six numbers per member.
std::optional<nlohmann::json> PartyTally(const LocalContext& c)
{
    const auto found = c.body.find("partyInfo");
    nlohmann::json tally = found == c.body.end() ? nlohmann::json() : *found;
    if (tally.is_string())
        tally = nlohmann::json::parse(tally.get<std::string>(), nullptr, false);
    if (!tally.is_array())
        return std::nullopt;
    for (const auto& row : tally)
        if (!row.is_array() || row.size() < 6 || !std::ranges::all_of(row, [](const auto& cell) { return cell.is_number(); }))
            return std::nullopt;
    return tally;
}

// One fight of the run reported: its tally is kept for the stage's end, and a won fight
// against a monster may leave a chest.
nlohmann::json FinishBattle(LocalContext& c)
{
    const std::string fieldId = c.fields.NonEmptyText("fieldId");
    const int64_t areaId = c.fields.Integer("areaId");
    const int64_t isClear = c.fields.Integer("isClear");
    nlohmann::json refusal;
    nlohmann::json* run = RequestedRun(c, fieldId, refusal);
    if (!run)
        return refusal;
    const auto tally = PartyTally(c);
    if (!tally)
        return LocalContext::Refusal("partyInfo is not a party tally");
    (*run)["partyInfo"] = *tally;
    nlohmann::json answer = nlohmann::json::object();
    const int64_t obj = AreaObject(c, areaId);
    if (isClear == 1 && obj >= 5 && obj <= 7) {
        const int64_t wins = run->value("wins", int64_t { 0 }) + 1;
        (*run)["wins"] = wins;
        const int64_t chest = obj == 7 ? kBossChest : obj == 6 ? kRareChest : wins % 2 == 1 ? kNormalChest : 0;
        if (chest != 0) {
            (*run)["chests"].push_back(chest);
            answer["chestCode"] = chest;
        }
    }
    c.MarkChanged();
    return LocalContext::Success(std::move(answer));
}

// The stage's end: the tally ranked, the chests shared out by party slot, the experience, the
// rate of areas seen, the first clear once per field, and the rewards kept for the claim.
nlohmann::json FinishStage(LocalContext& c)
{
    const std::string fieldId = c.fields.NonEmptyText("fieldId");
    const int64_t isClear = c.fields.Integer("isClear");
    nlohmann::json refusal;
    nlohmann::json* run = RequestedRun(c, fieldId, refusal);
    if (!run)
        return refusal;
    if (run->value("finished", false))
        return LocalContext::Refusal("the run is over");
    (*run)["finished"] = true;
    nlohmann::json answer = { { "isClear", isClear == 1 } };
    if (isClear != 1) {
        c.MarkChanged();
        return LocalContext::Success(std::move(answer));
    }

    const nlohmann::json tally = run->value("partyInfo", nlohmann::json::array());
    nlohmann::json ranked = nlohmann::json::array();
    nlohmann::json divide = nlohmann::json::array();
    for (const auto& row : tally) {
        nlohmann::json entry = row;
        entry.push_back(NumberOf(row[3]) + NumberOf(row[4]) + NumberOf(row[5]));
        ranked.push_back(entry);
        divide.push_back({ 0, 0, nlohmann::json::array() });
    }
    const nlohmann::json chests = run->value("chests", nlohmann::json::array());
    for (size_t i = 0; i < chests.size() && !divide.empty(); ++i)
        divide[i % divide.size()][2].push_back(chests[i]);

    const size_t areas = c.seed.FieldRun()["areas"].size();
    const size_t seen = run->value("entered", nlohmann::json::array()).size();
    const double rate = areas == 0 ? 0 : static_cast<double>(seen) / static_cast<double>(areas);

    nlohmann::json& hero = c.User()["hero"];
    const int64_t addedExp = kExpPerWin * run->value("wins", int64_t { 0 });
    const int64_t exp = NumberOf(hero["exp"]) + addedExp;
    const int64_t level = std::max<int64_t>(1, NumberOf(hero["level"]));
    const bool levelup = exp / kExpPerLevel + 1 > level;
    hero["exp"] = exp;
    if (levelup)
        hero["level"] = exp / kExpPerLevel + 1;

    // The first clear of a field by a run, whatever the player started with.
    const int64_t fieldCode = run->value("fieldCode", int64_t { 0 });
    const bool firstClear = WorldRoutes::RunClear(WorldRoutes::World(c), fieldCode) == 0;
    WorldRoutes::MarkCleared(c, fieldCode, std::clamp<int64_t>(run->value("difficulty", int64_t { 1 }), 1, kHard));
    if (firstClear)
        c.User()["crystal"] = NumberOf(c.User()["crystal"]) + kFirstClearCrystals;

    (*run)["rewards"] = { { "chests", chests }, { "stones", { kClearStone } } };
    answer.update({ { "curPartyInfo", ranked }, { "chestDivide", divide }, { "addedExp", addedExp },
        { "completeRate", rate }, { "firstClear", firstClear }, { "firstClearRewardCP", firstClear ? kFirstClearCrystals : 0 },
        { "stones", { kClearStone } }, { "bonusChestCode", std::to_string(kBossChest) },
        { "bonusStoneCode", std::to_string(kClearStone) }, { "levelup", levelup }, { "remainCrystal", c.User()["crystal"] } });
    c.MarkChanged();
    return LocalContext::Success(std::move(answer));
}

// The run's chests and stones into the inventory, once: each chest gives a piece of gear, each
// stone one more of its stack.
nlohmann::json ClaimRewards(LocalContext& c)
{
    const std::string fieldId = c.fields.NonEmptyText("fieldId");
    nlohmann::json refusal;
    nlohmann::json* run = RequestedRun(c, fieldId, refusal);
    if (!run)
        return refusal;
    if (!run->contains("rewards"))
        return LocalContext::Refusal("nothing to claim");
    const nlohmann::json rewards = (*run)["rewards"];
    run->erase("rewards");
    nlohmann::json& inventory = c.Account()["inventory"];
    const std::string userId = c.User().value("_id", std::string());
    nlohmann::json items = nlohmann::json::array();
    for (const auto& chest : rewards["chests"]) {
        const int64_t grade = NumberOf(chest) == kBossChest ? 3 : NumberOf(chest) == kRareChest ? 2 : 1;
        nlohmann::json gear = c.WithNewId({ { "code", kChestGear }, { "grade", grade }, { "group", 212 }, { "level", 1 },
            { "exp", 0 }, { "enchant", 0 }, { "equipState", 0 }, { "state", 0 }, { "legendsOption", 0 },
            { "addedOptions", nlohmann::json::array() }, { "PDEF", 12 * grade }, { "MDEF", 4 * grade }, { "userId", userId } });
        inventory.push_back(gear);
        items.push_back(gear);
    }
    for (const auto& stone : rewards["stones"]) {
        auto stack = std::ranges::find_if(inventory, [&](const auto& entry) { return entry.value("code", int64_t { 0 }) == stone; });
        if (stack != inventory.end())
            (*stack)["amount"] = NumberOf((*stack)["amount"]) + 1;
        else
            inventory.push_back(c.WithNewId({ { "code", stone }, { "grade", 3 }, { "group", 501 }, { "amount", 1 },
                { "equipState", 0 }, { "state", 0 }, { "userId", userId } }));
    }
    c.MarkChanged();
    return LocalContext::Success({ { "items", items }, { "stones", rewards["stones"] } });
}

// ---- The double-speed item ----

nlohmann::json SpeedItemExpiry(LocalContext& c)
{
    const nlohmann::json& account = c.Account();
    const auto until = account.find("speedItemUntil");
    if (until == account.end() || !until->is_number() || until->get<int64_t>() <= std::chrono::duration_cast<std::chrono::seconds>(c.Now().time_since_epoch()).count())
        return "";
    return LocalContext::TimeText(std::chrono::system_clock::time_point(std::chrono::seconds(until->get<int64_t>())));
}

nlohmann::json TimeItemValidTime(LocalContext& c) { return LocalContext::Success({ { "validTime", SpeedItemExpiry(c) } }); }

nlohmann::json BuyTimeItem(LocalContext& c)
{
    if (c.fields.Integer("code") != 1 || !c.fields.Ok())
        return LocalContext::Refusal("no such time item");
    if (auto refusal = Charge(c, c.seed.ProductPrice(kSpeedItem)))
        return *refusal;
    const int64_t now = std::chrono::duration_cast<std::chrono::seconds>(c.Now().time_since_epoch()).count();
    const int64_t from = std::max(now, c.Account().value("speedItemUntil", int64_t { 0 }));
    c.Account()["speedItemUntil"] = from + kSpeedItemHours * 3600;
    return LocalContext::Success({ { "timeItem", { { "code", 1 }, { "expireDate", SpeedItemExpiry(c) } } },
        { "remainCrystal", c.User()["crystal"] } });
}

// ---- Dungeon floors ----

// The league at the model's clock: while one runs, its week, end, the player's tickets and
// the standings with the player's best floor; while the next is awaited, its start.
nlohmann::json DungeonInfo(LocalContext& c)
{
    const LeagueRoutes::League league = LeagueRoutes::LeagueAt(c);
    if (!league.running)
        return LocalContext::Success({ { "nextLeague", { { "startDate", LocalContext::TimeText(league.start) } } },
            { "numTicket", 0 }, { "floor", 0 }, { "rankingList", nlohmann::json::array() },
            { "myRanking", { { 0, 0, 0 }, { 0, 0, 0 } } } });
    const nlohmann::json& dungeon = LeagueRoutes::PlayerLeague(c, league.week);
    nlohmann::json answer = LeagueRoutes::Standings(c, league.week, true);
    answer["dungeonLeague"] = { { "week", league.week }, { "endDate", LocalContext::TimeText(league.end) } };
    answer["dungeonId"] = "dungeon-week-" + std::to_string(league.week);
    answer["numTicket"] = dungeon.value("tickets", int64_t { 0 });
    answer["floor"] = dungeon.value("best", int64_t { 0 });
    return LocalContext::Success(std::move(answer));
}

// An entry of the running league: a ticket while the player has one, else the crystals of
// an entry without one.
nlohmann::json DungeonEnter(LocalContext& c)
{
    const nlohmann::json& seed = c.seed.FieldRun();
    if (seed.empty())
        return LocalContext::Refusal("no party to enter with");
    const LeagueRoutes::League league = LeagueRoutes::LeagueAt(c);
    if (!league.running)
        return LocalContext::Refusal("no league is running");
    nlohmann::json& dungeon = LeagueRoutes::PlayerLeague(c, league.week);
    const int64_t tickets = dungeon.value("tickets", int64_t { 0 });
    nlohmann::json answer = { { "parties", seed["parties"] }, { "floor", 1 } };
    if (tickets > 0) {
        dungeon["tickets"] = tickets - 1;
    } else {
        if (auto refusal = Charge(c, c.seed.ProductPrice(kDungeonRetry), "an entry without a ticket has no price"))
            return *refusal;
        answer["remainCrystal"] = c.User()["crystal"];
    }
    answer["numTicket"] = dungeon["tickets"];
    dungeon["floor"] = 1;
    c.Account()["dungeonRetries"] = nlohmann::json::object();
    c.MarkChanged();
    return LocalContext::Success(std::move(answer));
}

// The floor to fight next: the seed's first monsters, one level more per floor.
nlohmann::json DungeonNextFloor(LocalContext& c)
{
    if (c.fields.NonEmptyText("dungeonId").empty() || !c.fields.Ok())
        return LocalContext::Refusal(c.fields.Fault());
    nlohmann::json& dungeon = c.Account()["dungeon"];
    if (!dungeon.is_object() || !dungeon.contains("floor"))
        return LocalContext::Refusal("not in a dungeon");
    const int64_t floor = dungeon["floor"].get<int64_t>();
    nlohmann::json monsters = c.seed.FieldRun()["params"].value("2", nlohmann::json::object()).value("monsters", nlohmann::json::array());
    for (auto& monster : monsters)
        if (monster.contains("info"))
            monster["info"]["level"] = NumberOf(monster["info"]["level"]) + floor - 1;
    const int64_t best = dungeon.value("best", int64_t { 0 });
    nlohmann::json ranking = { { best > 0 ? 1 : 0, best }, { 0, 0 }, { 0, 0 } };
    return LocalContext::Success({ { "dungeonFloor", { { "floor", floor }, { "monsters", monsters } } }, { "myRanking", ranking } });
}

// A floor's fight reported: a win goes up a floor (and past the best), every third floor a chest.
nlohmann::json DungeonFinishFloor(LocalContext& c)
{
    const int64_t floor = c.fields.Integer("floor");
    const int64_t isClear = c.fields.Integer("isClear");
    if (c.fields.NonEmptyText("dungeonId").empty() || !c.fields.Ok())
        return LocalContext::Refusal(c.fields.Fault());
    nlohmann::json& dungeon = c.Account()["dungeon"];
    if (!dungeon.is_object() || dungeon.value("floor", int64_t { 0 }) != floor)
        return LocalContext::Refusal("not on that floor");
    if (!PartyTally(c))
        return LocalContext::Refusal("partyInfo is not a party tally");
    nlohmann::json answer = nlohmann::json::object();
    if (isClear == 1) {
        dungeon["floor"] = floor + 1;
        dungeon["best"] = std::max(floor, dungeon.value("best", int64_t { 0 }));
        if (floor % 3 == 0)
            answer["chestCode"] = kNormalChest;
    }
    c.MarkChanged();
    return LocalContext::Success(std::move(answer));
}

} // namespace

void BattleRoutes::Register(LocalRoutes& routes)
{
    routes["/battle/enter/field"] = { true, EnterField };
    routes["/battle/enter/area"] = { true, EnterArea };
    routes["/battle/resurrection"] = { true, Resurrection };
    routes["/dungeon/resurrection"] = { true, DungeonResurrection };
    routes["/battle/finish/battle"] = { true, FinishBattle };
    routes["/battle/finish/stage"] = { true, FinishStage };
    routes["/battle/claimRewards"] = { true, ClaimRewards };
    routes["/timeitem/getValidTime"] = { true, TimeItemValidTime };
    routes["/timeitem/buy"] = { true, BuyTimeItem };
    routes["/dungeon/info"] = { true, DungeonInfo };
    routes["/dungeon/enter"] = { true, DungeonEnter };
    routes["/dungeon/enter/nextfloor"] = { true, DungeonNextFloor };
    routes["/dungeon/finish/floor"] = { true, DungeonFinishFloor };
}

} // namespace velmora::localserver
