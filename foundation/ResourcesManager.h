#pragma once

#include "foundation/Common.h"
#include "platform/Asset.h"

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>

namespace velmora::platform {
struct Material;
struct SkeletonData;
struct Sprite;
} // namespace velmora::platform

namespace velmora {

// Turns the game's codes and enum values into assets of the resource folder: sprites by name
// out of the atlases under "Atlas/", skeleton data and materials under "Animations/".
//
// One path cache serves the whole process: a path is read from the resource folder on its
// first request only, and a path that names nothing is remembered as such. Sprite getters
// give null for a missing atlas or a name the atlas lacks; the callers then show nothing.
// Codes that reach a path (monster, pet and skill codes) must be plain decimal digits;
// anything else gives none with a log line, so no server answer can point outside the folder.
class ResourcesManager {
public:
    // The asset at path (any kind), from the cache or loaded once; null for none.
    static std::shared_ptr<platform::Asset> LoadResource(std::string_view path);
    // The asset at path as T (T::kAssetKind, T::FromAsset), built once and cached with it;
    // null when the path names nothing or an asset of another kind.
    template<class T>
    static std::shared_ptr<T> LoadResourceAs(std::string_view path)
    {
        return std::static_pointer_cast<T>(LoadTyped(path, T::kAssetKind, typeid(T),
            [](const platform::Asset& asset) -> std::shared_ptr<void> { return T::FromAsset(asset); }));
    }
    // Forgets every cached path (a new resource root, tests).
    static void ResetCache();

    // The sprite of that name in an atlas; null for a missing atlas or name.
    static const platform::Sprite* GetSprite(std::string_view atlasPath, std::string_view name);

    // ---- Sprites ("Atlas/atlas_ui" is "ui", "Atlas/atlas_uiicons" "uiicons") ----

    // ui: the name unchanged.
    static const platform::Sprite* GetUISprite(std::string_view name);
    // uiicons: the name unchanged.
    static const platform::Sprite* GetUIIconSprite(std::string_view name);
    // uiicons: "icon_job_" + fighter, berserker, mage, archmage, priest, rogue, ranger,
    // assassin for their codes; "icon_job_knights" for any other.
    static const platform::Sprite* GetClassSprite(int classCode);
    // "Atlas/atlas_heroSelect": "blur_mage" (200), "blur_rogue" (300), else "blur_knights".
    static const platform::Sprite* GetClassBlurSprite(Common::CLASS_CODE classCode);
    // "Atlas/atlas_heroSelect": "img_" + berserker, archmage, priest, ranger, assassin, else "img_knight".
    static const platform::Sprite* GetClassPromoteSprite(Common::CLASS_CODE classCode);
    // The code's decimal text from "Atlas/atlas_equipicons" (kind 3 or 5) or
    // "Atlas/atlas_peticons" (kind 6); null for any other kind without touching an atlas.
    static const platform::Sprite* GetEquipmentSprite(int itemCode);
    // ui: "item_frame_" + magic, rare, epic, legend; else "item_frame_normal".
    static const platform::Sprite* GetEquipmentFrameSprite(Common::ITEM_GRADE grade);
    // ui: "item_bg_" + magic, rare, epic, legend; else "item_bg_normal".
    static const platform::Sprite* GetEquipmentBGSprite(Common::ITEM_GRADE grade);
    // ui: "pm_def 04", "01", "03", "02" for grades 2 to 5; else "pm_def 05".
    static const platform::Sprite* GetItemInfoSprite(Common::ITEM_GRADE grade);
    // ui: "bg_grade_" + normal ... legend for grades 1 to 5; else "round box 07".
    static const platform::Sprite* GetItemOptionSprite(Common::ITEM_GRADE grade);
    // uiicons: "flag_normal" (2), "flag_hard" (3), else "flag_easy".
    static const platform::Sprite* GetDifficultyIcon(Common::DIFFICULTY difficulty);
    // uiicons: "icon_status_" + the stat; "icon_status_hp 02" for HP, "icon_status_patk" for any other.
    static const platform::Sprite* GetHeroStatSprite(Common::HERO_STAT_TYPE type);
    // uiicons: "icon140_" + the field object's picture; the attack shrine for any other.
    static const platform::Sprite* GetEventIconSprite(Common::FIELD_OBJECT_TYPE type);
    // ui: effect number + "_" + digit ("1_7" for a critical 7).
    static const platform::Sprite* GetNumberFont(Common::DAMAGE_EFFECT_NUM effect, int digit);
    // ui: "fitness gauge 03" (1), "fitness gauge 01" (2), else "fitness gauge 02".
    static const platform::Sprite* GetFitnessGaugeSprite(int code);
    // "Atlas/atlas_monstericons": the text as the sprite name.
    static const platform::Sprite* GetMonsterIconSprite(std::string_view monsterCode);
    // ui: "frame 03" (200, 210, 220), "frame 02" (300, 310, 320), else "frame 01".
    static const platform::Sprite* GetClassBackSprite(int classCode);
    // "Atlas/atlas_skillicons": the code's decimal text.
    static const platform::Sprite* GetSkillIconSprite(int skillCode);
    // ui: "frame_skill_a" (active), else "frame_skill_p".
    static const platform::Sprite* GetSkillBGSprite(Common::SKILL_TYPE type);
    // "Atlas/atlas_act_" + act: "Act0" + act + "_1".
    static const platform::Sprite* GetActBackground(int act);
    // "Atlas/atlas_act_" + act: "Act0" + act + "_2".
    static const platform::Sprite* GetActDistantView(int act);
    // "Atlas/atlas_act_" + act: "Act0" + act + "_Battle".
    static const platform::Sprite* GetActFieldSprite(int act);
    // "Atlas/atlas_fields": "Act0" + act + "_Field_Img".
    static const platform::Sprite* GetActFieldImage1(int act);
    // "Atlas/atlas_fields": "Act0" + act + "_Field".
    static const platform::Sprite* GetActFieldImage2(int act);
    // "Atlas/atlas_dungeon": "Dungeon".
    static const platform::Sprite* GetDungeonBackground();
    // "Atlas/atlas_dungeon": "Dungeon_Battle".
    static const platform::Sprite* GetDungeonBattleSprite();
    // uiicons "icon_box_type02"/"03" (iron, silver), equipicons "301010"/"301011" (gold,
    // platinum), else uiicons "icon_box_type01".
    static const platform::Sprite* GetChestSprite(Common::CHEST_GRADE grade);
    // equipicons: the code's decimal text.
    static const platform::Sprite* GetChestSprite(Common::CHEST_CODE code);
    // "Atlas/atlas_levelup": "lvup_" + the frame with at least two digits.
    static const platform::Sprite* GetLevelupSprite(int frame);
    // ui: "loading_0" + frame.
    static const platform::Sprite* GetLoadingSprite(int frame);
    // "Atlas/atlas_effect": "fxbg_01" (win), "fxbg_03" (fail, bigFail), "fxbg_02" (bigWin), else null.
    static const platform::Sprite* GetItemResultEffectBack(Common::ENCHANT_RESULT result);
    // "Atlas/atlas_effect": "fxbg_01" (magic, rare), "fxbg_04" (epic), "fxbg_02" (legendary), else null.
    static const platform::Sprite* GetItemBuyResultEffectBack(Common::ITEM_GRADE grade);
    // uiicons: "icon_cc_" + the effect; "icon_cc_stun" for stun and any other.
    static const platform::Sprite* GetBattleEffectIcon(Common::BATTLE_EFFECT effect);
    // ui: "login_wallet_0" + index.
    static const platform::Sprite* GetWalletSprite(int index);

