/*
 * Checks how a hero figure is dressed and moved: the skeleton and skin for a class, the weapons
 * and head parts on its slots, the animation names, and the badge, shadow and pet that go with it.
 * The fixture builds the figure by hand; the tests drive it with records, skins and animation
 * calls and read the outcome from the skeleton graphic. Skeletons come through a resource cache,
 * which has to be reset when the resource folder changes. Fallbacks are confirmed by counting log
 * lines, as the figure itself ends up looking like one that needed none.
 */
#include "foundation/ResourcesManager.h"
#include "heroes/ObjHero.h"
#include "heroes/ObjPet.h"
#include "heroes/wgHeroInfo.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/SkeletonGraphic.h"
#include "platform/Text.h"
#include "foundation/ScopedResourceRoot.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace velmora {
namespace {

using HA = Common::HERO_ANIMATION;

// A hero figure as the templates build it: the skeleton, a badge, a shadow and a pet.
class ObjHeroTest : public testing::GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        // Keeps a skeleton cached by an earlier test, possibly from another folder, from being
        // used here.
        ResourcesManager::ResetCache();
        platform::GameObject* root = platform::GameObject::Create("Hero");
        hero = root->AddComponent<ObjHero>();
        platform::GameObject* body = platform::GameObject::Create("Skeleton");
        body->transform().SetParent(&root->transform());
        graphic = body->AddComponent<platform::SkeletonGraphic>();
        platform::GameObject* petObject = platform::GameObject::Create("Pet");
        petObject->transform().SetParent(&root->transform());
        pet = petObject->AddComponent<ObjPet>();
        pet->skeletonGraphic = petObject->AddComponent<platform::SkeletonGraphic>();
        platform::GameObject* badgeObject = platform::GameObject::Create("Badge");
        badgeObject->transform().SetParent(&root->transform());
        badge = badgeObject->AddComponent<wgHeroInfo>();
        badge->txtLevel = badgeObject->AddComponent<platform::Text>();
        platform::GameObject* hpObject = platform::GameObject::Create("Hp");
        hpObject->transform().SetParent(&badgeObject->transform());
        badge->txtHP = hpObject->AddComponent<platform::Text>();
        platform::GameObject* barObject = platform::GameObject::Create("Bar");
        barObject->transform().SetParent(&badgeObject->transform());
        badge->barHP = barObject->AddComponent<platform::Image>();
        // Starts the bar at less than full, so that a later reading of 1.0 proves SetHero filled
        // it.
        badge->barHP.Get()->SetFillAmount(0.3f);
        shadow = platform::GameObject::Create("Shadow");
        shadow->transform().SetParent(&root->transform());
        // The references are set by hand once the parts exist; a call on the hero before this
        // point would find none of them.
        hero->skeletonGraphic = graphic;
        hero->objPet = pet;
        hero->_wgHeroInfo = badge;
        hero->goShadow = shadow;
    }
    static platform::Json Parse(std::string_view text) { return platform::Json::Parse(text).value; }
    // A record of the class wearing the gear codes (slot, code) given as JSON text.
    static platform::Json Record(int classCode, std::string_view gears = "[]", std::string_view pets = "[]")
    {
        // The gears and pets are pasted in unquoted, so they must be valid JSON themselves. The
        // default "[]" is an empty list, which undresses the hero, unlike a null list. Ability 1
        // holds the hit points that the badge prints.
        return Parse("{\"classCode\": " + std::to_string(classCode) + ", \"level\": 7, \"abilities\": {\"1\": 1200}, " +
            "\"equippedGears\": " + std::string(gears) + ", \"equippedPets\": " + std::string(pets) + "}");
    }
    // Gives an empty name while no skeleton is loaded, so a failed load shows as a text mismatch.
    std::string SkeletonName() const { return graphic->skeletonData() ? graphic->skeletonData()->name : ""; }

    ObjHero* hero = nullptr;
    platform::SkeletonGraphic* graphic = nullptr;
    ObjPet* pet = nullptr;
    wgHeroInfo* badge = nullptr;
    platform::GameObject* shadow = nullptr;
};

struct ClassCase {
    int classCode;
    const char* skeleton;
    const char* skin;
    bool logged; // second promotions have no skeleton of their own and fall back with a line
};
void PrintTo(const ClassCase& c, std::ostream* out) { *out << "class " << c.classCode; }

