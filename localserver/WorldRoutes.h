#pragma once

#include "localserver/LocalContext.h"
#include "localserver/LocalRoute.h"

#include <nlohmann/json.hpp>

#include <cstdint>

namespace velmora::localserver {

// The world map: the player's cleared fields and recent field, each field with its hard tries
// left and the heroes offered for hire, and a field's details. A new player has cleared the first field on
// normal. The field runs read and write the same record.
class WorldRoutes {
public:
    static void Register(LocalRoutes& routes);

    // The player's world-map record, made on first use: "cleared" pairs [field code, highest
    // difficulty cleared] of the fields the player's runs cleared, "start" the pairs a new
    // player starts with (the first field on normal), "recent" (the field shown first) and
    // "hardUsed" by field code.
    static nlohmann::json& World(LocalContext& c);
    // The pairs the world map is given: the starting ones raised by what runs cleared, then
    // the other fields runs cleared.
    static nlohmann::json ClearedFields(const nlohmann::json& world);
    // The highest difficulty cleared on a field, starting pairs included; 0 for none.
    static int64_t HighestCleared(const nlohmann::json& world, int64_t fieldCode);
    // The highest difficulty cleared on a field by a run; 0 when no run cleared it.
    static int64_t RunClear(const nlohmann::json& world, int64_t fieldCode);
    // The highest difficulty open on a field of the seed, as the world map unlocks it: easy
    // when nothing is cleared or the previous field is, the one after the highest cleared
    // on the field itself (4: all three); 0 when the field is locked.
    static int64_t OpenDifficulty(const nlohmann::json& world, const nlohmann::json& field);
    // The hard tries the player has used on a field.
    static int64_t HardTriesUsed(const nlohmann::json& world, int64_t fieldCode);
    // A run cleared the field on that difficulty: its pair is made or raised.
    static void MarkCleared(LocalContext& c, int64_t fieldCode, int64_t difficulty);

    // The hard tries a player has on each field.
    static constexpr int64_t kHardTries = 3;
    // The easy and normal tries shown; they are never used up.
    static constexpr int64_t kOpenTries = 5;
};

} // namespace velmora::localserver
