/*
 * Checks which asset the ResourcesManager getters resolve to, by writing small JSON descriptions
 * into a temporary resource root and asking for them back. The fixture owns that root and empties
 * the path caches around a test, because results, misses included, are remembered between calls.
 * Sprites are covered by one table of getter, atlas path and name, which first decides the files
 * to write and then the checks. The other tests cover what is remembered, how codes become paths,
 * and which inputs give null. Files must be written before the first lookup of their path, since
 * an earlier miss sticks until ResetCache.
 */
#include "foundation/ResourcesManager.h"

#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Material.h"
#include "platform/Resources.h"
#include "platform/SkeletonData.h"
#include "platform/SpriteAtlas.h"
#include "ScopedResourceRoot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace velmora;
using velmora::platform::Json;
using velmora::platform::LogCapture;
using velmora::platform::Resources;
using velmora::platform::Sprite;
using C = velmora::Common;
using R = velmora::ResourcesManager;

namespace {

// A resource folder of its own, with the path caches emptied before and after.
class ResourcesManagerTest : public ::testing::Test {
protected:
    // GoogleTest runs this after the members are built, so the new root is already in place.
    // Without the reset, a path remembered by an earlier test could answer for a file that this
    // folder does not hold.
    void SetUp() override
    {
        ResourcesManager::ResetCache();
    }
    // Runs while mRoot still exists, as members are destroyed after TearDown. What was resolved
    // against this folder is therefore forgotten before the previous root comes back.
    void TearDown() override
    {
        ResourcesManager::ResetCache();
    }
    // Writes one atlas per path holding the named sprites (no image: placeholders).
    void WriteAtlases(const std::map<std::string, std::set<std::string>>& atlases)
    {
        // The map key is the path as the getters know it, without an extension; only the file on
        // disk gets one. The key "Atlas/atlas_ui" becomes the file "Atlas/atlas_ui.json".
        for (const auto& [path, names] : atlases) {
            Json sprites = Json::Array();
            for (const std::string& name : names) {
                Json sprite = Json::Object();
                // Every sprite gets the same 4 by 4 rectangle at the origin, because the tests
                // compare names and atlas paths and never geometry.
                sprite.Set("name", name).Set("x", 0).Set("y", 0).Set("w", 4).Set("h", 4);
                sprites.Add(sprite);
            }
            Json atlas = Json::Object();
            atlas.Set("kind", "atlas").Set("sprites", sprites);
            mFolder.Write(path + ".json", atlas.Dump());
        }
    }
    // The name is pasted into the JSON text without escaping, so it must not hold quotes or
    // backslashes. It comes back as the name of the loaded asset, which lets a test tell which
    // file was read.
    void WriteSkeleton(const std::string& path, const std::string& name)
    {
        mFolder.Write(path + ".json", R"({"kind":"skeleton","name":")" + name + R"("})");
    }
    // Differs from WriteSkeleton in the "kind" value alone. The kind is independent of the path,
    // so a test can put a material under a skeleton's file name.
    void WriteMaterial(const std::string& path, const std::string& name)
    {
        mFolder.Write(path + ".json", R"({"kind":"material","name":")" + name + R"("})");
    }

