/*
 * Checks what InitSetting builds from the run's data: the fighters of both sides with their weapon
 * group, stats, usable skills and opening buffs. A test lays out the run with SetRun, alters the
 * store or the design tables where it needs to, calls InitSetting and reads the result through At
 * or mObjects. Set-up also writes to the store, since a shrine's buff is used up. Bad or surplus
 * data is expected to be logged and passed over, not to stop the fight.
 */
#include "battle/BattleFixture.h"
#include "platform/Log.h"

#include <gtest/gtest.h>

#include <ostream>

namespace velmora {
namespace {

using platform::Json;
using G = Common::ITEM_GROUP;

class BattleSetUp : public testing::BattleFixture {
protected:
    void SetUp() override
    {
        BattleFixture::SetUp();
        // The first number is the item code, the second its group: 111 reads back as
        // fighter_one_hand, 113 as rouge_bow, 121 as fighter_two_hand, 122 as mage_two_hand and
        // 123 as rouge_claw.
        AddEquipmentRow(9101, 111);
        AddEquipmentRow(9113, 113);
        AddEquipmentRow(9121, 121);
        AddEquipmentRow(9122, 122);
        AddEquipmentRow(9123, 123);
        // Type 1 is an active skill and type 2 a passive one; the skill tests depend on 9001 being
        // the one active row here.
        AddSkillRow(R"({"code": 9001, "skill_level": 2, "skill_type": 1, "target": 3, "prob": 40, "cooltime": 2,
            "ability_1": 47, "type_1": 2, "value_1": 150, "duration_1": 0})");
        AddSkillRow(R"({"code": 9002, "skill_level": 1, "skill_type": 2, "target": 0, "prob": 100, "cooltime": 0})");
        AddSkillRow(R"({"code": 9003, "skill_level": 3, "skill_type": 2, "target": 4, "prob": 25, "cooltime": 1})");
    }
    // Hides the fixture's Monster, hence the qualified call inside. The extra text is pasted in
    // before the closing brace, so it has to begin with a comma. Without it the monster has 250
    // hit points, melee reach, magical damage and no skills.
    static Json Monster(int code, std::string_view extra = "")
    {
        return BattleFixture::Monster(R"({"code": )" + std::to_string(code)
            + R"(, "level": 7, "attack_type": 1, "damage_type": 2, "1": 250)" + std::string(extra) + "}");
    }
};

// One weapon case: gears is the JSON list put into the hero's equippedGears, group and melee are
// what set-up must derive from it.
struct WeaponCase {
    const char* name;
    const char* gears;
    G group;
    bool melee;
};

void PrintTo(const WeaponCase& c, std::ostream* out) { *out << c.name; }

class BattleSetUpWeapon : public BattleSetUp, public ::testing::WithParamInterface<WeaponCase> { };

TEST_P(BattleSetUpWeapon, GroupAndMeleeComeFromTheGearInSlot0)
{
    SetRun({ Hero(std::string(R"({"equippedGears": )") + GetParam().gears + "}") }, { Monster(1) });
    platform::LogCapture log;
    field->InitSetting();
    const auto& hero = At(kHero, 0);
    EXPECT_EQ(hero.weaponGroup, GetParam().group);
    EXPECT_EQ(hero.bMelee, GetParam().melee);
    // The warning must appear for the weapon without a row and stay away in the other cases;
    // string_view makes this a comparison of text, not of pointers.
    EXPECT_EQ(log.Contains("has no design row"), std::string_view(GetParam().name) == "WeaponWithoutRow");
}

// NoGear and Sword share a group, so melee is what tells bare hands from a one-handed blade. A
// gear without a slot must not pass for slot 0, a gear listed earlier in another slot must not
// win, and of two in slot 0 the first counts.
INSTANTIATE_TEST_SUITE_P(Cases, BattleSetUpWeapon,
    ::testing::Values(WeaponCase { "NoGear", "[]", G::fighter_one_hand, false },
        WeaponCase { "OnlyASecondWeapon", R"([{"slot": 1, "item": {"code": 9121}}])", G::fighter_one_hand, false },
        WeaponCase { "GearWithoutSlot", R"([{"item": {"code": 9121}}])", G::fighter_one_hand, false },
        WeaponCase { "Sword", R"([{"slot": 0, "item": {"code": 9101}}])", G::fighter_one_hand, true },
        WeaponCase { "TwoHanded", R"([{"slot": 3, "item": {"code": 9101}}, {"slot": 0, "item": {"code": 9121}}])",
            G::fighter_two_hand, true },
        WeaponCase { "Bow", R"([{"slot": 0, "item": {"code": 9113}}])", G::rouge_bow, false },
        WeaponCase { "Staff", R"([{"slot": 0, "item": {"code": 9122}}])", G::mage_two_hand, false },
        WeaponCase { "Claw", R"([{"slot": 0, "item": {"code": 9123}}])", G::rouge_claw, true },
        WeaponCase { "FirstOfTwoInSlot0", R"([{"slot": 0, "item": {"code": 9113}}, {"slot": 0, "item": {"code": 9123}}])",
            G::rouge_bow, false },
        WeaponCase { "WeaponWithoutRow", R"([{"slot": 0, "item": {"code": 4040}}])", G::fighter_one_hand, false }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BattleSetUp, HeroesStartFromTheTallyAndTheirClass)
{
    Json mage = Hero(R"({"classCode": 212, "level": 31, "abilities": {"1": 900, "4": 17, "66": 90, "59": -5}})");
    SetRun({ Hero(R"({"classCode": 300, "level": 30})"), mage }, { Monster(1) });
    Json dead = Parse("[900, 0, 99, 5, 6, 7]");
    // Written after SetRun, which lays down the tally this replaces: 0 hit points and status 99
    // make the second hero start dead, with the maximum of 900 still in place.
    store->mFieldInfo.CurrentPartyInfo.SetAt(1, dead);
    tables->mData["class_target"].Set("300", Parse(R"({"class": 300, "value": 2.5})"));
    field->InitSetting();

    const auto& rogue = At(kHero, 0);
    EXPECT_EQ(rogue.fTargetRate, 2.5f);
    EXPECT_EQ(rogue.eDmgType, Common::DAMAGE_TYPE::physical);
    EXPECT_TRUE(rogue.bAlive);
    EXPECT_EQ(rogue.nMaxHp, 100);
    const auto& necromancer = At(kHero, 1);
    EXPECT_EQ(necromancer.nCode, 212);
    EXPECT_EQ(necromancer.nLevel, 31);
    EXPECT_EQ(necromancer.eDmgType, Common::DAMAGE_TYPE::magical);
    EXPECT_FALSE(necromancer.bAlive) << "status 99";
    EXPECT_EQ(necromancer.nCurHp, 0);
    EXPECT_EQ(necromancer.nMaxHp, 900);
    EXPECT_EQ(necromancer.fDex, 17) << "stats computed at set-up";
    EXPECT_EQ(necromancer.fDoubleAttack, 75);
    EXPECT_EQ(necromancer.fDmgReflected, -5);
    EXPECT_TRUE(view.Has("setup H1 0/900"));
}

TEST_F(BattleSetUp, OnlyActiveSkillsWithARowAreUsable)
{
    SetRun({ Hero(R"({"equippedSkills": [{"skillCode": 9002, "level": 1}, {"skillCode": 9001, "level": 2},
                {"skillCode": 9999, "level": 1}]})"),
               Hero(R"({"equippedSkills": [{"skillCode": 9002, "level": 1}, {"skillCode": 9003, "level": 3}]})") },
        { Monster(1) });
    platform::LogCapture log;
    field->InitSetting();
    const auto& skills = *At(kHero, 0).skills;
    // 9002 is dropped as passive and 9999 for want of a row, so 9001 moves up to index 0.
    ASSERT_EQ(skills.size(), 1u);
    EXPECT_EQ(skills[0].code, 9001);
    EXPECT_EQ(skills[0].level, 2);
    EXPECT_EQ(skills[0].rate, 40);
    // coolTime is the running count that ProcessTurn lowers, and 0 means no wait is left; cooltime
    // is the length of 2 taken from the row.
    EXPECT_EQ(skills[0].coolTime, 0);
    EXPECT_EQ(skills[0].cooltime, 2);
    EXPECT_EQ(skills[0].target, Common::SKILL_TARGET::otherteam_one);
    EXPECT_EQ(skills[0].abilities[0].ability, 47);
    EXPECT_EQ(skills[0].skillInfo["prob"].AsInt(), 40);
    EXPECT_TRUE(log.Contains("skill 9999 level 1 of hero 0 has no design row"));
    EXPECT_TRUE(At(kHero, 1).skills->empty()) << "passive skills only";
}

