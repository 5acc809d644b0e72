/*
 * Plays fights on a hand-built stage and checks what the stage does around the battle engine:
 * where figures stand, when the first turn may start and which parts of the screen are switched
 * on. SetFight writes party and monsters into the shared store, Activate then switches the stage
 * on, and BattleEnd closes the fight before the next one is set up. Tests that play several fights
 * on one stage depend on that order. The last test leaves the stage aside and drives a second
 * engine directly.
 */
#include "battle/BattleFixture.h"
#include "battle/ObjMonster.h"
#include "battle/ObjSkill.h"
#include "battle/wgDamage.h"
#include "battle/wgBattle.h"
#include "heroes/ObjHero.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "platform/Time.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace velmora {
namespace {

using platform::GameObject;
using platform::Vec3;

// A stage laid out by hand as the battle scene lays it out: the bottom bar with its four
// children, the difficulty icon and floor label, and the fixture's engine holding "Hero" with
// four hero figures and "Monster" with four monster figures, each on a place of its own.
class wgBattleTest : public testing::BattleFixture {
protected:
    void SetUp() override
    {
        // Has to come first, because the lines below already use the field that the base fixture
        // provides.
        BattleFixture::SetUp();
        field->SetDrive(wgBattleField::Drive::Scene);
        stage = GameObject::Create("Battle");
        // The stage stays inactive while its references are filled in, so the components wake only
        // in Activate(), when nothing is left unset.
        stage->SetActive(false);
        battle = stage->AddComponent<wgBattle>();

        GameObject* bottom = GameObject::Create("BottomUI", &stage->transform());
        // The order is fixed: tests address these children as bar[0] to bar[3].
        for (const char* name : { "wgInventory", "VS", "Minimap", "MonsterList" })
            bar.push_back(GameObject::Create(name, &bottom->transform()));
        battle->objBottomUI = bottom;
        battle->imgDifficulty = GameObject::Create("Difficulty", &stage->transform())->AddComponent<platform::Image>();
        GameObject* floor = GameObject::Create("Floor", &stage->transform());
        battle->objDungeonFloor = floor;
        battle->txtDungeonFloor = floor->AddComponent<platform::Text>();

        fieldObject->transform().SetParent(&stage->transform());
        fieldObject->transform().SetPosition(kFieldStart);
        battle->_wgBattleField = field;
        heroParent = GameObject::Create("Hero", &fieldObject->transform());
        monsterParent = GameObject::Create("Monster", &fieldObject->transform());
        for (int i = 0; i < wgBattle::kSlots; ++i) {
            GameObject* hero = GameObject::Create("Hero" + std::to_string(i), &heroParent->transform());
            // Each figure gets a place of its own, so a position identifies the place: hero place
            // 1 is (150, -200), monster place 1 is (750, -200).
            hero->transform().SetLocalPosition(HeroPlace(i));
            battle->mObjHero.emplace_back(hero->AddComponent<ObjHero>());
            GameObject* monster = GameObject::Create("Monster" + std::to_string(i), &monsterParent->transform());
            monster->transform().SetLocalPosition(MonsterPlace(i));
            battle->mObjMonster.emplace_back(monster->AddComponent<ObjMonster>());
        }
        // Counting the calls, rather than setting a flag, lets a test notice an end that is
        // reported twice.
        battle->SetBattleEndCallback([this] { ++stageEnds; });
    }
    void TearDown() override
    {
        // The time scale is global. A test that speeds up time would otherwise pass its speed on
        // to the next one.
        platform::Time::SetTimeScale(1);
        BattleFixture::TearDown();
    }

    static Vec3 HeroPlace(int i) { return { 100.0f + 50 * i, -200.0f * i, 0 }; }
    static Vec3 MonsterPlace(int i) { return { 700.0f + 50 * i, -200.0f * i, 0 }; }