    // Must stay declared above mFolder: members are initialised in declaration order, and the
    // initialiser of mFolder calls into this object.
    velmora::tests::ScopedResourceRoot mRoot;
    // A shorthand that refers to the folder owned by mRoot and owns nothing itself.
    const velmora::tests::TempFolder& mFolder = mRoot.Folder();
};

// One expectation about one getter. The same row supplies the sprite to write and the result to
// compare, so the files and the checks cannot drift apart.
struct SpriteCase {
    const char* what;
    // Deferred behind a function so that building the table looks nothing up. The atlases are
    // written between building the rows and calling this; a lookup made earlier would miss, and
    // the miss would be remembered.
    std::function<const Sprite*()> get;
    std::string atlas; // empty: no sprite expected
    std::string name;
};

// Paths relative to the resource root, spelled without ".json" because they are also compared with
// what the found atlas reports as its path.
const std::string kUI = "Atlas/atlas_ui";
const std::string kIcons = "Atlas/atlas_uiicons";
const std::string kEquip = "Atlas/atlas_equipicons";
const std::string kSelect = "Atlas/atlas_heroSelect";
const std::string kEffect = "Atlas/atlas_effect";

// Rows labelled "other" pin the fallback of a getter by passing a value that has no picture of its
// own: class 999 gives the same "icon_job_knights" as class 110. A row with an empty atlas expects
// null instead of a fallback.
std::vector<SpriteCase> SpriteCases()
{
    using G = C::ITEM_GRADE;
    // Some expected names are derived from the argument. The leading digit of a six-digit
    // equipment code picks the atlas: 301001 and 512345 are equipment icons, 600123 is a pet icon
    // and 450000 has none. Numbers are padded to two digits in some names, so level 5 gives
    // "lvup_05" and 12 gives "lvup_12", while act 2 is unpadded in the atlas path
    // "Atlas/atlas_act_2" and padded in the sprite name "Act02_1".
    return {
        { "ui sprite", [] { return R::GetUISprite("button 01"); }, kUI, "button 01" },
        { "ui icon", [] { return R::GetUIIconSprite("icon_gold"); }, kIcons, "icon_gold" },
        { "class 100", [] { return R::GetClassSprite(100); }, kIcons, "icon_job_fighter" },
        { "class 110 is the default", [] { return R::GetClassSprite(110); }, kIcons, "icon_job_knights" },
        { "class 320", [] { return R::GetClassSprite(320); }, kIcons, "icon_job_assassin" },
        { "class other", [] { return R::GetClassSprite(999); }, kIcons, "icon_job_knights" },
        { "blur mage", [] { return R::GetClassBlurSprite(C::CLASS_CODE::mage); }, kSelect, "blur_mage" },
        { "blur rogue", [] { return R::GetClassBlurSprite(C::CLASS_CODE::rogue); }, kSelect, "blur_rogue" },
        { "blur other", [] { return R::GetClassBlurSprite(C::CLASS_CODE::archmage); }, kSelect, "blur_knights" },
        { "promote 120", [] { return R::GetClassPromoteSprite(C::CLASS_CODE::berserker); }, kSelect, "img_berserker" },
        { "promote 320", [] { return R::GetClassPromoteSprite(C::CLASS_CODE::assassin); }, kSelect, "img_assassin" },
        { "promote other", [] { return R::GetClassPromoteSprite(C::CLASS_CODE::knight); }, kSelect, "img_knight" },
        { "equipment kind 3", [] { return R::GetEquipmentSprite(301001); }, kEquip, "301001" },
        { "equipment kind 5", [] { return R::GetEquipmentSprite(512345); }, kEquip, "512345" },
        { "equipment kind 6", [] { return R::GetEquipmentSprite(600123); }, "Atlas/atlas_peticons", "600123" },
        { "equipment kind 4", [] { return R::GetEquipmentSprite(450000); }, "", "" },
        { "frame magic", [] { return R::GetEquipmentFrameSprite(G::magic); }, kUI, "item_frame_magic" },
        { "frame legendary", [] { return R::GetEquipmentFrameSprite(G::legendary); }, kUI, "item_frame_legend" },
        { "frame other", [] { return R::GetEquipmentFrameSprite(static_cast<G>(0)); }, kUI, "item_frame_normal" },
        { "bg rare", [] { return R::GetEquipmentBGSprite(G::rare); }, kUI, "item_bg_rare" },
        { "bg other", [] { return R::GetEquipmentBGSprite(G::normal); }, kUI, "item_bg_normal" },
        { "info magic", [] { return R::GetItemInfoSprite(G::magic); }, kUI, "pm_def 04" },
        { "info rare", [] { return R::GetItemInfoSprite(G::rare); }, kUI, "pm_def 01" },
        { "info epic", [] { return R::GetItemInfoSprite(G::epic); }, kUI, "pm_def 03" },
        { "info legendary", [] { return R::GetItemInfoSprite(G::legendary); }, kUI, "pm_def 02" },
        { "info other", [] { return R::GetItemInfoSprite(G::normal); }, kUI, "pm_def 05" },
        { "option normal", [] { return R::GetItemOptionSprite(G::normal); }, kUI, "bg_grade_normal" },
        { "option legendary", [] { return R::GetItemOptionSprite(G::legendary); }, kUI, "bg_grade_legend" },
        { "option other", [] { return R::GetItemOptionSprite(static_cast<G>(6)); }, kUI, "round box 07" },
        { "difficulty normal", [] { return R::GetDifficultyIcon(C::DIFFICULTY::normal); }, kIcons, "flag_normal" },
        { "difficulty hard", [] { return R::GetDifficultyIcon(C::DIFFICULTY::hard); }, kIcons, "flag_hard" },
        { "difficulty other", [] { return R::GetDifficultyIcon(C::DIFFICULTY::max); }, kIcons, "flag_easy" },
        { "stat MATK", [] { return R::GetHeroStatSprite(C::HERO_STAT_TYPE::MATK); }, kIcons, "icon_status_matk" },
        { "stat BLK", [] { return R::GetHeroStatSprite(C::HERO_STAT_TYPE::BLK); }, kIcons, "icon_status_blk" },
        { "stat HP", [] { return R::GetHeroStatSprite(C::HERO_STAT_TYPE::HP); }, kIcons, "icon_status_hp 02" },
        { "stat PATK", [] { return R::GetHeroStatSprite(C::HERO_STAT_TYPE::PATK); }, kIcons, "icon_status_patk" },
        { "stat other", [] { return R::GetHeroStatSprite(static_cast<C::HERO_STAT_TYPE>(13)); }, kIcons, "icon_status_patk" },
        { "event defence", [] { return R::GetEventIconSprite(C::FIELD_OBJECT_TYPE::shrine_defence); }, kIcons, "icon140_shrine_defense" },
        { "event mob", [] { return R::GetEventIconSprite(C::FIELD_OBJECT_TYPE::monster_normal); }, kIcons, "icon140_mob" },
        { "event rare", [] { return R::GetEventIconSprite(C::FIELD_OBJECT_TYPE::monster_rare); }, kIcons, "icon140_boss" },
        { "event boss", [] { return R::GetEventIconSprite(C::FIELD_OBJECT_TYPE::monster_boss); }, kIcons, "icon140_boss" },
        { "event barrel", [] { return R::GetEventIconSprite(C::FIELD_OBJECT_TYPE::barrel); }, kIcons, "icon140_barrel" },
        { "event attack", [] { return R::GetEventIconSprite(C::FIELD_OBJECT_TYPE::shrine_attack); }, kIcons, "icon140_shrine_attack" },
        { "event other", [] { return R::GetEventIconSprite(C::FIELD_OBJECT_TYPE::start); }, kIcons, "icon140_shrine_attack" },
        { "number font", [] { return R::GetNumberFont(C::DAMAGE_EFFECT_NUM::critical, 7); }, kUI, "1_7" },
        { "gauge 1", [] { return R::GetFitnessGaugeSprite(1); }, kUI, "fitness gauge 03" },
        { "gauge 2", [] { return R::GetFitnessGaugeSprite(2); }, kUI, "fitness gauge 01" },
        { "gauge other", [] { return R::GetFitnessGaugeSprite(0); }, kUI, "fitness gauge 02" },
        { "monster icon", [] { return R::GetMonsterIconSprite("10101"); }, "Atlas/atlas_monstericons", "10101" },
        { "back mage", [] { return R::GetClassBackSprite(210); }, kUI, "frame 03" },
        { "back rogue", [] { return R::GetClassBackSprite(320); }, kUI, "frame 02" },
        { "back other", [] { return R::GetClassBackSprite(211); }, kUI, "frame 01" },
        { "skill icon", [] { return R::GetSkillIconSprite(1101); }, "Atlas/atlas_skillicons", "1101" },
        { "skill bg active", [] { return R::GetSkillBGSprite(C::SKILL_TYPE::active); }, kUI, "frame_skill_a" },
        { "skill bg other", [] { return R::GetSkillBGSprite(C::SKILL_TYPE::passive); }, kUI, "frame_skill_p" },
        { "act background", [] { return R::GetActBackground(2); }, "Atlas/atlas_act_2", "Act02_1" },
        { "act distant", [] { return R::GetActDistantView(2); }, "Atlas/atlas_act_2", "Act02_2" },
        { "act field", [] { return R::GetActFieldSprite(3); }, "Atlas/atlas_act_3", "Act03_Battle" },
        { "act image 1", [] { return R::GetActFieldImage1(1); }, "Atlas/atlas_fields", "Act01_Field_Img" },
        { "act image 2", [] { return R::GetActFieldImage2(1); }, "Atlas/atlas_fields", "Act01_Field" },
        { "dungeon", [] { return R::GetDungeonBackground(); }, "Atlas/atlas_dungeon", "Dungeon" },
        { "dungeon battle", [] { return R::GetDungeonBattleSprite(); }, "Atlas/atlas_dungeon", "Dungeon_Battle" },
        { "chest wood", [] { return R::GetChestSprite(C::CHEST_GRADE::wood); }, kIcons, "icon_box_type01" },
        { "chest iron", [] { return R::GetChestSprite(C::CHEST_GRADE::iron); }, kIcons, "icon_box_type02" },
        { "chest silver", [] { return R::GetChestSprite(C::CHEST_GRADE::silver); }, kIcons, "icon_box_type03" },
        { "chest gold", [] { return R::GetChestSprite(C::CHEST_GRADE::gold); }, kEquip, "301010" },
        { "chest platinum", [] { return R::GetChestSprite(C::CHEST_GRADE::platinum); }, kEquip, "301011" },
        { "chest grade out of range", [] { return R::GetChestSprite(static_cast<C::CHEST_GRADE>(42)); }, kIcons, "icon_box_type01" },
        { "chest code", [] { return R::GetChestSprite(C::CHEST_CODE::egg_rare); }, kEquip, "302002" },
        { "levelup 5", [] { return R::GetLevelupSprite(5); }, "Atlas/atlas_levelup", "lvup_05" },
        { "levelup 12", [] { return R::GetLevelupSprite(12); }, "Atlas/atlas_levelup", "lvup_12" },
        { "loading", [] { return R::GetLoadingSprite(3); }, kUI, "loading_03" },
        { "result win", [] { return R::GetItemResultEffectBack(C::ENCHANT_RESULT::win); }, kEffect, "fxbg_01" },
        { "result fail", [] { return R::GetItemResultEffectBack(C::ENCHANT_RESULT::fail); }, kEffect, "fxbg_03" },
        { "result bigWin", [] { return R::GetItemResultEffectBack(C::ENCHANT_RESULT::bigWin); }, kEffect, "fxbg_02" },
        { "result bigFail", [] { return R::GetItemResultEffectBack(C::ENCHANT_RESULT::bigFail); }, kEffect, "fxbg_03" },
        { "result none", [] { return R::GetItemResultEffectBack(C::ENCHANT_RESULT::none); }, "", "" },
        { "buy magic", [] { return R::GetItemBuyResultEffectBack(G::magic); }, kEffect, "fxbg_01" },
        { "buy rare", [] { return R::GetItemBuyResultEffectBack(G::rare); }, kEffect, "fxbg_01" },
        { "buy epic", [] { return R::GetItemBuyResultEffectBack(G::epic); }, kEffect, "fxbg_04" },
        { "buy legendary", [] { return R::GetItemBuyResultEffectBack(G::legendary); }, kEffect, "fxbg_02" },
        { "buy normal", [] { return R::GetItemBuyResultEffectBack(G::normal); }, "", "" },
        { "cc poison", [] { return R::GetBattleEffectIcon(C::BATTLE_EFFECT::poison); }, kIcons, "icon_cc_poison" },
        { "cc confuse", [] { return R::GetBattleEffectIcon(C::BATTLE_EFFECT::confuse); }, kIcons, "icon_cc_confusion" },
        { "cc debuff", [] { return R::GetBattleEffectIcon(C::BATTLE_EFFECT::debuff); }, kIcons, "icon_cc_debuff" },
        { "cc stun", [] { return R::GetBattleEffectIcon(C::BATTLE_EFFECT::stun); }, kIcons, "icon_cc_stun" },
        { "cc other", [] { return R::GetBattleEffectIcon(static_cast<C::BATTLE_EFFECT>(0)); }, kIcons, "icon_cc_stun" },
        { "wallet", [] { return R::GetWalletSprite(2); }, kUI, "login_wallet_02" },
    };
}

} // namespace

