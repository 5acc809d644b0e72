#pragma once

#include "battle/HeadlessBattleDriver.h"
#include "battle/RecordingBattleView.h"
#include "battle/wgBattleField.h"
#include "foundation/DataManager.h"
#include "foundation/EventManager.h"
#include "foundation/ScriptManager.h"
#include "localserver/LocalGame.h"
#include "platform/GameObject.h"
#include "platform/Json.h"
#include "support/GameFixture.h"

#include <fstream>
#include <functional>
#include <iterator>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// Draws read as "Float(0, 1) = 0.7" in failure messages.
inline void PrintTo(const BattleRandom::Draw& draw, std::ostream* os)
{
    *os << (draw.kind == BattleRandom::Draw::Kind::Float ? "Float(" : "Int(") << draw.low << ", " << draw.high
        << ") = " << draw.value;
}

} // namespace velmora

namespace velmora::testing {

// One engine on an object of its own, showing through a recording view and driven headless,
// over the game's resources and a store whose run the test writes: the party (with a fresh
// tally), the monsters of the current area or dungeon floor, and design rows of its own.
class BattleFixture : public GameFixture {
protected:
    using Team = Common::eTeamType;
    static constexpr Team kHero = Team::TT_HERO;
    static constexpr Team kMonster = Team::TT_MONSTER;

    void SetUp() override
    {
        GameFixture::SetUp();
        store = DataManager::Instance();
        tables = ScriptManager::Instance();
        store->Products = platform::Json::Object();
        store->mFieldInfo.FieldId = "field-1";
        store->mFieldInfo.NextBuff = Common::FIELD_OBJECT_TYPE::none;
        store->mDungeonInfo.DungeonId = "dungeon-1";
        store->mDungeonInfo.NumRetry = 0;
        MakeField();
    }

    // A new engine in place of the fixture's (the old one is destroyed).
    void MakeField()
    {
        if (fieldObject)
            platform::Destroy(fieldObject);
        view = RecordingBattleView {};
        fieldObject = platform::GameObject::Create("BattleField");
        field = fieldObject->AddComponent<wgBattleField>();
        field->SetView(&view);
        field->SetRandom(BattleRandom(1));
        field->SetBattleEndCallback([this] { ++ends; });
        driver.emplace(*field);
        ends = 0;
        Frames(1); // the engine subscribes before its first frame
    }

    static platform::Json Parse(std::string_view text)
    {
        auto parsed = platform::Json::Parse(text);
        EXPECT_TRUE(parsed.Ok()) << parsed.error << " in " << text;
        return parsed.value;
    }

    // A party member: the record's members as JSON text ("classCode", "level", "abilities",
    // "equippedGears", "equippedSkills"); members left out are filled in plainly.
    static platform::Json Hero(std::string_view members)
    {
        platform::Json hero = Parse(members);
        if (!hero.Has("classCode"))
            hero.Set("classCode", 100);
        if (!hero.Has("level"))
            hero.Set("level", 10);
        for (const char* list : { "equippedGears", "equippedSkills" })
            if (!hero.Has(list))
                hero.Set(list, platform::Json::Array());
        if (!hero.Has("abilities"))
            hero.Set("abilities", Parse(R"({"1": 100})"));
        return hero;
    }
    // A monster entry from its "info" as JSON text.
    static platform::Json Monster(std::string_view info)
    {
        platform::Json entry = platform::Json::Object();
        platform::Json parsed = Parse(info);
        entry.Set("code", parsed["code"]);
        entry.Set("info", parsed);
        return entry;
    }

    // The run: the party with a fresh tally, and the monsters of a field area or dungeon floor.
    void SetRun(std::initializer_list<platform::Json> heroes, std::initializer_list<platform::Json> monsters,
        bool dungeon = false)
    {
        platform::Json party = platform::Json::Array();
        for (const auto& hero : heroes)
            party.Add(hero);
        store->mFieldInfo.PartyInfo = party;
        store->mFieldInfo.CurrentPartyInfo = store->GetCurrentPartyInfo();
        platform::Json list = platform::Json::Array();
        for (const auto& monster : monsters)
            list.Add(monster);
        store->mIsDungeon = dungeon;
        if (dungeon) {
            store->mDungeonInfo.DungeonFloor = platform::Json::Object();
            store->mDungeonInfo.DungeonFloor.Set("monsters", list);
        } else {
            platform::Json params = platform::Json::Object();
            params.Set("monsters", list);
            platform::Json area = Parse(R"({"id": 1, "obj": 5})");
            area.Set("params", params);
            platform::Json areas = platform::Json::Array();
            areas.Add(area);
            store->mFieldInfo.AreaInfo = platform::Json::Object();
            store->mFieldInfo.AreaInfo.Set("areas", areas);
            store->mFieldInfo.CurrentAreaId = 1;
        }
    }