    // A run of the party size and monster count; the fighters always miss each other.
    void SetFight(int members, int monsters, bool dungeon = false)
    {
        std::vector<platform::Json> party(members, Hero(R"({"abilities": {"1": 100, "15": 500}})"));
        std::vector<platform::Json> group(monsters, Monster(R"({"code": 1, "level": 1, "1": 100, "15": 500})"));
        // SetRun gets empty lists here; the party and monsters are written over its result
        // afterwards, so this call cannot move further down.
        SetRun({}, {}, dungeon);
        platform::Json list = platform::Json::Array();
        for (auto& hero : party)
            list.Add(hero);
        store->mFieldInfo.PartyInfo = list;
        // Taken from the store only once the new PartyInfo is in place, so that both describe the
        // same party.
        store->mFieldInfo.CurrentPartyInfo = store->GetCurrentPartyInfo();
        platform::Json monsterList = platform::Json::Array();
        for (auto& monster : group)
            monsterList.Add(monster);
        // The monsters go where the run type keeps them: on the dungeon floor, or in the
        // parameters of the first area of the field.
        if (dungeon)
            store->mDungeonInfo.DungeonFloor.Set("monsters", monsterList);
        else
            store->mFieldInfo.AreaInfo["areas"][0]["params"].Set("monsters", monsterList);
    }
    // Activates the stage for a fight and lets its first frame run.
    void Activate()
    {
        // This wakes the stage only if it was inactive, so a previous fight must have been ended
        // first. The frame is kept to 0.01 s so that the opening slide has hardly begun when a
        // test looks.
        stage->SetActive(true);
        Frames(1, 0.01);
    }
    // Takes real seconds, before the time scale. Adding 0.5 rounds to the nearest frame count: 0.6
    // s gives 12 frames even if the division lands just under 12.
    void RunFor(double seconds) { Frames(static_cast<int>(seconds / 0.05 + 0.5), 0.05); }

    // Reads the figure's own switch, so the answer does not depend on whether its parent or the
    // stage is hidden.
    bool HeroShown(int i) const { return battle->mObjHero[i]->gameObject().activeSelf(); }
    bool MonsterShown(int i) const { return battle->mObjMonster[i]->gameObject().activeSelf(); }
    Vec3 HeroAt(int i) const { return battle->mObjHero[i]->transform().localPosition(); }
    Vec3 MonsterAt(int i) const { return battle->mObjMonster[i]->transform().localPosition(); }