// Makes two passes over the rows: the first collects what has to exist on disk, the second calls
// the getters.
TEST_F(ResourcesManagerTest, SpriteGettersPickAtlasAndName)
{
    const std::vector<SpriteCase> cases = SpriteCases();
    // Grouped by path because an atlas is a single file; writing it row by row would replace the
    // sprites of earlier rows. The set also merges rows that expect the same sprite, such as
    // "event rare" and "event boss".
    std::map<std::string, std::set<std::string>> atlases;
    for (const SpriteCase& c : cases)
        if (!c.atlas.empty())
            atlases[c.atlas].insert(c.name);
    // Decoys that a wrong getter would find: every null row's likely names, in every atlas.
    for (auto& [path, names] : atlases)
        names.insert({ "450000", "fxbg_00", "fxbg_05" });
    // Has to come before the first getter call, for the reason that a missed path stays missed.
    WriteAtlases(atlases);

    for (const SpriteCase& c : cases) {
        const Sprite* sprite = c.get();
        // A null row has no sprite to inspect, so the loop moves on before the dereferences below.
        if (c.atlas.empty()) {
            EXPECT_EQ(sprite, nullptr) << c.what;
            continue;
        }
        // An ASSERT rather than an EXPECT, since the next lines dereference the pointer. It leaves
        // the test at once, so rows after the first unexpected null are not checked.
        ASSERT_NE(sprite, nullptr) << c.what;
        EXPECT_EQ(sprite->name, c.name) << c.what;
        ASSERT_NE(sprite->atlas, nullptr) << c.what;
        // The name alone does not say which atlas was searched, so the path is compared as well.
        EXPECT_EQ(sprite->atlas->Path(), c.atlas) << c.what;
    }
}

