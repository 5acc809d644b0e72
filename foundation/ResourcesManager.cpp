/*
 * Maps game codes and enum values to sprite names and asset paths, then fetches them through one
 * static cache keyed by path. Sprite getters pick an atlas and a name and end in GetSprite, which
 * asks for the atlas as a typed asset and searches it. Skeleton and material getters build a path
 * and ask for the typed asset directly. Both routes go through LoadTyped, which builds the typed
 * object from the raw asset that Find loaded and keeps the two together. ResetCache drops them all
 * at once, so sprite pointers obtained earlier should not be kept across it.
 */
#include "foundation/ResourcesManager.h"

#include "platform/Log.h"
#include "platform/Material.h"
#include "platform/Resources.h"
#include "platform/SkeletonData.h"
#include "platform/SpriteAtlas.h"

#include <exception>
#include <optional>

namespace velmora {

using platform::Asset;
using platform::Material;
using platform::Resources;
using platform::SkeletonData;
using platform::Sprite;
using platform::SpriteAtlas;

namespace {

// Each of these atlases serves more than one getter. The path text is also the cache key, so
// getters that share a constant share one loaded atlas.
constexpr std::string_view kUI = "Atlas/atlas_ui";
constexpr std::string_view kUIIcons = "Atlas/atlas_uiicons";
constexpr std::string_view kEquipIcons = "Atlas/atlas_equipicons";
constexpr std::string_view kHeroSelect = "Atlas/atlas_heroSelect";
constexpr std::string_view kEffect = "Atlas/atlas_effect";
constexpr std::string_view kDungeon = "Atlas/atlas_dungeon";
constexpr std::string_view kFields = "Atlas/atlas_fields";

// The act number is not padded here, unlike in the sprite names: act 3 lives in
// "Atlas/atlas_act_3" but its sprites start with "Act03".
std::string ActAtlas(int act)
{
    return "Atlas/atlas_act_" + std::to_string(act);
}

// The zero is fixed text, not padding to two digits: act 3 with "_1" gives "Act03_1", while act 10
// would give "Act010_1".
std::string ActSprite(int act, std::string_view suffix)
{
    return "Act0" + std::to_string(act) + std::string(suffix);
}

// "<folder>/<code>/<code><suffix>" for a code of decimal digits; nothing (logged) otherwise.
std::optional<std::string> CodePath(std::string_view getter, std::string_view folder, std::string_view code,
    std::string_view suffix)
{
    // The code becomes both a folder and a file name, so it is checked before any path is put
    // together. Separators, dots and the minus sign of a negative number are not digits and end
    // here. For "1001" under "Animations/monsters" with "_Material" the result is
    // "Animations/monsters/1001/1001_Material".
    if (!Resources::IsDigitsOnly(code)) {
        // Shown shortened and with control characters masked: the text came from outside.
        std::string shown;
        // The cast matters where char is signed: bytes from 0x80 up would otherwise be negative,
        // compare below 0x20 and be masked, hiding non-ASCII text in the log. A code shorter than
        // 32 bytes is simply taken whole.
        for (char c : code.substr(0, 32))
            shown.push_back(static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? '?' : c);
        platform::Log::Warning("[ResourcesManager::" + std::string(getter) + "] refused code \"" + shown
            + "\": not decimal digits");
        // The empty optional lets the getters return null before the cache is touched, so refused
        // codes leave no entry behind and are logged again on each request.
        return std::nullopt;
    }
    std::string text(code);
    return std::string(folder) + "/" + text + "/" + text + std::string(suffix);
}

// Which skeleton line a class code uses: the base class and its first promotions only.
std::string_view HeroLine(Common::CLASS_CODE classCode)
{
    // Promotions share the skeleton of their base class: 200, 210 and 220 all give "mage". The
    // result is used as both folder and file prefix, so it must match the names on disk. An empty
    // result means the code has no line, and both hero getters test for that.
    switch (static_cast<int>(classCode)) {
    case 100:
    case 110:
    case 120:
        return "knights";
    case 200:
    case 210:
    case 220:
        return "mage";
    case 300:
    case 310:
    case 320:
        return "rogue";
    default:
        return {};
    }
}

} // namespace

// Returns the entry for a path, loading the asset on the first request. The reference stays valid
// while other paths are added, because an unordered_map does not move its elements on rehash, but
// ResetCache ends it.
ResourcesManager::Entry& ResourcesManager::Find(std::string_view path)
{
    // The map's hash and comparison accept a string_view, so a hit costs no string allocation; the
    // key is copied only on insertion.
    if (auto found = mResources.find(path); found != mResources.end())
        return found->second;
    Entry entry;
    entry.asset = Resources::Load(path); // a miss is logged by Resources, once
    // The entry goes in even when the asset is null. That is how a missing path is remembered, and
    // why its file is not looked for again before ResetCache.
    return mResources.emplace(std::string(path), std::move(entry)).first->second;
}

std::shared_ptr<Asset> ResourcesManager::LoadResource(std::string_view path)
{
    return Find(path).asset;
}

// Type-erased core of LoadResourceAs. The template supplies the kind, the type_info and a builder
// for one and the same T, which is what makes its cast back from shared_ptr<void> correct; a
// caller that mixed them would break that.
std::shared_ptr<void> ResourcesManager::LoadTyped(std::string_view path, std::string_view kind,
    const std::type_info& type, Builder build)
{
    Entry& entry = Find(path);
    // The kind is compared before building, so T::FromAsset only receives assets of its own kind.
    // A mismatch gives null and records nothing, leaving the slot free for the right type.
    if (!entry.asset || entry.asset->kind != kind)
        return nullptr;
    // The cached object may be handed out only for the type it was built as, since the void
    // pointer itself carries no type.
    if (entry.typedType && *entry.typedType == type) {
        // A failed build is an answer too: typed is null and typedFailed is set, so the same null
        // comes back without running the builder or logging again.
        if (entry.typed || entry.typedFailed)
            return entry.typed;
    }
    std::shared_ptr<void> built;
    try {
        // The entry reference is held across this call. A builder may load further paths, which
        // keeps the reference valid, but it must not call ResetCache.
        built = build(*entry.asset);
    } catch (const std::exception& error) {
        // The exception stops here and built stays null, so callers see a broken asset exactly as
        // they see a missing one.
        platform::Log::Error("[ResourcesManager] building \"" + std::string(path) + "\" failed: " + error.what());
    }
    // The first type asked for keeps the slot (a path has one kind, so one type in practice).
    if (!entry.typedType) {
        // Type, object and failure flag are set together, so a set type always comes with either
        // an object or the flag. A second type asked for on the same path finds the slot taken and
        // is rebuilt on each request.
        entry.typedType = &type;
        entry.typed = built;
        entry.typedFailed = !built;
    }
    return built;
}

void ResourcesManager::ResetCache()
{
    // Objects already handed out as shared_ptr live on with their holders, but the next request
    // for the same path loads and builds a new one, so old and new copies can exist side by side.
    mResources.clear();
}

const Sprite* ResourcesManager::GetSprite(std::string_view atlasPath, std::string_view name)
{
    auto atlas = LoadResourceAs<SpriteAtlas>(atlasPath);
    // The local atlas handle ends with this call, while the cache entry keeps its own. The
    // returned pointer owns nothing, so a caller that needs the sprite beyond ResetCache must ask
    // for it again.
    return atlas ? atlas->FindSprite(name) : nullptr;
}

const Sprite* ResourcesManager::GetUISprite(std::string_view name)
{
    return GetSprite(kUI, name);
}

const Sprite* ResourcesManager::GetUIIconSprite(std::string_view name)
{
    return GetSprite(kUIIcons, name);
}

const Sprite* ResourcesManager::GetClassSprite(int classCode)
{
    // The default also serves code 110, which has no case of its own.
    std::string_view name = "icon_job_knights";
    switch (classCode) {
    case 100: name = "icon_job_fighter"; break;
    case 120: name = "icon_job_berserker"; break;
    case 200: name = "icon_job_mage"; break;
    case 210: name = "icon_job_archmage"; break;
    case 220: name = "icon_job_priest"; break;
    case 300: name = "icon_job_rogue"; break;
    case 310: name = "icon_job_ranger"; break;
    case 320: name = "icon_job_assassin"; break;
    default: break;
    }
    return GetSprite(kUIIcons, name);
}

const Sprite* ResourcesManager::GetClassBlurSprite(Common::CLASS_CODE classCode)
{
    // Only the base classes are compared, so a promoted mage or rogue gets the knights picture as
    // well.
    std::string_view name = "blur_knights";
    if (classCode == Common::CLASS_CODE::mage)
        name = "blur_mage";
    else if (classCode == Common::CLASS_CODE::rogue)
        name = "blur_rogue";
    return GetSprite(kHeroSelect, name);
}

const Sprite* ResourcesManager::GetClassPromoteSprite(Common::CLASS_CODE classCode)
{
    // The reverse of GetClassBlurSprite: promoted classes have cases here, and the base classes
    // share the default.
    std::string_view name = "img_knight";
    switch (classCode) {
    case Common::CLASS_CODE::berserker: name = "img_berserker"; break;
    case Common::CLASS_CODE::archmage: name = "img_archmage"; break;
    case Common::CLASS_CODE::priest: name = "img_priest"; break;
    case Common::CLASS_CODE::ranger: name = "img_ranger"; break;
    case Common::CLASS_CODE::assassin: name = "img_assassin"; break;
    default: break;
    }
    return GetSprite(kHeroSelect, name);
}

const Sprite* ResourcesManager::GetEquipmentSprite(int itemCode)
{
    // The kind is the leading digit of a six-digit code: 301010 / 100000 = 3. Shorter codes give 0
    // and negative ones give zero or less, so both end in null.
    int kind = itemCode / 100000;
    if (kind == 3 || kind == 5)
        return GetSprite(kEquipIcons, std::to_string(itemCode));
    if (kind == 6)
        return GetSprite("Atlas/atlas_peticons", std::to_string(itemCode));
    return nullptr;
}

const Sprite* ResourcesManager::GetEquipmentFrameSprite(Common::ITEM_GRADE grade)
{
    std::string_view name = "item_frame_normal";
    switch (grade) {
    case Common::ITEM_GRADE::magic: name = "item_frame_magic"; break;
    case Common::ITEM_GRADE::rare: name = "item_frame_rare"; break;
    case Common::ITEM_GRADE::epic: name = "item_frame_epic"; break;
    case Common::ITEM_GRADE::legendary: name = "item_frame_legend"; break;
    default: break;
    }
    return GetSprite(kUI, name);
}

const Sprite* ResourcesManager::GetEquipmentBGSprite(Common::ITEM_GRADE grade)
{
    std::string_view name = "item_bg_normal";
    switch (grade) {
    case Common::ITEM_GRADE::magic: name = "item_bg_magic"; break;
    case Common::ITEM_GRADE::rare: name = "item_bg_rare"; break;
    case Common::ITEM_GRADE::epic: name = "item_bg_epic"; break;
    case Common::ITEM_GRADE::legendary: name = "item_bg_legend"; break;
    default: break;
    }
    return GetSprite(kUI, name);
}

const Sprite* ResourcesManager::GetItemInfoSprite(Common::ITEM_GRADE grade)
{
    // The numbers in these names do not rise with the grade, so the name cannot be computed from
    // it.
    std::string_view name = "pm_def 05";
    switch (grade) {
    case Common::ITEM_GRADE::magic: name = "pm_def 04"; break;
    case Common::ITEM_GRADE::rare: name = "pm_def 01"; break;
    case Common::ITEM_GRADE::epic: name = "pm_def 03"; break;
    case Common::ITEM_GRADE::legendary: name = "pm_def 02"; break;
    default: break;
    }
    return GetSprite(kUI, name);
}

const Sprite* ResourcesManager::GetItemOptionSprite(Common::ITEM_GRADE grade)
{
    // Unlike the other grade getters, normal has its own case here; the default marks a value
    // outside the five grades.
    std::string_view name = "round box 07";
    switch (grade) {
    case Common::ITEM_GRADE::normal: name = "bg_grade_normal"; break;
    case Common::ITEM_GRADE::magic: name = "bg_grade_magic"; break;
    case Common::ITEM_GRADE::rare: name = "bg_grade_rare"; break;
    case Common::ITEM_GRADE::epic: name = "bg_grade_epic"; break;
    case Common::ITEM_GRADE::legendary: name = "bg_grade_legend"; break;
    default: break;
    }
    return GetSprite(kUI, name);
}

const Sprite* ResourcesManager::GetDifficultyIcon(Common::DIFFICULTY difficulty)
{
    std::string_view name = "flag_easy";
    if (difficulty == Common::DIFFICULTY::normal)
        name = "flag_normal";
    else if (difficulty == Common::DIFFICULTY::hard)
        name = "flag_hard";
    return GetSprite(kUIIcons, name);
}

const Sprite* ResourcesManager::GetHeroStatSprite(Common::HERO_STAT_TYPE type)
{
    // The enum value is the index into this table, so its order must follow HERO_STAT_TYPE: value
    // 4 gives "icon_status_str" and value 12, the last, gives "icon_status_hp 02". A stat inserted
    // in the middle of the enum needs its name at the same place here.
    static constexpr std::string_view kNames[] = {
        "icon_status_patk", "icon_status_matk", "icon_status_pdef", "icon_status_mdef",
        "icon_status_str", "icon_status_int", "icon_status_dex", "icon_status_luk",
        "icon_status_hit", "icon_status_avd", "icon_status_cri", "icon_status_blk",
        "icon_status_hp 02",
    };
    int index = static_cast<int>(type);
    // Both bounds are checked because an enum can carry a number outside its named values, for
    // instance when cast from an integer. Such a value gets the first name.
    std::string_view name = index >= 0 && index < static_cast<int>(std::size(kNames)) ? kNames[index] : kNames[0];
    return GetSprite(kUIIcons, name);
}

const Sprite* ResourcesManager::GetEventIconSprite(Common::FIELD_OBJECT_TYPE type)
{
    // The attack shrine has no case of its own, so an unknown type looks the same as one.
    std::string_view name = "icon140_shrine_attack";
    switch (type) {
    case Common::FIELD_OBJECT_TYPE::shrine_defence: name = "icon140_shrine_defense"; break;
    case Common::FIELD_OBJECT_TYPE::shrine_healing: name = "icon140_shrine_healing"; break;
    case Common::FIELD_OBJECT_TYPE::monster_normal: name = "icon140_mob"; break;
    case Common::FIELD_OBJECT_TYPE::monster_rare:
    case Common::FIELD_OBJECT_TYPE::monster_boss: name = "icon140_boss"; break;
    case Common::FIELD_OBJECT_TYPE::barrel: name = "icon140_barrel"; break;
    default: break;
    }
    return GetSprite(kUIIcons, name);
}

const Sprite* ResourcesManager::GetNumberFont(Common::DAMAGE_EFFECT_NUM effect, int digit)
{
    // The digit is put in as given: 12 would ask for "1_12" instead of being split, so a longer
    // number takes one call per digit.
    return GetSprite(kUI, std::to_string(static_cast<int>(effect)) + "_" + std::to_string(digit));
}

const Sprite* ResourcesManager::GetFitnessGaugeSprite(int code)
{
    std::string_view name = code == 1 ? "fitness gauge 03" : code == 2 ? "fitness gauge 01" : "fitness gauge 02";
    return GetSprite(kUI, name);
}

const Sprite* ResourcesManager::GetMonsterIconSprite(std::string_view monsterCode)
{
    // The code is only a name searched for inside an already chosen atlas and never part of a
    // path, so it needs no digit check, unlike in GetMonsterSkeletonData.
    return GetSprite("Atlas/atlas_monstericons", monsterCode);
}

const Sprite* ResourcesManager::GetClassBackSprite(int classCode)
{
    std::string_view name = "frame 01";
    if (classCode == 200 || classCode == 210 || classCode == 220)
        name = "frame 03";
    else if (classCode == 300 || classCode == 310 || classCode == 320)
        name = "frame 02";
    return GetSprite(kUI, name);
}

const Sprite* ResourcesManager::GetSkillIconSprite(int skillCode)
{
    return GetSprite("Atlas/atlas_skillicons", std::to_string(skillCode));
}

const Sprite* ResourcesManager::GetSkillBGSprite(Common::SKILL_TYPE type)
{
    return GetSprite(kUI, type == Common::SKILL_TYPE::active ? "frame_skill_a" : "frame_skill_p");
}

const Sprite* ResourcesManager::GetActBackground(int act)
{
    // Each act has its own atlas, loaded when one of its sprites is first asked for. An act
    // without an atlas gives null, and that miss is cached like any other path.
    return GetSprite(ActAtlas(act), ActSprite(act, "_1"));
}

const Sprite* ResourcesManager::GetActDistantView(int act)
{
    return GetSprite(ActAtlas(act), ActSprite(act, "_2"));
}

const Sprite* ResourcesManager::GetActFieldSprite(int act)
{
    return GetSprite(ActAtlas(act), ActSprite(act, "_Battle"));
}

const Sprite* ResourcesManager::GetActFieldImage1(int act)
{
    // The field pictures of all acts share one atlas, so here the act number chooses only the
    // sprite name.
    return GetSprite(kFields, ActSprite(act, "_Field_Img"));
}

const Sprite* ResourcesManager::GetActFieldImage2(int act)
{
    return GetSprite(kFields, ActSprite(act, "_Field"));
}

const Sprite* ResourcesManager::GetDungeonBackground()
{
    return GetSprite(kDungeon, "Dungeon");
}

const Sprite* ResourcesManager::GetDungeonBattleSprite()
{
    return GetSprite(kDungeon, "Dungeon_Battle");
}

const Sprite* ResourcesManager::GetChestSprite(Common::CHEST_GRADE grade)
{
    switch (grade) {
    case Common::CHEST_GRADE::iron: return GetSprite(kUIIcons, "icon_box_type02");
    case Common::CHEST_GRADE::silver: return GetSprite(kUIIcons, "icon_box_type03");
    // The gold and platinum chests use item pictures. These are the sprites GetEquipmentSprite
    // gives for 301010 and 301011, as both codes are of kind 3.
    case Common::CHEST_GRADE::gold: return GetSprite(kEquipIcons, "301010");
    case Common::CHEST_GRADE::platinum: return GetSprite(kEquipIcons, "301011");
    default: return GetSprite(kUIIcons, "icon_box_type01");
    }
}

const Sprite* ResourcesManager::GetChestSprite(Common::CHEST_CODE code)
{
    // The code goes straight to the equipment atlas without the kind test of GetEquipmentSprite; a
    // code with no picture there gives null.
    return GetSprite(kEquipIcons, std::to_string(static_cast<int>(code)));
}

// The frame is widened to 64 bits before negation because the lowest int has no positive
// counterpart in int.
const Sprite* ResourcesManager::GetLevelupSprite(int frame)
{
    // "00" pads the magnitude; a negative frame keeps its sign in front.
    std::string digits = std::to_string(frame < 0 ? -static_cast<int64_t>(frame) : frame);
    // Frame 7 becomes "lvup_07", 12 stays "lvup_12" and -3 becomes "lvup_-03". Padding the digits
    // before adding the sign keeps the zero behind the minus.
    if (digits.size() < 2)
        digits.insert(digits.begin(), '0');
    return GetSprite("Atlas/atlas_levelup", std::string("lvup_") + (frame < 0 ? "-" : "") + digits);
}

const Sprite* ResourcesManager::GetLoadingSprite(int frame)
{
    // The zero is part of the name and not padding: frame 3 gives "loading_03", frame 12
    // "loading_012". GetWalletSprite builds its names the same way.
    return GetSprite(kUI, "loading_0" + std::to_string(frame));
}

const Sprite* ResourcesManager::GetItemResultEffectBack(Common::ENCHANT_RESULT result)
{
    switch (result) {
    case Common::ENCHANT_RESULT::win: return GetSprite(kEffect, "fxbg_01");
    case Common::ENCHANT_RESULT::fail:
    case Common::ENCHANT_RESULT::bigFail: return GetSprite(kEffect, "fxbg_03");
    case Common::ENCHANT_RESULT::bigWin: return GetSprite(kEffect, "fxbg_02");
    // Null here means no background for this result, decided without loading the effect atlas.
    default: return nullptr;
    }
}

const Sprite* ResourcesManager::GetItemBuyResultEffectBack(Common::ITEM_GRADE grade)
{
    switch (grade) {
    case Common::ITEM_GRADE::magic:
    case Common::ITEM_GRADE::rare: return GetSprite(kEffect, "fxbg_01");
    case Common::ITEM_GRADE::epic: return GetSprite(kEffect, "fxbg_04");
    case Common::ITEM_GRADE::legendary: return GetSprite(kEffect, "fxbg_02");
    // Normal grade ends here too, so an ordinary purchase has no effect background.
    default: return nullptr;
    }
}

const Sprite* ResourcesManager::GetBattleEffectIcon(Common::BATTLE_EFFECT effect)
{
    // Stun relies on this default, so an effect added without a case would show the stun icon.
    std::string_view name = "icon_cc_stun";
    switch (effect) {
    case Common::BATTLE_EFFECT::poison: name = "icon_cc_poison"; break;
    case Common::BATTLE_EFFECT::confuse: name = "icon_cc_confusion"; break;
    case Common::BATTLE_EFFECT::silence: name = "icon_cc_silence"; break;
    case Common::BATTLE_EFFECT::taunt: name = "icon_cc_taunt"; break;
    case Common::BATTLE_EFFECT::buff: name = "icon_cc_buff"; break;
    case Common::BATTLE_EFFECT::debuff: name = "icon_cc_debuff"; break;
    default: break;
    }
    return GetSprite(kUIIcons, name);
}

const Sprite* ResourcesManager::GetWalletSprite(int index)
{
    return GetSprite(kUI, "login_wallet_0" + std::to_string(index));
}

std::shared_ptr<SkeletonData> ResourcesManager::GetHeroSkeletonData(Common::CLASS_CODE classCode)
{
    std::string_view line = HeroLine(classCode);
    // Without this test an unknown class would build "Animations///_SkeletonData" and leave a
    // useless miss in the cache.
    if (line.empty())
        return nullptr;
    std::string name(line);
    // Code 210 gives "mage" and so "Animations/mage/mage_SkeletonData". The classes of one line
    // receive the same cached object, so a change made through one pointer is seen by all of them.
    return LoadResourceAs<SkeletonData>("Animations/" + name + "/" + name + "_SkeletonData");
}

std::shared_ptr<Material> ResourcesManager::GetHeroMaterial(Common::CLASS_CODE classCode)
{
    std::string_view line = HeroLine(classCode);
    if (line.empty())
        return nullptr;
    std::string name(line);
    return LoadResourceAs<Material>("Animations/" + name + "/" + name + "_Material");
}

std::shared_ptr<SkeletonData> ResourcesManager::GetMonsterSkeletonData(std::string_view monsterCode)
{
    auto path = CodePath("GetMonsterSkeletonData", "Animations/monsters", monsterCode, "_SkeletonData");
    return path ? LoadResourceAs<SkeletonData>(*path) : nullptr;
}

std::shared_ptr<SkeletonData> ResourcesManager::GetMonsterSkeletonData(int monsterCode)
{
    // A negative number turns into text with a minus sign, which CodePath refuses with a warning,
    // so the result is null.
    return GetMonsterSkeletonData(std::to_string(monsterCode));
}

std::shared_ptr<Material> ResourcesManager::GetMonsterMaterialData(std::string_view monsterCode)
{
    auto path = CodePath("GetMonsterMaterialData", "Animations/monsters", monsterCode, "_Material");
    return path ? LoadResourceAs<Material>(*path) : nullptr;
}

std::shared_ptr<Material> ResourcesManager::GetMonsterMaterialData(int monsterCode)
{
    return GetMonsterMaterialData(std::to_string(monsterCode));
}

std::shared_ptr<SkeletonData> ResourcesManager::GetPetSkeletonData(int petCode)
{
    // The first argument only names the getter in the warning of CodePath; it has no part in the
    // path.
    auto path = CodePath("GetPetSkeletonData", "Animations/pets", std::to_string(petCode), "_SkeletonData");
    return path ? LoadResourceAs<SkeletonData>(*path) : nullptr;
}

std::shared_ptr<Material> ResourcesManager::GetPetMaterialData(int petCode)
{
    auto path = CodePath("GetPetMaterialData", "Animations/pets", std::to_string(petCode), "_Material");
    return path ? LoadResourceAs<Material>(*path) : nullptr;
}

std::shared_ptr<SkeletonData> ResourcesManager::GetSkillskeletonData(int skillCode)
{
    auto path = CodePath("GetSkillskeletonData", "Animations/skill", std::to_string(skillCode), "_SkeletonData");
    return path ? LoadResourceAs<SkeletonData>(*path) : nullptr;
}

} // namespace velmora