class ObjHeroClassTest : public ObjHeroTest, public ::testing::WithParamInterface<ClassCase> { };

TEST_P(ObjHeroClassTest, SkeletonAndBaseSkinOfTheLine)
{
    const ClassCase& c = GetParam();
    platform::LogCapture log;
    // An armour code of 0 means no armour, which leads to the base skin.
    hero->SetSkin(c.classCode, 0, true);
    EXPECT_EQ(SkeletonName(), c.skeleton);
    EXPECT_EQ(graphic->skin(), c.skin);
    // The fallback concerns the art alone: a hero of class 111 is drawn from the knights' skeleton
    // but keeps the code 111.
    EXPECT_EQ(static_cast<int>(hero->classCode), c.classCode);
    EXPECT_EQ(log.Count("ObjHero.SetSckin 0 : "), c.logged ? 1 : 0);
}

// The skeleton is called "rogue" and its base skin "rouge_base", so the skin's name can't be built
// from the skeleton's. The logged cases are 111, 222 and 312.
INSTANTIATE_TEST_SUITE_P(Classes, ObjHeroClassTest,
    ::testing::Values(ClassCase { 100, "knights", "knights_base", false }, ClassCase { 110, "knights", "knights_base", false },
        ClassCase { 120, "knights", "knights_base", false }, ClassCase { 111, "knights", "knights_base", true },
        ClassCase { 200, "mage", "mage_base", false }, ClassCase { 210, "mage", "mage_base", false },
        ClassCase { 222, "mage", "mage_base", true }, ClassCase { 300, "rogue", "rouge_base", false },
        ClassCase { 320, "rogue", "rouge_base", false }, ClassCase { 312, "rogue", "rouge_base", true }));

TEST_F(ObjHeroTest, MissingArmourSkinLogsOnceAndShowsTheBaseSkin)
{
    platform::LogCapture log;
    hero->SetSkin(110, 529999, true);
    EXPECT_EQ(log.Count("ObjHero.SetSckin 529999 : "), 1);
    // The first count fixes the wording with the armour code; this one takes in any line with the
    // class's prefix, so a further line of another kind would fail too.
    EXPECT_EQ(log.Count("ObjHero."), 1) << "one line, no second fallback";
    EXPECT_EQ(SkeletonName(), "knights");
    EXPECT_EQ(graphic->skin(), "knights_base");
    // A code that does exist follows the missing one on the same figure, to show that the fallback
    // does not stick.
    hero->SetSkin(110, 500003, true);
    EXPECT_EQ(graphic->skin(), "500003");
}

TEST_F(ObjHeroTest, MissingBaseSkinStopsAfterOneRetry)
{
    // Points the resources at a folder with a single mage skeleton that has the skin 500003 but no
    // base skin, so the armour skin and the retry both miss.
    tests::ScopedResourceRoot root;
    root.Folder().Write("Animations/mage/mage_SkeletonData.json",
        R"({"kind": "skeleton", "name": "mage", "skins": [{"name": "500003"}]})");
    // Without this reset a mage cached from the game's own resources could be used in place of the
    // one just written.
    ResourcesManager::ResetCache();
    platform::LogCapture log;
    hero->SetSkin(210, 520186, true);
    EXPECT_EQ(log.Count("ObjHero.SetSckin 520186 : "), 1);
    // The line names class 200 although the hero is 210, so the retry is made with the first class
    // of the line.
    EXPECT_EQ(log.Count("ObjHero.SetSckin base skin of 200 : "), 1);
    EXPECT_EQ(log.Count("ObjHero."), 2) << "no third attempt";
    EXPECT_EQ(SkeletonName(), "mage");
    EXPECT_EQ(static_cast<int>(hero->classCode), 210);
    // Drops the skeleton written for this test, so that the cache does not carry it into later
    // ones.
    ResourcesManager::ResetCache();
}