// Separates two ways to miss: an atlas that exists but lacks the name, and an atlas that does not
// exist at all.
TEST_F(ResourcesManagerTest, MissingAtlasOrNameGivesNoSprite)
{
    WriteAtlases({ { kUI, { "button 01" } } });
    EXPECT_EQ(R::GetUISprite("button 06"), nullptr);
    // No file was written for the icon atlas, so this fails one step earlier than the line above.
    EXPECT_EQ(R::GetUIIconSprite("anything"), nullptr);
    // Asked last on purpose: an earlier miss on one name must not spoil the atlas for the names it
    // does hold.
    EXPECT_NE(R::GetUISprite("button 01"), nullptr);
}

TEST_F(ResourcesManagerTest, EquipmentOfAnotherKindTouchesNoAtlas)
{
    LogCapture log; // no atlas exists: any lookup would log its miss
    // The values sit around the accepted leading digits 3, 5 and 6. 400000 and 499999 are both
    // ends of kind 4, 700000 lies just past kind 6, and 0 has no leading kind. -300000 makes sure
    // that a negative code is not taken for kind 3 by dropping its sign.
    for (int code : { 0, 100000, 400000, 450000, 499999, 700000, -300000 })
        EXPECT_EQ(R::GetEquipmentSprite(code), nullptr) << code;
    EXPECT_TRUE(log.Lines().empty());
}

