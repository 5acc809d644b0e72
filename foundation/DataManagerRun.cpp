// The store's run state and battle tally, and the answers of fields, dungeons and their rewards.
#include "foundation/DataManager.h"

#include "foundation/DataManagerReading.h"
#include "foundation/JsonFlag.h"
#include "platform/Log.h"

#include <cstdint>

namespace velmora {

using namespace storeread;

// ---- Run state and tally ----

Json DataManager::GetCurrentPartyInfo() const
{
    // Builds one row per party member, in party order, so a slot number finds the same member in
    // both lists. Other methods write by position: 0 starting hit points, 1 current hit points, 2
    // status, 3 damage, 4 tank, 5 heal. A member with 100 hit points starts as [100, 100, live, 0,
    // 0, 0].
    Json tally = Json::Array();
    for (const Json& member : mFieldInfo.PartyInfo.Items()) {
        const int64_t hp = ReadLong(member["abilities"][std::to_string(static_cast<int>(Common::ABILITY_CODE::HP))]);
        Json row = Json::Array();
        row.Add(Json(hp));
        row.Add(Json(hp));
        row.Add(Json(static_cast<int>(Common::HERO_STATUS::live)));
        row.Add(Json(0));
        row.Add(Json(0));
        row.Add(Json(0));
        tally.Add(row);
    }
    return tally;
}

Json DataManager::GetCurrentAreaInfo() const
{
    const Json areas = mFieldInfo.AreaInfo["areas"];
    const int areaId = mFieldInfo.CurrentAreaId;
    // Ids count from 1: with 9 areas, id 9 gives index 8, while 0 and 10 give an empty Json. The
    // lower test is needed for 0, which would pass the size test and then index at -1.
    if (areaId < 1 || static_cast<size_t>(areaId) > areas.Size())
        return {};
    return areas[static_cast<size_t>(areaId - 1)];
}

void DataManager::SetCurBattleAreaNone()
{
    // The new "obj" reaches the map only through the Json that GetCurrentAreaInfo returns, so that
    // method must hand out the stored area and not a clone.
    if (Json area = GetCurrentAreaInfo(); area.IsObject())
        area.Set("obj", Json(static_cast<int>(Common::FIELD_OBJECT_TYPE::none)));
}

void DataManager::SetBattleHP(int slot, int64_t hp)
{
    if (slot < 0)
        return;
    Json row = mFieldInfo.CurrentPartyInfo[static_cast<size_t>(slot)];
    if (!row.IsArray() || row.Size() < 3)
        return;
    // Zero and below count as dead and are stored as exactly 0: -15 becomes 0 with status dead. A
    // later positive value sets live again. Position 0 keeps the starting hit points.
    const bool alive = hp > 0;
    row.SetAt(2, Json(static_cast<int>(alive ? Common::HERO_STATUS::live : Common::HERO_STATUS::dead)));
    row.SetAt(1, Json(alive ? hp : int64_t { 0 }));
}

void DataManager::AddToTally(int slot, size_t position, int64_t amount)
{
    // Zero and negative amounts are dropped, so a total only grows, until SaturatedAdd holds it at
    // the largest 64-bit value. A negative slot must go before the cast to size_t makes it a huge
    // index.
    if (amount < 1 || slot < 0)
        return;
    Json row = mFieldInfo.CurrentPartyInfo[static_cast<size_t>(slot)];
    if (!row.IsArray() || row.Size() <= position)
        return;
    row.SetAt(position, Json(SaturatedAdd(ReadLong(row[position]), amount)));
}

void DataManager::AddBattleDamage(int slot, int64_t amount) { AddToTally(slot, 3, amount); }

void DataManager::AddBattleTank(int slot, int64_t amount) { AddToTally(slot, 4, amount); }

void DataManager::AddBattleHeal(int slot, int64_t amount) { AddToTally(slot, 5, amount); }

void DataManager::OnEnterField(const std::string&, const Json& json)
{
    if (!AnswerSucceeded(json))
        return;
    // Checked before anything changes, so a run is never half replaced.
    // A field without an area map is only an empty walk; a map of another kind is malformed.
    if (!json["parties"].IsArray() || (Present(json["areas"]) && !json["areas"].IsArray())) {
        Log::Warning("[DataManager] /battle/enter/field answer without a party or with areas that are not a list; the run is unchanged");
        return;
    }
    mFieldInfo.AreaInfo = json.Clone();
    mFieldInfo.StageSize = ReadInt(json["stageSize"]);
    mFieldInfo.PartyInfo = json["parties"].Clone();
    mFieldInfo.FieldId = ReadText(json["fieldId"]);
    // Has to follow the PartyInfo assignment, since the tally is built from that member and not
    // from the answer.
    mFieldInfo.CurrentPartyInfo = GetCurrentPartyInfo();
    mFieldInfo.FieldCode = ReadInt(json["fieldCode"]);
    mFieldInfo.Difficulty = ReadInt(json["difficulty"]);
}

void DataManager::OnEnterArea(const std::string&, const Json& json)
{
    const Json areas = mFieldInfo.AreaInfo["areas"];
    // Ids count from 1; the id is compared with the map before anything is subtracted, so
    // no id the server sends can overflow.
    const int64_t areaId = ReadLong(json["areaId"]);
    if (areaId < 1 || static_cast<uint64_t>(areaId) > areas.Size() || !json["params"].IsObject()) {
        Log::Warning("[DataManager] /battle/enter/area for an area outside the map or without params; ignored");
        return;
    }
    Json area = areas[static_cast<size_t>(areaId - 1)];
    area.Set("params", json["params"]);
}

void DataManager::OnDungeonInfo(const std::string&, const Json& json)
{
    // An answer without a league leaves the dungeon state as it was and logs nothing; a league or
    // ranking of the wrong kind is logged.
    if (!AnswerSucceeded(json) || !Present(json["dungeonLeague"]))
        return;
    if (!json["dungeonLeague"].IsObject() || !json["rankingList"].IsArray()) {
        Malformed("/dungeon/info", "with a league that is not an object or a ranking that is not a list");
        return;
    }
    mDungeonInfo.DungeonLeague = json["dungeonLeague"];
    mDungeonInfo.DungeonId = ReadText(json["dungeonId"]);
    mDungeonInfo.NumTicket = ReadInt(json["numTicket"]);
    mDungeonInfo.Floor = ReadInt(json["floor"]);
    mDungeonInfo.RankingList = json["rankingList"];
    mDungeonInfo.MyRanking = ReadInt(json["myRanking"]);
}

void DataManager::OnDungeonEnter(const std::string&, const Json& json)
{
    if (!AnswerSucceeded(json))
        return;
    if (!json["parties"].IsArray()) {
        Log::Warning("[DataManager] /dungeon/enter answer without a party; the run is unchanged");
        return;
    }
    mDungeonInfo.NumTicket = ReadInt(json["numTicket"]);
    mDungeonInfo.Floor = ReadInt(json["floor"]);
    // Dungeon battles share the party and tally of fields, so SetBattleHP and the Add methods
    // serve both. AreaInfo and FieldId keep their previous values.
    mFieldInfo.PartyInfo = json["parties"].Clone();
    mFieldInfo.CurrentPartyInfo = GetCurrentPartyInfo();
}

void DataManager::OnDungeonNextFloor(const std::string&, const Json& json)
{
    if (!AnswerSucceeded(json))
        return;
    if (!json["dungeonFloor"].IsObject()) {
        Malformed("/dungeon/enter/nextfloor", "without a floor");
        return;
    }
    mDungeonInfo.DungeonFloor = json["dungeonFloor"];
}

void DataManager::OnFinishStage(const std::string&, const Json&) { }

void DataManager::OnClaimRewards(const std::string&, const Json&) { }

void DataManager::OnClaimMercenaryRewards(const std::string&, const Json& json)
{
    // The list is required here, so a successful answer without "items" is logged as malformed,
    // whereas /shop/buy accepts it. Every record is checked before the loop, so one bad record
    // means none is added.
    if (!AnswerSucceeded(json) || !RecordsToAdd(json["items"], "/battle/claimMercenaryRewards", "items", true))
        return;
    for (const Json& record : json["items"].Items())
        AddInventoryItem(record);
}

void DataManager::OnClaimDungeonRewards(const std::string&, const Json& json)
{
    if (!AnswerSucceeded(json) || !RecordsToAdd(json["items"], "/battle/claimDungeonRewards", "items", true))
        return;
    for (const Json& record : json["items"].Items())
        AddInventoryItem(record);
}

} // namespace velmora