TEST_F(BattleSetUp, MonsterSkillsSkipAnEmptyPlaceAndAreNotFiltered)
{
    SetRun({ Hero("{}") },
        { Monster(700001, R"(, "skill1": 9001, "skill1lv": 2, "skill1prob": 60, "skill2": 0, "skill2lv": 1,
            "skill3": 9003, "skill3lv": 3, "skill3prob": 12.5)") });
    field->InitSetting();
    const auto& monster = At(kMonster, 0);
    EXPECT_EQ(monster.nCode, 700001);
    EXPECT_EQ(monster.nLevel, 7);
    EXPECT_EQ(monster.nMaxHp, 250);
    EXPECT_EQ(monster.nCurHp, 250);
    EXPECT_TRUE(monster.bMelee);
    EXPECT_EQ(monster.eDmgType, Common::DAMAGE_TYPE::magical);
    EXPECT_EQ(monster.weaponGroup, G::fighter_one_hand);
    EXPECT_EQ(monster.fTargetRate, 1.0f);
    const auto& skills = *monster.skills;
    // The zero code in skill2 leaves no gap: skill3 becomes index 1. The rates 60 and 12.5 come
    // from the monster's data, where the rows say 40 and 25.
    ASSERT_EQ(skills.size(), 2u);
    EXPECT_EQ(skills[0].code, 9001);
    EXPECT_EQ(skills[0].rate, 60) << "the monster's own chance, not the row's";
    EXPECT_EQ(skills[1].code, 9003) << "a passive row serves a monster";
    EXPECT_EQ(skills[1].rate, 12.5);
}

TEST_F(BattleSetUp, AShrineBuffsTheNextFightOnly)
{
    SetRun({ Hero(R"({"abilities": {"1": 100, "6": 50}})"), Hero("{}") }, { Monster(1) });
    store->mFieldInfo.NextBuff = Common::FIELD_OBJECT_TYPE::shrine_attack;
    field->InitSetting();
    // Set-up consumes the buff, which is why the second InitSetting below finds none to give.
    EXPECT_EQ(store->mFieldInfo.NextBuff, Common::FIELD_OBJECT_TYPE::none);
    for (int slot : { 0, 1 }) {
        const auto& effects = *At(kHero, slot).effects;
        ASSERT_EQ(effects.size(), 4u);
        std::vector<int> abilities;
        for (const auto& effect : effects) {
            abilities.push_back(effect.ability);
            EXPECT_EQ(effect.battleEffect, Common::BATTLE_EFFECT::buff);
            EXPECT_EQ(effect.type, static_cast<int>(Common::ABILITY_TYPE::multi));
            EXPECT_EQ(effect.value, 30);
            EXPECT_EQ(effect.turn, 1000);
            EXPECT_EQ(effect.toSlot, slot);
        }
        EXPECT_EQ(abilities, (std::vector<int> { 6, 7, 10, 11 }));
        EXPECT_EQ(effects[0].nEffectIconIdx, 0);
        EXPECT_EQ(effects[1].nEffectIconIdx, -1) << "the others carry no icon";
        EXPECT_EQ(effects[1].objBattleEffect, -1);
    }
    EXPECT_EQ(view.With("figure+").size(), 2u) << "one figure and one icon per hero";
    EXPECT_EQ(view.With("icon+").size(), 2u);
    // With the 30 percent applied this would be 50 * 1.3 = 65; set-up adds the effects without
    // recomputing the stats from them.
    EXPECT_EQ(At(kHero, 0).fMaxPATK, 50) << "the buff enters at the turn loop's recomputation";

    field->InitSetting();
    EXPECT_TRUE(At(kHero, 0).effects->empty()) << "the fight after carries none";

    store->mFieldInfo.NextBuff = Common::FIELD_OBJECT_TYPE::shrine_defence;
    field->InitSetting();
    ASSERT_EQ(At(kHero, 1).effects->size(), 2u);
    EXPECT_EQ((*At(kHero, 1).effects)[0].ability, 9);
    EXPECT_EQ((*At(kHero, 1).effects)[1].ability, 13);
}

TEST_F(BattleSetUp, AtMostFourASideAndTheRestLogged)
{
    SetRun({ Hero("{}"), Hero("{}"), Hero("{}"), Hero("{}"), Hero("{}") },
        { Monster(1), Monster(2), Monster(3), Monster(4), Monster(5) });
    platform::LogCapture log;
    field->InitSetting();
    EXPECT_EQ(field->mObjects[0].size(), 4u);
    EXPECT_EQ(field->mObjects[1].size(), 4u);
    EXPECT_TRUE(log.Contains("a party of 5; the first four fight"));
    EXPECT_TRUE(log.Contains("5 monsters; the first four fight"));
}

TEST_F(BattleSetUp, MonstersComeFromTheAreaOrTheDungeonFloor)
{
    SetRun({ Hero("{}") }, { Monster(1), Monster(2) });
    field->InitSetting();
    EXPECT_EQ(field->mObjects[1].size(), 2u);

    // A missing monsters list gives an empty side, not a failure. The third argument of SetRun
    // then switches the run to a dungeon floor, whose monster has to be picked up instead.
    store->mFieldInfo.AreaInfo["areas"][0]["params"].Remove("monsters");
    field->InitSetting();
    EXPECT_TRUE(field->mObjects[1].empty()) << "an area without monsters";

    SetRun({ Hero("{}") }, { Monster(3) }, true);
    field->InitSetting();
    ASSERT_EQ(field->mObjects[1].size(), 1u);
    EXPECT_EQ(At(kMonster, 0).nCode, 3);
}

TEST_F(BattleSetUp, MalformedRunsAreLoggedAndFightWhatTheyCan)
{
    SetRun({ Hero("{}") }, { Monster(1) });
    // The tally is emptied while the party keeps its hero, so there are no stored hit points to
    // start from and the maximum of 100 is used.
    store->mFieldInfo.CurrentPartyInfo = Json::Array();
    store->mFieldInfo.AreaInfo["areas"][0]["params"].Set("monsters", Parse(R"([{"code": 4}])"));
    platform::LogCapture log;
    field->InitSetting();
    EXPECT_TRUE(log.Contains("hero 0 has no battle state; it fights at full hit points"));
    EXPECT_TRUE(log.Contains("monster 0 has no \"info\""));
    EXPECT_TRUE(At(kHero, 0).bAlive);
    EXPECT_EQ(At(kHero, 0).nCurHp, 100);

    // A JSON object with the key "0" is not taken for a list, and neither is the text "many"; both
    // sides come out empty.
    store->mFieldInfo.PartyInfo = Parse(R"({"0": {}})");
    store->mFieldInfo.AreaInfo["areas"][0]["params"].Set("monsters", Json("many"));
    field->InitSetting();
    EXPECT_TRUE(field->mObjects[0].empty());
    EXPECT_TRUE(field->mObjects[1].empty());
    EXPECT_TRUE(log.Contains("the run's party is not a list"));
    EXPECT_TRUE(log.Contains("the fight's monsters are not a list"));
}

} // namespace
} // namespace velmora