// Shows that a miss is remembered by ResourcesManager itself, separately from the cache in
// Resources.
TEST_F(ResourcesManagerTest, MissingPathIsLookedUpOnce)
{
    const std::string path = "Animations/late/late_SkeletonData";
    {
        // Confined to this block, so the capture covers just the two lookups that must share a
        // single line.
        LogCapture log;
        EXPECT_EQ(R::LoadResource(path), nullptr);
        EXPECT_EQ(R::LoadResource(path), nullptr);
        EXPECT_EQ(log.Count("late_SkeletonData"), 1) << "one miss, one line";
    }
    // The file appears and the engine's own cache is dropped: the path is still "none".
    WriteSkeleton(path, "late");
    // With the file present and this cache empty, nothing but the remembered miss can explain the
    // null that follows. The lookup after ResetCache then finds the file, which proves that the
    // file itself is good.
    Resources::ClearCache();
    EXPECT_EQ(R::LoadResource(path), nullptr);
    ResourcesManager::ResetCache();
    EXPECT_NE(R::LoadResource(path), nullptr);
}

// The counterpart of the remembered miss: a hit also outlives its source.
TEST_F(ResourcesManagerTest, FoundAssetIsKeptForTheProcess)
{
    WriteMaterial("Animations/mage/mage_Material", "mage");
    auto first = R::GetHeroMaterial(C::CLASS_CODE::mage);
    ASSERT_NE(first, nullptr);
    // Removing the file and then clearing the engine cache leaves the manager's own cache as the
    // one place the material can still come from.
    std::filesystem::remove(mFolder.Path() / "Animations/mage/mage_Material.json");
    Resources::ClearCache();
    // No archmage file was ever written. The match shows that archmage shares the mage path, and
    // that the cache goes by path and not by class code.
    EXPECT_EQ(R::GetHeroMaterial(C::CLASS_CODE::archmage), first) << "same path, same asset";
}