    // The local server's field run, "field" of its seed file; null when the file cannot be read.
    static platform::Json SeedField()
    {
        std::ifstream file(localserver::LocalGame::DefaultFixtureFolder() / "seed" / "battle.json");
        if (!file)
            return platform::Json();
        return Parse(std::string(std::istreambuf_iterator<char>(file), {}))["field"];
    }

    // The local server's field run: its party, and the monsters of one of its areas.
    void SetRunFromSeed(int areaId)
    {
        const platform::Json field = SeedField();
        ASSERT_TRUE(field.IsObject()) << "the local server's seed field run";
        SetRun({}, {});
        store->mFieldInfo.PartyInfo = field["parties"].Clone();
        store->mFieldInfo.CurrentPartyInfo = store->GetCurrentPartyInfo();
        store->mFieldInfo.AreaInfo["areas"][0].Set("params", field["params"][std::to_string(areaId)].Clone());
    }

    // A skill row keyed by its "code" and "skill_level".
    void AddSkillRow(std::string_view row)
    {
        const platform::Json parsed = Parse(row);
        tables->mData["skill"].Set(parsed["code"].AsString() + "|" + parsed["skill_level"].AsString(), parsed);
    }
    void AddEquipmentRow(int code, int group)
    {
        platform::Json row = platform::Json::Object();
        row.Set("code", code);
        row.Set("group", group);
        tables->mData["equipment"].Set(std::to_string(code), row);
    }
    void SetPrice(Common::CRYSTAL_CODE code, int crystals)
    {
        store->Products.Set(std::to_string(static_cast<int>(code)), crystals);
    }

    // Builds the teams and starts the fight, its draws scripted (or seeded when no script is
    // given), every draw recorded. `beforeTurn` runs between the set-up and the turn order
    // (effects to put on the combatants).
    void Start(std::optional<std::vector<double>> script = std::nullopt, const std::function<void()>& beforeTurn = {})
    {
        field->SetRandom(script ? BattleRandom::Scripted(*script) : BattleRandom(1));
        field->Random().SetRecording(true);
        field->InitSetting();
        if (beforeTurn)
            beforeTurn();
        field->SetTurn();
    }
    // Replaces the drawn turn order (the fight has not run yet: a caller drives it).
    void SetOrder(std::initializer_list<std::pair<Team, int>> order)
    {
        field->mAtkTurn.clear();
        double key = 100;
        for (const auto& [team, slot] : order)
            field->mAtkTurn.push_back({ team, slot, key-- });
    }
    // Puts a status (or a buff) on a combatant, as an attack of `from` would.
    void Inflict(Team team, int slot, Common::BATTLE_EFFECT kind, int turns, Team fromTeam = Team::TT_MONSTER, int fromSlot = 0)
    {
        wgBattleField::stEffect effect;
        effect.battleEffect = kind;
        effect.fromTeam = fromTeam;
        effect.fromSlot = fromSlot;
        effect.toTeam = team;
        effect.toSlot = slot;
        effect.turn = turns;
        field->mObjects[static_cast<size_t>(team)][static_cast<size_t>(slot)].AddEffect(effect, false);
    }
    // The lines of the view between the start of action n (from 1) and the next one.
    std::vector<std::string> ActionCalls(int n) const
    {
        std::vector<std::string> lines;
        int action = 0;
        for (const auto& call : view.calls) {
            if (call == "action")
                ++action;
            else if (action == n)
                lines.push_back(call);
        }
        return lines;
    }
    // Runs until action `n` (from 1) has begun and reached its first wait, or the fight
    // ends or waits for the player before; the last step.
    wgBattleField::Step RunIntoAction(int n)
    {
        wgBattleField::Step step = wgBattleField::Step::Wait(0);
        while (field->ActionCount() < n && step.kind == wgBattleField::Step::Kind::Wait)
            step = field->NextStep();
        return step;
    }
    // The recorded draws' values, in order.
    std::vector<double> DrawValues() const
    {
        std::vector<double> values;
        for (const auto& draw : field->Random().Draws())
            values.push_back(draw.value);
        return values;
    }

    const wgBattleField::stCharacter& At(Team team, int slot) const
    {
        return field->mObjects[static_cast<size_t>(team)][static_cast<size_t>(slot)];
    }
    // The tally of a party member as text: [max, HP, status, dealt, taken, healed].
    std::string Tally(int slot) const { return store->mFieldInfo.CurrentPartyInfo[static_cast<size_t>(slot)].Dump(); }

    // Publishes a resurrection answer as the request queue does.
    static void Answer(std::string_view path, std::string_view json)
    {
        EventManager::TriggerEvent(path, std::string(path), Parse(json));
    }

    DataManager* store = nullptr;
    ScriptManager* tables = nullptr;
    platform::GameObject* fieldObject = nullptr;
    wgBattleField* field = nullptr;
    RecordingBattleView view;
    std::optional<HeadlessBattleDriver> driver;
    int ends = 0;
};

} // namespace velmora::testing
