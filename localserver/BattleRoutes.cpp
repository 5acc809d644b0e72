#include "localserver/BattleRoutes.h"

#include <string>

namespace velmora::localserver {

namespace {

// The product codes of the resurrections, as the client prices them.
constexpr int64_t kResurrection = 19;        // one hero of a fight
constexpr int64_t kDungeonResurrection = 24; // a dungeon floor, once more per retry

// The player's field run of that id, or null: a run of another player, or an older run, is
// not found.
nlohmann::json* OwnRun(LocalContext& c, const std::string& fieldId)
{
    auto found = c.Account().find("run");
    if (found == c.Account().end() || (*found)["fieldId"] != fieldId)
        return nullptr;
    return &*found;
}

// Takes the crystals from the user, or says why not; nothing is taken on a refusal.
std::optional<nlohmann::json> Charge(LocalContext& c, std::optional<int64_t> price)
{
    if (!price)
        return LocalContext::Refusal("the resurrection has no price");
    nlohmann::json& user = c.User();
    const int64_t crystals = user["crystal"].get<int64_t>();
    if (crystals < *price)
        return LocalContext::Refusal("not enough crystals: " + std::to_string(*price) + " needed, "
            + std::to_string(crystals) + " held");
    user["crystal"] = crystals - *price;
    c.MarkChanged();
    return std::nullopt;
}

// The seed's field run under a fresh id; the player's earlier run is over. The field chosen
// and its difficulty are the client's; the areas come without what they hold.
nlohmann::json EnterField(LocalContext& c)
{
    const int64_t fieldCode = c.fields.Integer("fieldCode");
    const int64_t difficulty = c.fields.Integer("difficulty");
    if (!c.fields.Ok())
        return LocalContext::Refusal(c.fields.Fault());
    const nlohmann::json& seed = c.seed.FieldRun();
    if (seed.empty())
        return LocalContext::Refusal("no field run to enter");
    nlohmann::json answer = seed;
    answer.erase("params");
    const std::string fieldId = c.state.NewId(c.Now());
    answer["fieldId"] = fieldId;
    answer["fieldCode"] = fieldCode;
    answer["difficulty"] = difficulty;
    c.Account()["run"] = { { "fieldId", fieldId }, { "partySize", seed["parties"].size() } };
    c.MarkChanged();
    return LocalContext::Success(std::move(answer));
}

// What an area of the player's run holds: its monsters, or the barrel's stone, or nothing.
nlohmann::json EnterArea(LocalContext& c)
{
    const std::string fieldId = c.fields.NonEmptyText("fieldId");
    const int64_t areaId = c.fields.Integer("areaId");
    if (!c.fields.Ok())
        return LocalContext::Refusal(c.fields.Fault());
    if (!OwnRun(c, fieldId))
        return LocalContext::Refusal("no such field run");
    const nlohmann::json& seed = c.seed.FieldRun();
    if (areaId < 1 || static_cast<size_t>(areaId) > seed["areas"].size())
        return LocalContext::Refusal("no such area");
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
    if (!c.fields.Ok())
        return LocalContext::Refusal(c.fields.Fault());
    const nlohmann::json* run = OwnRun(c, fieldId);
    if (!run)
        return LocalContext::Refusal("no such field run");
    // The walk view's price depends on the party's hit points, which the model does not follow.
    if (inBattle != 1)
        return LocalContext::Refusal("a resurrection outside a fight is not served");
    const int64_t heroes = justMe != 0 ? 1 : run->value("partySize", int64_t { 0 });
    const auto price = c.seed.ProductPrice(kResurrection);
    if (auto refusal = Charge(c, price ? std::optional(*price * heroes) : std::nullopt))
        return *refusal;
    return LocalContext::Success({ { "remainCrystal", c.User()["crystal"] }, { "inBattle", c.body["inBattle"] },
        { "justMe", c.body["justMe"] } });
}

// A dungeon floor fought again: each retry of the dungeon costs one price more than the last.
// FIXME: the count is kept by dungeon id and never starts again, as entering a dungeon run is
// not modelled yet; the client's own count starts at 0 with each run.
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

} // namespace

void BattleRoutes::Register(LocalRoutes& routes)
{
    routes["/battle/enter/field"] = { true, EnterField };
    routes["/battle/enter/area"] = { true, EnterArea };
    routes["/battle/resurrection"] = { true, Resurrection };
    routes["/dungeon/resurrection"] = { true, DungeonResurrection };
}

} // namespace velmora::localserver