TEST_F(ResourcesManagerTest, HeroSkeletonAndMaterialByClassLine)
{
    for (const char* line : { "knights", "mage", "rogue" }) {
        // The name serves as folder, file prefix and asset name at once, so a getter that picks
        // the wrong folder is exposed by the name it returns.
        std::string name(line);
        WriteSkeleton("Animations/" + name + "/" + name + "_SkeletonData", name);
        WriteMaterial("Animations/" + name + "/" + name + "_Material", name);
    }
    struct Case {
        C::CLASS_CODE code;
        const char* line; // nullptr: none
    };
    using K = C::CLASS_CODE;
    // Nine codes share three folders, three to a line. The remaining rows expect null, unlike the
    // class sprite getters above, which fall back to the knights picture for a code they do not
    // know.
    const Case cases[] = {
        { K::fighter, "knights" }, { K::knight, "knights" }, { K::berserker, "knights" },
        { K::mage, "mage" }, { K::archmage, "mage" }, { K::priest, "mage" },
        { K::rogue, "rogue" }, { K::ranger, "rogue" }, { K::assassin, "rogue" },
        { K::crusader, nullptr }, { K::paladin, nullptr }, { K::wizard, nullptr }, { K::ninja, nullptr },
        { static_cast<K>(0), nullptr },
    };
    for (const Case& c : cases) {
        auto data = R::GetHeroSkeletonData(c.code);
        auto material = R::GetHeroMaterial(c.code);
        // Both getters must agree that there is nothing, so neither may quietly fall back to
        // another line.
        if (!c.line) {
            EXPECT_EQ(data, nullptr) << static_cast<int>(c.code);
            EXPECT_EQ(material, nullptr) << static_cast<int>(c.code);
            continue;
        }
        // Stops the test here on null, because the names are read through these pointers below.
        ASSERT_NE(data, nullptr) << static_cast<int>(c.code);
        ASSERT_NE(material, nullptr) << static_cast<int>(c.code);
        EXPECT_EQ(data->name, c.line);
        EXPECT_EQ(material->name, c.line);
    }
}