TEST_F(ObjHeroTest, GearHangsOnTheSlotsOfItsGroup)
{
    // 500004 a sword (asset 2), 500010 a shield (asset 7), 500002 a helm.
    hero->SetHero(Record(110, R"([{"slot": 0, "item": {"code": 500004}}, {"slot": 1, "item": {"code": 500010}},
        {"slot": 2, "item": {"code": 500002}}, {"slot": 3, "item": {"code": 500003}}])"), true);
    // Slot 3 holds the armour, whose code becomes the skin of the whole body and not an
    // attachment.
    EXPECT_EQ(graphic->skin(), "500003");
    // Sword and shield art is named by the item's asset number, so 500004 with asset 2 gives
    // "Weapon/2"; the helm below is named by its item code.
    EXPECT_EQ(graphic->Attachment("Sword"), "Weapon/2");
    EXPECT_EQ(graphic->Attachment("Shield"), "Shield/7");
    EXPECT_EQ(graphic->Attachment("Helmet"), "Helm/500002");
    EXPECT_EQ(badge->txtLevel.Get()->text(), "7");
    EXPECT_EQ(badge->txtHP.Get()->text(), "1,200");
    EXPECT_EQ(badge->barHP.Get()->fillAmount(), 1.0f) << "the badge shows a full bar";

    // The same figure now gets a record with an empty gear list, and nothing from the earlier
    // record may stay on it.
    hero->SetHero(Record(110), true);
    EXPECT_EQ(graphic->Attachment("Sword"), "") << "a fighter's slots are emptied first";
    EXPECT_EQ(graphic->Attachment("Helmet"), "");
}

TEST_F(ObjHeroTest, ClawFillsBothHandsAndAMissingOneEmptiesThem)
{
    hero->SetHero(Record(310, R"([{"slot": 0, "item": {"code": 500008}}])"), true);
    // One item fills two slots: asset 5 gives "Claw/5_l" for the left hand and "Claw/5_r" for the
    // right.
    EXPECT_EQ(graphic->Attachment("L_Claw"), "Claw/5_l");
    EXPECT_EQ(graphic->Attachment("R_Claw"), "Claw/5_r");

    platform::LogCapture log;
    // Called on hands that already hold claws: when the art is missing, both must be emptied and
    // not keep the old pair, with one log line for the two.
    hero->AttachClaw(500001); // a wand's asset has no claw art
    EXPECT_EQ(log.Count("ObjHero.AttachClaw 500001 : "), 1);
    EXPECT_EQ(graphic->Attachment("L_Claw"), "");
    EXPECT_EQ(graphic->Attachment("R_Claw"), "");
}

struct HeadCase {
    const char* name;
    int classCode;
    bool helm;
    const char* head;
    // Names the left ear; an empty text means that both ear slots are empty.
    const char* ear;
};
void PrintTo(const HeadCase& c, std::ostream* out) { *out << c.name; }

class ObjHeroHeadTest : public ObjHeroTest, public ::testing::WithParamInterface<HeadCase> { };

TEST_P(ObjHeroHeadTest, HeadAndEarsFollowTheHelm)
{
    const HeadCase& c = GetParam();
    hero->SetHero(Record(c.classCode, c.helm ? R"([{"slot": 2, "item": {"code": 500002}}])" : "[]"), true);
    EXPECT_EQ(graphic->Attachment("Head"), c.head);
    EXPECT_EQ(graphic->Attachment("Ear_L"), c.ear);
    // The right ear is derived from the left: a case that expects "Ear_L" expects "Ear_R" too, and
    // an empty one expects neither.
    EXPECT_EQ(graphic->Attachment("Ear_R"), c.ear[0] ? "Ear_R" : "");
}

// Names are compared exactly, and the art differs in case: "Head_on" for 310, "Head_On" for 211. A
// helm takes the ears from the mage but leaves them on the ranger.
INSTANTIATE_TEST_SUITE_P(Heads, ObjHeroHeadTest,
    ::testing::Values(HeadCase { "RangerWithoutHelm", 310, false, "Head_on", "Ear_L" },
        HeadCase { "RangerWithHelm", 310, true, "Head_Off", "Ear_L" },
        HeadCase { "MageWithHelm", 200, true, "Head_Off", "" },
        HeadCase { "WizardWithoutHelmTakesItsLine", 211, false, "Head_On", "Ear_L" }),
    [](const auto& info) { return std::string(info.param.name); });

struct AnimationCase {
    const char* name;
    int classCode;
    const char* gears;
    HA animation;
    // The animation expected from PlayAnimation; the next field is the one from AddAnimation,
    // which can choose another name for the same action.
    const char* played;
    const char* queued;
};
void PrintTo(const AnimationCase& c, std::ostream* out) { *out << c.name; }

class ObjHeroAnimationTest : public ObjHeroTest, public ::testing::WithParamInterface<AnimationCase> { };