    static constexpr Vec3 kFieldStart { 540, 2388, 0 };
    GameObject* stage = nullptr;
    wgBattle* battle = nullptr;
    std::vector<GameObject*> bar; // wgInventory, VS, Minimap, MonsterList
    GameObject* heroParent = nullptr;
    GameObject* monsterParent = nullptr;
    int stageEnds = 0;
};

TEST_F(wgBattleTest, MonstersTakeTheMiddlePlacesOverConsecutiveFights)
{
    // Each fight's count with the place each shown monster stands on; the rest are hidden.
    const std::vector<std::vector<int>> fights { { 1 }, { 0, 1, 2 }, { 1, 2 }, { 0, 1, 2, 3 }, { 1 } };
    // The counts go up and down on one stage and end with the first count again, so a shift left
    // over from an earlier fight would show as a wrong place. A lone monster stands on place 1,
    // two stand on 1 and 2, and three or four start from place 0.
    for (const auto& places : fights) {
        const int count = static_cast<int>(places.size());
        SCOPED_TRACE(::testing::Message() << count << " monsters");
        SetFight(2, count);
        Activate();
        for (int i = 0; i < wgBattle::kSlots; ++i) {
            EXPECT_EQ(MonsterShown(i), i < count) << "monster " << i;
            // The places list has one entry per shown monster, so hidden slots must not index it.
            if (i < count) {
                EXPECT_EQ(MonsterAt(i), MonsterPlace(places[i])) << "monster " << i;
            }
        }
        // Ends the fight by hand. This hides the stage again, which the next Activate() relies on,
        // and adds one to stageEnds.
        battle->BattleEnd();
    }
    EXPECT_EQ(stageEnds, static_cast<int>(fights.size()));
}

// One party size with its expected line-up; places needs exactly one entry per member, since the
// test indexes it by hero slot.
struct PartyCase {
    const char* name;
    int members;
    std::vector<int> places; // the place of each shown hero
};
// GoogleTest finds this by argument lookup and prints the case name in failures instead of the raw
// bytes of the struct.
void PrintTo(const PartyCase& c, std::ostream* out) { *out << c.name; }

class wgBattlePartyTest : public wgBattleTest, public ::testing::WithParamInterface<PartyCase> { };

TEST_P(wgBattlePartyTest, HeroesStandOnTheirPlacesAndSlotsBeyondThePartyStayHidden)
{
    const PartyCase& c = GetParam();
    // The second fight has the same party, so it fails if the stage shifts heroes from where the
    // last fight left them rather than from their original places.
    for (int fight = 0; fight < 2; ++fight) {
        SCOPED_TRACE(::testing::Message() << "fight " << fight + 1);
        SetFight(c.members, 1);
        Activate();
        for (int i = 0; i < wgBattle::kSlots; ++i) {
            EXPECT_EQ(HeroShown(i), i < c.members) << "hero " << i;
            if (i < c.members) {
                EXPECT_EQ(HeroAt(i), HeroPlace(c.places[i])) << "hero " << i;
            }
        }
        battle->BattleEnd();
    }
}

INSTANTIATE_TEST_SUITE_P(Parties, wgBattlePartyTest,
    ::testing::Values(PartyCase { "Alone", 1, { 1 } }, PartyCase { "Two", 2, { 1, 2 } },
        PartyCase { "Three", 3, { 0, 1, 2 } }, PartyCase { "Four", 4, { 0, 1, 2, 3 } }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(wgBattleTest, TheFirstTurnWaitsForTheSlideAndThePause)
{
    SetFight(4, 4);
    platform::Time::SetTimeScale(2);
    Activate();
    EXPECT_FALSE(field->IsFighting());
    RunFor(0.6);
    const Vec3 landed = field->transform().position();
    // The position is read in world space, so the drop is multiplied by the screen ratio before it
    // is compared.
    EXPECT_NEAR(landed.y, kFieldStart.y - wgBattle::kFieldDrop * Common::mScreenRatio, 1e-3) << "after 1.2 s of game time";
    EXPECT_FALSE(field->IsFighting());
    RunFor(0.95);
    EXPECT_TRUE(heroParent->activeSelf());
    EXPECT_TRUE(monsterParent->activeSelf());
    EXPECT_FALSE(field->IsFighting()) << "3.2 s of game time have not passed";
    RunFor(0.1);
    EXPECT_TRUE(field->IsFighting());
}

TEST_F(wgBattleTest, EveryFightStartsFromTheRestingPlacesAndTheBarSwitchesBack)
{
    SetFight(1, 1);
    Activate();
    EXPECT_FALSE(bar[0]->activeSelf());
    EXPECT_TRUE(bar[1]->activeSelf());
    EXPECT_FALSE(bar[2]->activeSelf());
    EXPECT_TRUE(bar[3]->activeSelf());
    RunFor(2.0);
    // Ended through the engine, not the stage, to check that the engine's end reaches the stage
    // and its callback.
    field->BattleEnd();
    EXPECT_EQ(stageEnds, 1) << "the engine's end is the stage's end";
    EXPECT_FALSE(stage->activeSelf());
    EXPECT_TRUE(bar[0]->activeSelf());
    EXPECT_FALSE(bar[1]->activeSelf());
    EXPECT_TRUE(bar[2]->activeSelf());
    EXPECT_FALSE(bar[3]->activeSelf());
    EXPECT_FALSE(heroParent->activeSelf());
    EXPECT_FALSE(monsterParent->activeSelf());

    // Moves the hero group away on purpose, so that it can only be back at the start if waking the
    // stage puts it there.
    heroParent->transform().SetPosition({ 0, 0, 0 });
    // No frame runs after this, so the positions are read before the slide can move them.
    stage->SetActive(true);
    EXPECT_EQ(field->transform().position(), kFieldStart) << "the battlefield starts above its resting place again";
    EXPECT_EQ(heroParent->transform().position(), kFieldStart);
}

TEST_F(wgBattleTest, TheFloorLabelShowsInDungeonsAndTheDifficultyIconInTheField)
{
    SetFight(1, 1, true);
    // Set after SetFight, which prepares the run data, and before Activate, after which the label
    // is read.
    store->mDungeonInfo.DungeonFloor.Set("floor", 7);
    Activate();
    EXPECT_EQ(battle->txtDungeonFloor->text(), "7F");
    EXPECT_TRUE(battle->objDungeonFloor->activeSelf());
    EXPECT_FALSE(battle->imgDifficulty->gameObject().activeSelf());
    battle->BattleEnd();

    // Uses the same stage as the dungeon fight, so the label that was on has to be switched off
    // again and the icon back on.
    SetFight(1, 1);
    Activate();
    EXPECT_FALSE(battle->objDungeonFloor->activeSelf());
    EXPECT_TRUE(battle->imgDifficulty->gameObject().activeSelf());
}

// The skill figures and damage numbers of each slot hang on anchors that follow the places
// the stage puts the figures on: the party's once for the run, the monsters' every fight.
TEST_F(wgBattleTest, SkillAndDamageAnchorsFollowThePlacesOfBothSides)
{
    SetFight(1, 1);
    GameObject* engineObject = GameObject::Create("Engine");
    engineObject->SetActive(false);
    auto* engine = engineObject->AddComponent<wgBattleField>();
    // With this drive the test steps the engine itself by calling InitSetting, without the stage.
    engine->SetDrive(wgBattleField::Drive::Caller);
    std::vector<GameObject*> heroSkill, heroDamage, monsterSkill, monsterDamage;
    // Creates an anchor on the given place, remembers it for the checks and returns its transform
    // as the parent for the figure.
    auto anchor = [&](std::vector<GameObject*>& anchors, Vec3 place) {
        GameObject* object = GameObject::Create("Anchor", &engineObject->transform());
        object->transform().SetLocalPosition(place);
        anchors.push_back(object);
        return &object->transform();
    };
    for (int i = 0; i < wgBattle::kSlots; ++i) {
        engine->objHeroSkills.emplace_back(GameObject::Create("Skill", anchor(heroSkill, HeroPlace(i)))->AddComponent<ObjSkill>());
        engine->objHeroDamages.emplace_back(GameObject::Create("Damage", anchor(heroDamage, HeroPlace(i)))->AddComponent<wgDamage>());
        engine->objMonsterSkills.emplace_back(GameObject::Create("Skill", anchor(monsterSkill, MonsterPlace(i)))->AddComponent<ObjSkill>());
        engine->objMonsterDamages.emplace_back(GameObject::Create("Damage", anchor(monsterDamage, MonsterPlace(i)))->AddComponent<wgDamage>());
    }
    // Called while the anchors still stand on their laid-out places, before any InitSetting has
    // moved them.
    engine->InitMonsterEffectPos();
    engineObject->SetActive(true);
    Frames(1);
    auto at = [](const std::vector<GameObject*>& anchors, int i) { return anchors[i]->transform().localPosition(); };

    // Each fight's monster count with the place of each monster slot's anchors.
    const std::vector<std::pair<int, std::vector<int>>> fights { { 1, { 1, 0, 2, 3 } }, { 3, { 0, 1, 2, 3 } },
        { 2, { 1, 2, 0, 3 } }, { 1, { 1, 0, 2, 3 } } };
    // Slots without a monster take the places left over, so no two slots share one. With two
    // monsters, slots 0 and 1 go to places 1 and 2, and slot 2 gets the vacated place 0.
    for (const auto& [count, places] : fights) {
        SCOPED_TRACE(::testing::Message() << count << " monsters");
        SetFight(1, count);
        engine->InitSetting();
        for (int i = 0; i < wgBattle::kSlots; ++i) {
            EXPECT_EQ(at(monsterSkill, i), MonsterPlace(places[i])) << "skill anchor " << i;
            EXPECT_EQ(at(monsterDamage, i), MonsterPlace(places[i])) << "damage anchor " << i;
        }
    }
    // The lone hero's anchors trade places 0 and 1. Four fights have been set up by now, so a
    // trade repeated by each of them would have cancelled itself out and left 0, 1, 2, 3.
    const std::vector<int> heroPlaces { 1, 0, 2, 3 };
    for (int i = 0; i < wgBattle::kSlots; ++i) {
        EXPECT_EQ(at(heroSkill, i), HeroPlace(heroPlaces[i])) << "hero skill anchor " << i;
        EXPECT_EQ(at(heroDamage, i), HeroPlace(heroPlaces[i])) << "hero damage anchor " << i;
    }
}

} // namespace
} // namespace velmora
