#include "localserver/WorldRoutes.h"

#include "localserver/MercenaryRoutes.h"

#include <algorithm>
#include <string>

namespace velmora::localserver {

namespace {

// The player's world-map record, made on first use: "cleared" pairs [field code, highest
// difficulty cleared], "recent" (the field shown first) and "hardUsed" by field code.
nlohmann::json& World(LocalContext& c)
{
    nlohmann::json& world = c.Account()["world"];
    if (!world.is_object()) {
        const nlohmann::json& fields = c.seed.WorldFields();
        const int64_t first = fields.empty() ? 0 : fields[0]["code"].get<int64_t>();
        world = { { "cleared", nlohmann::json::array() }, { "recent", first }, { "hardUsed", nlohmann::json::object() } };
        if (first != 0)
            world["cleared"].push_back({ first, 2 });
        c.MarkChanged();
    }
    return world;
}

int64_t HighestCleared(const nlohmann::json& world, int64_t fieldCode)
{
    for (const auto& pair : world["cleared"])
        if (pair[0].get<int64_t>() == fieldCode)
            return pair[1].get<int64_t>();
    return 0;
}

nlohmann::json GetFields(LocalContext& c)
{
    const nlohmann::json& world = World(c);
    return LocalContext::Success(
        { { "availableFields", world["cleared"] }, { "recentFieldInfo", { { "code", world["recent"] } } } });
}

// A field of the seed with the player's stars ("difficulty": one more than the highest cleared),
// its tries and the heroes for hire. The field asked for becomes the recent one.
nlohmann::json GetFieldInfo(LocalContext& c)
{
    const int64_t fieldCode = c.fields.Integer("fieldCode");
    if (!c.fields.Ok())
        return LocalContext::Refusal(c.fields.Fault());
    const nlohmann::json* found = c.seed.WorldField(fieldCode);
    if (!found)
        return LocalContext::Refusal("no such field: " + std::to_string(fieldCode));
    nlohmann::json& world = World(c);
    nlohmann::json fieldInfo = *found;
    fieldInfo["difficulty"] = HighestCleared(world, fieldCode) + 1;
    const std::string key = std::to_string(fieldCode);
    const int64_t hardUsed = world["hardUsed"].value(key, int64_t { 0 });
    if (world["recent"] != fieldCode) {
        world["recent"] = fieldCode;
        c.MarkChanged();
    }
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
    if (difficulty < 1 || difficulty > 3)
        return LocalContext::Refusal("no such difficulty: " + std::to_string(difficulty));
    const nlohmann::json* found = c.seed.WorldField(fieldCode);
    if (!found)
        return LocalContext::Refusal("no such field: " + std::to_string(fieldCode));
    nlohmann::json fieldInfo = *found;
    fieldInfo["difficulty"] = HighestCleared(World(c), fieldCode) + 1;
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