TEST_F(ResourcesManagerTest, CodePathsForMonstersPetsAndSkills)
{
    // The code appears twice in a path, as the folder and as the file prefix: 10101 gives
    // "Animations/monsters/10101/10101_SkeletonData". Monsters, pets and skills differ in the
    // parent folder.
    WriteSkeleton("Animations/monsters/10101/10101_SkeletonData", "monster");
    WriteMaterial("Animations/monsters/10101/10101_Material", "monster");
    WriteSkeleton("Animations/pets/600001/600001_SkeletonData", "pet");
    WriteMaterial("Animations/pets/600001/600001_Material", "pet");
    WriteSkeleton("Animations/skill/1101/1101_SkeletonData", "skill");

    // The text and the integer form of a monster code must reach the same files, so both are tried
    // for the skeleton and for the material.
    EXPECT_NE(R::GetMonsterSkeletonData("10101"), nullptr);
    EXPECT_NE(R::GetMonsterSkeletonData(10101), nullptr);
    EXPECT_NE(R::GetMonsterMaterialData("10101"), nullptr);
    EXPECT_NE(R::GetMonsterMaterialData(10101), nullptr);
    EXPECT_NE(R::GetPetSkeletonData(600001), nullptr);
    EXPECT_NE(R::GetPetMaterialData(600001), nullptr);
    EXPECT_NE(R::GetSkillskeletonData(1101), nullptr);
    // A well-formed code without a file is an ordinary miss and gives null.
    EXPECT_EQ(R::GetSkillskeletonData(1102), nullptr);
}

// Monster codes arrive as text and become part of a file path, so anything but decimal digits has
// to be refused before a path is built from it.
TEST_F(ResourcesManagerTest, CodesThatAreNotDigitsNeverReachAPath)
{
    mFolder.Write("outside.json", R"({"kind":"skeleton","name":"outside"})");
    // Covers the empty text, a sign, parent folders, separators, a trailing letter, a leading
    // space and a control character. The last entry starts with valid digits, so checking just the
    // beginning of a code would let it through.
    const char* codes[] = { "", "-1", "..", "../..", "1/2", "12a", " 12", "1\n2", "10101/../../outside" };
    for (const char* code : codes) {
        // A new capture for each code keeps the count below at exactly two, one refusal from each
        // getter.
        LogCapture log;
        EXPECT_EQ(R::GetMonsterSkeletonData(code), nullptr) << '"' << code << '"';
        EXPECT_EQ(R::GetMonsterMaterialData(code), nullptr) << '"' << code << '"';
        EXPECT_EQ(log.Count("not decimal digits"), 2) << '"' << code << '"';
        EXPECT_FALSE(log.Contains("\n")) << "control characters are masked";
    }
    LogCapture log;
    // The integer getters can be handed a negative code, which must be refused in the same way.
    EXPECT_EQ(R::GetPetSkeletonData(-600001), nullptr);
    EXPECT_EQ(R::GetSkillskeletonData(-1), nullptr);
    // Matches the tag at the front of the message and not its wording: two calls, two lines.
    EXPECT_EQ(log.Count("[ResourcesManager::"), 2);
}

TEST_F(ResourcesManagerTest, AssetOfAnotherKindGivesNone)
{
    // The kinds are swapped on purpose: the paths are the ones the getters ask for, but the
    // content is of the other type.
    WriteMaterial("Animations/monsters/7/7_SkeletonData", "not a skeleton");
    WriteSkeleton("Animations/monsters/7/7_Material", "not a material");
    // Null here means that the type is checked, so an asset of the wrong kind is never handed out
    // as if it were the right one.
    EXPECT_EQ(R::GetMonsterSkeletonData(7), nullptr);
    EXPECT_EQ(R::GetMonsterMaterialData(7), nullptr);
    EXPECT_NE(R::LoadResource("Animations/monsters/7/7_SkeletonData"), nullptr) << "the asset itself is there";
}

TEST_F(ResourcesManagerTest, MalformedSkeletonIsLoggedOnceAndGivesNone)
{
    // The text is valid JSON and the kind is right, but "slots" holds a string, so the failure
    // comes while the skeleton is built and not while the file is looked up.
    mFolder.Write("Animations/pets/600002/600002_SkeletonData.json", R"({"kind":"skeleton","slots":"oops"})");
    LogCapture log;
    EXPECT_EQ(R::GetPetSkeletonData(600002), nullptr);
    // The number of lines for one failure is left open. What counts is that the second call adds
    // none to it.
    size_t lines = log.Lines().size();
    EXPECT_GE(lines, 1u);
    EXPECT_EQ(R::GetPetSkeletonData(600002), nullptr);
    EXPECT_EQ(log.Lines().size(), lines) << "the failed build is remembered";
}
