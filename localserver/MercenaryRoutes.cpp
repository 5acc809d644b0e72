/*
 * Lets a player offer their hero for hire on fields they have cleared, and gathers the heroes on
 * offer for another player. Registrations are a list of field codes in the player's own account,
 * which the three routes read or change and then report through State. OfferedOn reads the same
 * lists from the other side, across all the other accounts.
 */
#include "localserver/MercenaryRoutes.h"

#include "localserver/WorldRoutes.h"

#include <algorithm>
#include <string>

namespace velmora::localserver {

namespace {

using json = nlohmann::json;

// The field codes the player's hero is registered on, made empty on first use.
json& Registrations(LocalContext& c)
{
    // Indexing adds a null member when the account has no list yet, and the next lines turn it
    // into an empty array.
    json& list = c.Account()["mercenaries"];
    if (!list.is_array())
        list = json::array();
    return list;
}

bool IsRegistered(const json& list, int64_t fieldCode)
{
    // JSON numbers compare by value, so a signed code finds the same code read from the file as
    // unsigned.
    return std::ranges::find(list, json(fieldCode)) != list.end();
}

// What all three paths answer: the state on the field after the request.
json State(LocalContext& c, int64_t fieldCode)
{
    const json& list = Registrations(c);
    return LocalContext::Success({ { "registered", IsRegistered(list, fieldCode) }, { "numMercenary", list.size() } });
}

// Whether the player has cleared the field, on any difficulty, as the world map tells it
// (a new player's first field included).
bool IsCleared(LocalContext& c, int64_t fieldCode)
{
    const json pairs = WorldRoutes::ClearedFields(WorldRoutes::World(c));
    // Only the field code of each pair counts: [12, 0] and [12, 2] both make field 12 cleared.
    return std::ranges::any_of(pairs, [fieldCode](const json& pair) { return pair[0] == fieldCode; });
}

json Info(LocalContext& c)
{
    const int64_t fieldCode = c.fields.Integer("fieldCode");
    if (!c.fields.Ok())
        return LocalContext::Refusal(c.fields.Fault());
    return State(c, fieldCode);
}

json RegisterHero(LocalContext& c)
{
    const int64_t fieldCode = c.fields.Integer("fieldCode");
    if (!c.fields.Ok())
        return LocalContext::Refusal(c.fields.Fault());
    if (!c.User().value("hero", json()).is_object())
        return LocalContext::Refusal("no hero to register");
    // This also turns down field codes that do not exist, as they are in no cleared list.
    if (!IsCleared(c, fieldCode))
        return LocalContext::Refusal("field not cleared: " + std::to_string(fieldCode));
    json& list = Registrations(c);
    // A field is listed at most once, so unregistering can stop at the first match.
    if (IsRegistered(list, fieldCode))
        return LocalContext::Refusal("already registered on field " + std::to_string(fieldCode));
    // The limit covers all fields together. It is tested after the duplicate, so a player with a
    // full list still hears that the hero is already registered.
    if (list.size() >= MercenaryRoutes::kMaxMercenary)
        return LocalContext::Refusal("no registration left");
    list.push_back(fieldCode);
    c.MarkChanged();
    return State(c, fieldCode);
}

json UnregisterHero(LocalContext& c)
{
    const int64_t fieldCode = c.fields.Integer("fieldCode");
    if (!c.fields.Ok())
        return LocalContext::Refusal(c.fields.Fault());
    json& list = Registrations(c);
    const auto found = std::ranges::find(list, json(fieldCode));
    if (found == list.end())
        return LocalContext::Refusal("not registered on field " + std::to_string(fieldCode));
    // Erasing needs a valid position, which the refusal above ensures.
    list.erase(found);
    c.MarkChanged();
    return State(c, fieldCode);
}

} // namespace

void MercenaryRoutes::Register(LocalRoutes& routes)
{
    routes["/worldmap/mercenary/info"] = { true, Info };
    routes["/worldmap/mercenary/register"] = { true, RegisterHero };
    routes["/worldmap/mercenary/unregister"] = { true, UnregisterHero };
}

json MercenaryRoutes::OfferedOn(LocalContext& c, int64_t fieldCode)
{
    // The seed's mercenaries come first and are offered whatever the field is. The list is a copy,
    // so the heroes added below do not reach the seed.
    json heroes = c.seed.Mercenaries();
    for (const auto& [name, account] : c.state.Tree()["accounts"].items()) {
        // Players are not offered their own hero.
        if (name == c.UserName())
            continue;
        const json& list = account.value("mercenaries", json::array());
        const json& hero = account["user"].value("hero", json());
        // An account without registrations gives an empty list and one without a hero gives null,
        // so both are passed over.
        if (list.is_array() && IsRegistered(list, fieldCode) && hero.is_object())
            heroes.push_back(hero);
    }
    return heroes;
}

} // namespace velmora::localserver