    // ---- Skeletal-animation assets (null when the path names none or another kind) ----

    // Knights, mage or rogue data for the base class and first promotions; null for any
    // other code (second promotions included).
    static std::shared_ptr<platform::SkeletonData> GetHeroSkeletonData(Common::CLASS_CODE classCode);
    // The material of the same three groups; null for any other code.
    static std::shared_ptr<platform::Material> GetHeroMaterial(Common::CLASS_CODE classCode);
    // "Animations/monsters/<code>/<code>_SkeletonData"; the code in decimal digits only.
    static std::shared_ptr<platform::SkeletonData> GetMonsterSkeletonData(std::string_view monsterCode);
    static std::shared_ptr<platform::SkeletonData> GetMonsterSkeletonData(int monsterCode);
    // "Animations/monsters/<code>/<code>_Material".
    static std::shared_ptr<platform::Material> GetMonsterMaterialData(std::string_view monsterCode);
    static std::shared_ptr<platform::Material> GetMonsterMaterialData(int monsterCode);
    // "Animations/pets/<code>/<code>_SkeletonData".
    static std::shared_ptr<platform::SkeletonData> GetPetSkeletonData(int petCode);
    // "Animations/pets/<code>/<code>_Material".
    static std::shared_ptr<platform::Material> GetPetMaterialData(int petCode);
    // "Animations/skill/<code>/<code>_SkeletonData".
    static std::shared_ptr<platform::SkeletonData> GetSkillskeletonData(int skillCode);

private:
    using Builder = std::shared_ptr<void> (*)(const platform::Asset&);
    static std::shared_ptr<void> LoadTyped(std::string_view path, std::string_view kind,
        const std::type_info& type, Builder build);

    // One cached path: the asset (null for "none") and the typed view built from it.
    struct Entry {
        std::shared_ptr<platform::Asset> asset;
        std::shared_ptr<void> typed;
        const std::type_info* typedType = nullptr;
        bool typedFailed = false;
    };
    struct PathHash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view> {}(text); }
    };
    static Entry& Find(std::string_view path);

    static inline std::unordered_map<std::string, Entry, PathHash, std::equal_to<>> mResources;
};

} // namespace velmora
