/*
 * Answers the world-map requests from two sources: the seed's fixed fields and the player's own
 * record, kept under "world" in the account. World() makes that record or brings an older one to
 * the present shape, so the functions that are handed a record rely on its having come through
 * there. Clears won by runs stay apart from the starting pair; ClearedFields() merges the two, and
 * HighestCleared() and OpenDifficulty() judge by the merged list. Code here that writes to the
 * record calls MarkChanged() afterwards.
 */
#include "localserver/WorldRoutes.h"

#include "localserver/MercenaryRoutes.h"

#include <algorithm>
#include <string>

namespace velmora::localserver {

namespace {

// The pair a new player starts with: the seed's first field, cleared on normal.
nlohmann::json StartingClear(const LocalContext& c)
{
    const nlohmann::json& fields = c.seed.WorldFields();
    if (fields.empty())
        return nlohmann::json();
    return { fields[0]["code"].get<int64_t>(), 2 };
}

// A record written before runs kept their clears here held the starting pair alone in
// "cleared", and the account listed the fields its runs had cleared apart, in "clearedFields"
// (codes without a difficulty: each counts as cleared on easy). Both move into the record.
void MoveOldClears(LocalContext& c, nlohmann::json& world)
{
    // Null when the seed has no fields; no stored pair equals null, so the loop then keeps them
    // all. Otherwise just the exact starting pair is dropped: with a start of [101, 2], a stored
    // [101, 3] stays as a run's clear.
    const nlohmann::json start = StartingClear(c);
    nlohmann::json cleared = nlohmann::json::array();
    for (const auto& pair : world.value("cleared", nlohmann::json::array()))
        if (pair != start)
            cleared.push_back(pair);
    world["cleared"] = std::move(cleared);
    world["start"] = start.is_null() ? nlohmann::json::array() : nlohmann::json::array({ start });
    nlohmann::json& account = c.Account();
    if (const auto old = account.find("clearedFields"); old != account.end()) {
        // RunClear() looks at the list as it grows, so a code listed twice, or one whose field
        // already has a pair, adds nothing.
        if (old->is_array())
            for (const auto& code : *old)
                if (code.is_number_integer() && WorldRoutes::RunClear(world, code.get<int64_t>()) == 0)
                    world["cleared"].push_back({ code.get<int64_t>(), 1 });
        account.erase(old);
    }
    c.MarkChanged();
}

} // namespace

nlohmann::json& WorldRoutes::World(LocalContext& c)
{
    nlohmann::json& world = c.Account()["world"];
    if (!world.is_object()) {
        const nlohmann::json& fields = c.seed.WorldFields();
        const int64_t first = fields.empty() ? 0 : fields[0]["code"].get<int64_t>();
        // This record has no "start" yet, so the check below sends a new record through
        // MoveOldClears() too, which fills it in.
        world = { { "cleared", nlohmann::json::array() }, { "recent", first }, { "hardUsed", nlohmann::json::object() } };
        c.MarkChanged();
    }
    if (!world.contains("start"))
        MoveOldClears(c, world);
    return world;
}

int64_t WorldRoutes::RunClear(const nlohmann::json& world, int64_t fieldCode)
{
    // The lookup on a const record does not create a missing member, so "cleared" must be there
    // already. The first match is taken, as MarkCleared() keeps one pair to a field.
    for (const auto& pair : world["cleared"])
        if (pair[0].get<int64_t>() == fieldCode)
            return pair[1].get<int64_t>();
    return 0;
}

nlohmann::json WorldRoutes::ClearedFields(const nlohmann::json& world)
{
    nlohmann::json pairs = nlohmann::json::array();
    // With a start of [101, 2], a run's clear on 3 shows [101, 3], while one on 1 still shows
    // [101, 2].
    for (const auto& start : world["start"])
        pairs.push_back({ start[0], std::max(start[1].get<int64_t>(), RunClear(world, start[0].get<int64_t>())) });
    for (const auto& pair : world["cleared"])
        if (std::ranges::none_of(pairs, [&](const auto& shown) { return shown[0] == pair[0]; }))
            pairs.push_back(pair);
    return pairs;
}

int64_t WorldRoutes::HighestCleared(const nlohmann::json& world, int64_t fieldCode)
{
    for (const auto& pair : ClearedFields(world))
        if (pair[0].get<int64_t>() == fieldCode)
            return pair[1].get<int64_t>();
    return 0;
}

int64_t WorldRoutes::OpenDifficulty(const nlohmann::json& world, const nlohmann::json& field)
{
    const nlohmann::json pairs = ClearedFields(world);
    const int64_t code = field.value("code", int64_t { 0 });
    const int64_t prev = field.value("prev", int64_t { 0 });
    // With no clears at all the loop does not run and the field is open on easy. Otherwise it
    // starts locked: a cleared previous field gives 1, a clear of 2 on the field itself gives 3,
    // and a clear of 3 gives 4, the cap that min() sets. A "prev" of 0 means there is no previous
    // field.
    int64_t open = pairs.empty() ? 1 : 0;
    for (const auto& pair : pairs) {
        const int64_t pairCode = pair[0].get<int64_t>();
        const int64_t cleared = pair[1].get<int64_t>();
        if (prev != 0 && pairCode == prev)
            open = std::max<int64_t>(open, 1);
        if (pairCode == code && cleared >= 1)
            open = std::max<int64_t>(open, std::min<int64_t>(cleared, 3) + 1);
    }
    return open;
}

int64_t WorldRoutes::HardTriesUsed(const nlohmann::json& world, int64_t fieldCode)
{
    return world["hardUsed"].value(std::to_string(fieldCode), int64_t { 0 });
}

void WorldRoutes::MarkCleared(LocalContext& c, int64_t fieldCode, int64_t difficulty)
{
    nlohmann::json& world = World(c);
    for (auto& pair : world["cleared"])
        if (pair[0].get<int64_t>() == fieldCode) {
            // A clear is never lowered: after 3, a run on 1 leaves 3.
            pair[1] = std::max(pair[1].get<int64_t>(), difficulty);
            c.MarkChanged();
            return;
        }
    world["cleared"].push_back({ fieldCode, difficulty });
    c.MarkChanged();
}

namespace {

nlohmann::json GetFields(LocalContext& c)
{
    const nlohmann::json& world = WorldRoutes::World(c);
    return LocalContext::Success(
        { { "availableFields", WorldRoutes::ClearedFields(world) }, { "recentFieldInfo", { { "code", world["recent"] } } } });
}

// A field of the seed with the player's stars ("difficulty": one more than the highest cleared),
// its tries and the heroes for hire. The field asked for becomes the recent one.
nlohmann::json GetFieldInfo(LocalContext& c)
{
    const int64_t fieldCode = c.fields.Integer("fieldCode");
    if (!c.fields.Ok())
        return LocalContext::Refusal(c.fields.Fault());
    // The field is looked up first, so an unknown code is refused before it could become the
    // recent one.
    const nlohmann::json* found = c.seed.WorldField(fieldCode);
    if (!found)
        return LocalContext::Refusal("no such field: " + std::to_string(fieldCode));
    nlohmann::json& world = WorldRoutes::World(c);
    nlohmann::json fieldInfo = *found;
    fieldInfo["difficulty"] = WorldRoutes::HighestCleared(world, fieldCode) + 1;
    const int64_t hardUsed = WorldRoutes::HardTriesUsed(world, fieldCode);
    if (world["recent"] != fieldCode) {
        world["recent"] = fieldCode;
        c.MarkChanged();
    }
    // Pairs of tries left and tries in all, for easy, normal and hard in turn. With 2 hard tries
    // used the last is [1, 3]; max() keeps it from going below 0.
    const nlohmann::json numLimits = { { WorldRoutes::kOpenTries, WorldRoutes::kOpenTries },
        { WorldRoutes::kOpenTries, WorldRoutes::kOpenTries },
        { std::max<int64_t>(0, WorldRoutes::kHardTries - hardUsed), WorldRoutes::kHardTries } };
    return LocalContext::Success(
        { { "fieldInfo", fieldInfo }, { "numLimits", numLimits }, { "mercenaryList", MercenaryRoutes::OfferedOn(c, fieldCode) } });
}

// The details of a field on a difficulty: the seed's record with the player's stars.
nlohmann::json GetFieldDetailInfo(LocalContext& c)
{
    const int64_t fieldCode = c.fields.Integer("fieldCode");
    const int64_t difficulty = c.fields.Integer("difficulty");
    if (!c.fields.Ok())
        return LocalContext::Refusal(c.fields.Fault());
    // The difficulty is checked but does not shape the answer, which is the same for 1, 2 and 3.
    if (difficulty < 1 || difficulty > 3)
        return LocalContext::Refusal("no such difficulty: " + std::to_string(difficulty));
    const nlohmann::json* found = c.seed.WorldField(fieldCode);
    if (!found)
        return LocalContext::Refusal("no such field: " + std::to_string(fieldCode));
    nlohmann::json fieldInfo = *found;
    fieldInfo["difficulty"] = WorldRoutes::HighestCleared(WorldRoutes::World(c), fieldCode) + 1;
    return LocalContext::Success({ { "fieldInfo", fieldInfo } });
}

} // namespace

void WorldRoutes::Register(LocalRoutes& routes)
{
    routes["/worldmap/getFields"] = { true, GetFields };
    routes["/worldmap/getFieldInfo"] = { true, GetFieldInfo };
    routes["/worldmap/getFieldDetailInfo"] = { true, GetFieldDetailInfo };
}

} // namespace velmora::localserver
