/*
 * Fills the store with built-in placeholder data: a user with one hero, and a 3 x 3 field with a
 * party of four. LoadSampleData parses the two JSON texts through ParseSample, then adds what the
 * texts leave out, namely the abilities and the whole party. It writes into mFieldInfo as
 * OnEnterField does and likewise ends up with a tally from GetCurrentPartyInfo, so the party has
 * to be in place before that call.
 */
#include "foundation/DataManager.h"

#include "platform/Log.h"

#include <string>

namespace velmora {

using platform::Json;

namespace {

// Placeholder values of the server's shapes. They mean nothing: the first login and the
// first field entry replace every one of them.
constexpr const char* kSampleUser = R"({
  "_id": "sample-user",
  "userName": "sample",
  "wallet": "GUEST",
  "exp": 0,
  "crystal": 0,
  "numInventory": 1,
  "loginCount": 1,
  "hero": {
    "_id": "sample-hero",
    "name": "sample",
    "classCode": 200,
    "level": 1,
    "exp": 0,
    "equippedGears": [
      {"slot": 0, "item": {"_id": "sample-gear-1", "code": 500001, "group": 112, "grade": 1, "enchant": 0, "level": 1, "equipState": 1, "amount": 1}},
      {"slot": 2, "item": {"_id": "sample-gear-2", "code": 500002, "group": 212, "grade": 1, "enchant": 0, "level": 1, "equipState": 1, "amount": 1}},
      {"slot": 3, "item": {"_id": "sample-gear-3", "code": 500003, "group": 222, "grade": 1, "enchant": 0, "level": 1, "equipState": 1, "amount": 1}}
    ],
    "equippedPets": [],
    "equippedSkills": [{"skillCode": 1001, "level": 1}]
  }
})";

// A 3 x 3 field: areas joined by routes (up, down, left, right; 0 where there is none).
constexpr const char* kSampleField = R"({
  "stageSize": 3,
  "fieldId": "sample-field",
  "fieldCode": 1,
  "difficulty": 1,
  "areas": [
    {"id": 1, "routes": [0, 4, 0, 2], "obj": 1, "routeDistance": 1},
    {"id": 2, "routes": [0, 5, 1, 3], "obj": 5, "routeDistance": 1},
    {"id": 3, "routes": [0, 6, 2, 0], "obj": 8, "routeDistance": 1},
    {"id": 4, "routes": [1, 7, 0, 5], "obj": 2, "routeDistance": 1},
    {"id": 5, "routes": [2, 8, 4, 6], "obj": 5, "routeDistance": 1},
    {"id": 6, "routes": [3, 9, 5, 0], "obj": 4, "routeDistance": 1},
    {"id": 7, "routes": [4, 0, 0, 8], "obj": 6, "routeDistance": 1},
    {"id": 8, "routes": [5, 0, 7, 9], "obj": 3, "routeDistance": 1},
    {"id": 9, "routes": [6, 0, 8, 0], "obj": 7, "routeDistance": 1}
  ]
})";

// One party member per entry, in slot order: slot 0 gets class 200, slot 1 class 100. Adding an
// entry adds a member and, through the tally, a row.
constexpr int kSampleClasses[] = { 200, 100, 300, 200 };

Json ParseSample(const char* text)
{
    // A parse failure is only logged; the value is returned either way, so loading goes on.
    auto parsed = Json::Parse(text);
    if (!parsed.Ok())
        platform::Log::Error("[DataManager] built-in sample is malformed: " + parsed.error);
    return parsed.value;
}

// Abilities "1" to "70"; "1" (hit points) is the one the screens show first.
Json SampleAbilities()
{
    Json abilities = Json::Object();
    // MAX is itself a valid code, hence the inclusive bound. Keys are decimal texts because
    // GetCurrentPartyInfo looks hit points up the same way; each sample member therefore starts
    // its tally with 100.
    for (int code = 1; code <= static_cast<int>(Common::ABILITY_CODE::MAX); ++code)
        abilities.Set(std::to_string(code), Json(code == static_cast<int>(Common::ABILITY_CODE::HP) ? 100 : 10));
    return abilities;
}

} // namespace

void DataManager::LoadSampleData()
{
    UserInfo = ParseSample(kSampleUser);
    UserInfo["hero"].Set("abilities", SampleAbilities());

    mFieldInfo.AreaInfo = ParseSample(kSampleField);
    Json party = Json::Array();
    int slot = 0;
    for (int classCode : kSampleClasses) {
        Json member = Json::Object();
        member.Set("_id", Json("sample-party-" + std::to_string(slot)));
        member.Set("name", Json("sample " + std::to_string(slot)));
        member.Set("classCode", Json(classCode));
        member.Set("level", Json(1));
        member.Set("abilities", SampleAbilities());
        member.Set("equippedGears", Json::Array());
        member.Set("equippedSkills", Json::Array());
        party.Add(member);
        ++slot;
    }
    // The clone keeps the party inside AreaInfo separate from PartyInfo, as in OnEnterField, so a
    // change to one does not show in the other.
    mFieldInfo.AreaInfo.Set("parties", party.Clone());
    mFieldInfo.PartyInfo = party;
    mFieldInfo.CurrentPartyInfo = GetCurrentPartyInfo();
    // These two repeat values written in kSampleField and have to be changed together with it.
    mFieldInfo.FieldId = "sample-field";
    mFieldInfo.StageSize = 3;
}

} // namespace velmora