TEST_P(ObjHeroAnimationTest, AnimationNames)
{
    const AnimationCase& c = GetParam();
    hero->SetHero(Record(c.classCode, c.gears), true);
    hero->PlayAnimation(c.animation, true);
    EXPECT_EQ(graphic->CurrentAnimation(0), c.played);
    // Dressing the hero again leaves the track empty; otherwise the animation added next would
    // wait behind the one just played and CurrentAnimation would still give the old name.
    hero->SetHero(Record(c.classCode, c.gears), true);
    hero->AddAnimation(c.animation, true);
    EXPECT_EQ(graphic->CurrentAnimation(0), c.queued) << "queued on an empty track, it plays at once";
}

// In the attack cases PlayAnimation follows the weapon: 500008 gives "Attack_Claw", 500006
// "Attack_TwoSword", and no weapon gives "Idle". AddAnimation gives the bow, sword or wand attack
// of the class for the same records. Walking differs as well: a mage plays "Walk_Air" but queues
// "Walk".
INSTANTIATE_TEST_SUITE_P(Animations, ObjHeroAnimationTest,
    ::testing::Values(AnimationCase { "FighterWalks", 100, "[]", HA::HERO_ANIMATION_WALK, "Walk", "Walk" },
        AnimationCase { "MageFloats", 210, "[]", HA::HERO_ANIMATION_WALK, "Walk_Air", "Walk" },
        AnimationCase { "WizardFloatsLikeItsLine", 211, "[]", HA::HERO_ANIMATION_WALK, "Walk_Air", "Walk" },
        AnimationCase { "ClawAttackQueuesABow", 310, R"([{"slot": 0, "item": {"code": 500008}}])",
            HA::HERO_ANIMATION_ATTACK, "Attack_Claw", "Attack_Bow" },
        AnimationCase { "TwoSwords", 120, R"([{"slot": 0, "item": {"code": 500006}}])", HA::HERO_ANIMATION_ATTACK,
            "Attack_TwoSword", "Attack_Sword" },
        AnimationCase { "UnarmedAttackIdles", 200, "[]", HA::HERO_ANIMATION_ATTACK, "Idle", "Attack_Wand" },
        AnimationCase { "DamagedIdles", 300, "[]", HA::HERO_ANIMATION_DAMAGED, "Idle", "Idle" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ObjHeroTest, PetFollowsTheRecordAndTheHero)
{
    hero->SetHero(Record(100, "[]", R"([{"item": {"code": 600001}}])"), true);
    ASSERT_TRUE(pet->gameObject().activeSelf());
    hero->PlayAnimation(HA::HERO_ANIMATION_WALK, false);
    // The pet's animation names are in lower case, unlike the hero's. It walks along with the hero
    // and stands idle while the hero attacks.
    EXPECT_EQ(pet->skeletonGraphic.Get()->CurrentAnimation(0), "walk");
    hero->PlayAnimation(HA::HERO_ANIMATION_ATTACK, false);
    EXPECT_EQ(pet->skeletonGraphic.Get()->CurrentAnimation(0), "idle");

    // A default Json is null. The graphic, the shadow and the badge are switched off separately,
    // so each is checked.
    hero->SetHero(platform::Json(), true);
    EXPECT_FALSE(graphic->gameObject().activeSelf());
    EXPECT_FALSE(shadow->activeSelf());
    EXPECT_FALSE(badge->gameObject().activeSelf());
    EXPECT_TRUE(pet->gameObject().activeSelf()) << "a null record leaves the pet as it was";

    hero->SetHero(Record(100), true);
    EXPECT_FALSE(pet->gameObject().activeSelf()) << "no pet in the record hides it";
}

TEST_F(ObjHeroTest, RecordWithoutGearListOnlyShowsAndLabels)
{
    hero->SetHero(Record(300, R"([{"slot": 3, "item": {"code": 500003}}])"), true);
    // The gear list is null here, not empty, so class 100 is not applied: the figure keeps the
    // rogue skeleton and the skin 500003 of the record before, and the badge alone moves on to
    // level 9.
    hero->SetHero(Parse(R"({"classCode": 100, "level": 9, "abilities": {"1": 2500}, "equippedGears": null})"), true);
    EXPECT_EQ(SkeletonName(), "rogue");
    EXPECT_EQ(graphic->skin(), "500003");
    EXPECT_EQ(badge->txtLevel.Get()->text(), "9");
}

} // namespace
} // namespace velmora
