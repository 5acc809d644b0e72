#pragma once

#include "foundation/Singleton.h"
#include "platform/Math.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace velmora::platform {
class Transform;
}

namespace velmora {

// The game's shared vocabulary and small helpers. The enumerations' values are fixed: they
// travel as numbers in the server's JSON, key JSON objects and are part of asset names and
// localisation terms. Member names keep the game's own spelling (`comlete`, `rouge_bow`,
// `fighter_sheild`, `biding`).
//
// Every operation is static; the "_Common" component exists only because the game finds or
// makes one like its other managers. Inside this class `Log` is the empty hook below, so the
// engine log is spelled platform::Log here.
class Common : public FindOrCreateSingleton<Common> {
public:
    static constexpr std::string_view kClassName = "Common";

    // ---- Static settings ----

    // UI scale of the current screen against 1080 x 1920 (InitScreenRatio).
    static inline float mScreenRatio = 1.0f;
    // Client version, shown as V 1.1 and sent with "/checkUpdate".
    static inline int mVersion = 11;
    // World-map acts numbered below this are open.
    static inline int mOpenAct = 5;
    // The hero's highest level.
    static inline int mHeroMaxLv = 65;
    // Highest enchant level: an item at it or above cannot be an enchant target.
    static constexpr int EnchantMaxLv = 20;
    // Equipment above magic grade with an "id" up to this is drawn shining.
    static constexpr int ShiningId = 1857;

    // ---- Enumerations ----

    enum class LANGUAGE : int32_t { eng = 0, chn = 1, kor = 2 };
    enum class AUTH_TYPE : int32_t { DEVICE = 0, FACEBOOK = 1, GOOGLE = 2, GAMECENTER = 3, MAX = 4 };
    enum class TASK_STATE : int32_t { run = 1, comlete = 2, claim = 3, cancel = 99 };
    enum class ENCHANT_TYPE : int32_t { normal = 1, premium = 2 };
    enum class ENCHANT_RESULT : int32_t { none = 0, win = 1, fail = 2, bigWin = 3, bigFail = 4 };
    enum class TRAIN_TYPE : int32_t { normal = 1, premium = 2 };
    enum class STAKE_STATE : int32_t { stake = 0, unstake = 1 };
    enum class ITEM_GRADE : int32_t { normal = 1, magic = 2, rare = 3, epic = 4, legendary = 5 };
    enum class ITEM_SORTING : int32_t { grade = 0, parts = 1, enchant = 2, level = 3 };
    enum class CHEST_GRADE : int32_t { wood = 1, iron = 2, silver = 3, gold = 4, platinum = 5 };
    enum class GEAR_SLOT : int32_t {
        GEAR_PART_WEAPON_1 = 0,
        GEAR_PART_WEAPON_2 = 1,
        GEAR_PART_HELM = 2,
        GEAR_PART_ARMOR = 3,
        GEAR_PART_PANTS = 4,
        GEAR_PART_BOOTS = 5,
        GEAR_PART_EARRING = 6,
        GEAR_PART_NECKLACE = 7,
        GEAR_PART_RING_1 = 8,
        GEAR_PART_RING_2 = 9,
        GEAR_PART_PET = 10,
        GEAR_PART_END = 11,
    };
    enum class HERO_ANIMATION : int32_t {
        HERO_ANIMATION_IDLE = 0,
        HERO_ANIMATION_WALK = 1,
        HERO_ANIMATION_ATTACK = 2,
        HERO_ANIMATION_DAMAGED = 3,
        NUM_HERO_ANIMATION = 4,
    };
    enum class FIELD_OBJECT_TYPE : int32_t {
        none = 0,
        start = 1,
        shrine_attack = 2,
        shrine_defence = 3,
        shrine_healing = 4,
        monster_normal = 5,
        monster_rare = 6,
        monster_boss = 7,
        barrel = 8,
    };
    enum class FIELD_DIRECTION : int32_t { up = 0, down = 1, left = 2, right = 3 };
    enum class ATTACK_TYPE : int32_t { normal = 1, skill = 2 };
    enum class HERO_STAT_TYPE : int32_t {
        PATK = 0,
        MATK = 1,
        PDEF = 2,
        MDEF = 3,
        STR = 4,
        INT = 5,
        DEX = 6,
        LUK = 7,
        HIT = 8,
        AVD = 9,
        CRI = 10,
        BLK = 11,
        HP = 12,
    };
    enum class EQUIP_STATE : int32_t { unequipped = 0, equipped = 1 };
    enum class SKILL_STATUS : int32_t { locked = 0, equipped = 1, unequipped = 2, untrained = 3 };
    enum class ABILITY_TYPE : int32_t { plus = 1, multi = 2 };
    enum class SKILL_TYPE : int32_t { active = 1, passive = 2 };
    enum class SKILL_TARGET : int32_t { self = 0, myteam_one = 1, myteam_all = 2, otherteam_one = 3, otherteam_all = 4 };
    enum class FX_CODE : int32_t { hit = 1, critical = 2, block = 3 };
    enum class DAMAGE_EFFECT_NUM : int32_t { hit = 0, critical = 1, heal = 2, poison = 3, block = 4 };
    enum class DAMAGE_STATE : int32_t { block = 0, miss = 1, critical = 2, counterAttack = 3, doubleAttack = 4 };
    enum class DAMAGE_TYPE : int32_t { physical = 1, magical = 2, heal = 3 };
    enum class ELEMENTAL_TYPE : int32_t { none = 0, fire = 1, water = 2, air = 3, earth = 4 };
    // `register` is a reserved word of the language, so that one member carries a trailing "_".
    enum class AUCTION_STATUS : int32_t { register_ = 1, fail = 2, complete = 3, claimed = 99, cancel = -1 };
    enum class DIFFICULTY : int32_t { none = 0, easy = 1, normal = 2, hard = 3, max = 4 };
    enum class BID_STATUS : int32_t { reserve = 0, biding = 1, fail = 2, win = 3, claimed = 99, cancel = -1 };
    enum class HERO_STATUS : int32_t { live = 1, dead = 99 };
    enum class BATTLE_EFFECT : int32_t { stun = 1, poison = 2, confuse = 3, silence = 4, taunt = 5, buff = 6, debuff = 7 };
    enum class eTeamType : int32_t { TT_HERO = 0, TT_MONSTER = 1, TT_Max = 2 };
    // The most turns the status effect of the same name lasts.
    enum class Const : int32_t {
        MAX_TURN_STUN = 2,
        MAX_TURN_CONFUSE = 2,
        MAX_TURN_SILENCE = 2,
        MAX_TURN_TAUNT = 2,
        MAX_TURN_POISON = 3,
    };
    enum class TIME_ITEM_CODE : int32_t { x2_speed = 1 };
    enum class BATTLE_RANK : int32_t { RANK_S = 1, RANK_A = 2, RANK_B = 3, RANK_C = 4, RANK_D = 5 };

    // Hundreds digit: class line; tens: first promotion; units: second promotion.
    enum class CLASS_CODE : int32_t {
        fighter = 100,
        knight = 110,
        crusader = 111,
        paladin = 112,
        berserker = 120,
        weapon_master = 121,
        asura = 122,
        mage = 200,
        archmage = 210,
        wizard = 211,
        necromancer = 212,
        priest = 220,
        highPriest = 221,
        bishop = 222,
        rogue = 300,
        ranger = 310,
        sniper = 311,
        beast_master = 312,
        assassin = 320,
        stalker = 321,
        ninja = 322,
    };

    // The "group" of an equipment row; for gear the last digit is the class line
    // (1 fighter, 2 mage, 3 rogue, 0 any class).
    enum class ITEM_GROUP : int32_t {
        fighter_one_hand = 111,
        mage_one_hand = 112,
        rouge_bow = 113,
        fighter_two_hand = 121,
        mage_two_hand = 122,
        rouge_claw = 123,
        fighter_sheild = 131,
        mage_artifact = 132,
        fighter_helm = 211,
        mage_helm = 212,
        rouge_helm = 213,
        fighter_armor = 221,
        mage_armor = 222,
        rouge_armor = 223,
        fighter_pants = 231,
        mage_pants = 232,
        rouge_pants = 233,
        fighter_boots = 241,
        mage_boots = 242,
        rouge_boots = 243,
        earring = 310,
        necklace = 320,
        ring = 330,
        pet = 410,
        stone = 501,
    };

    // Stackable item codes (kind 3), plus two counts that share the type.
    enum class CHEST_CODE : int32_t {
        chest_wood_1 = 301001,
        chest_iron_1 = 301002,
        chest_silver_1 = 301003,
        chest_wood_2 = 301004,
        chest_iron_2 = 301005,
        chest_silver_2 = 301006,
        chest_wood_3 = 301007,
        chest_iron_3 = 301008,
        chest_silver_3 = 301009,
        chest_gold = 301010,
        chest_platinum = 301011,
        chest_diamond = 301012,
        egg_normal = 302001,
        egg_rare = 302002,
        cracked_stone = 303001,
        normal_stone = 303002,
        magic_stone = 303003,
        rare_stone = 303004,
        epic_stone = 303005,
        legendary_stone = 303006,
        crystal = 309001,
        chest_cnt = 11, // a count, not an item
        egg_cnt = 2,    // a count, not an item
    };

    // What a crystal price pays for (product codes of "/getProducts").
    enum class CRYSTAL_CODE : int32_t {
        inventory_expand = 1,
        pet_expand = 2,
        training_speed = 3,
        repair_speed = 4,
        enchant_speed = 5,
        premium_enchant = 6,
        gold_chest = 7,
        gold_chest_10 = 8,
        platinum_chest = 9,
        platinum_chest_10 = 10,
        rare_egg = 11,
        rare_egg_10 = 12,
        epic_egg = 13,
        epic_egg_10 = 14,
        auction_fee_8 = 15,
        auction_fee_24 = 16,
        auction_fee_72 = 17,
        resurrection_1 = 18,
        resurrection_2 = 19,
        skill_slot4 = 20,
        skill_slot5 = 21,
        skill_slot6 = 22,
        x2_speed = 23,
        resurrection_dungeon = 24,
        dungeon_retry = 25,
        silver_chest = 26,
        silver_chest_11 = 27,
    };

    // Hero, item and skill abilities; "abilities" objects are keyed by the decimal value.
    enum class ABILITY_CODE : int32_t {
        HP = 1,
        STR = 2,
        INT = 3,
        DEX = 4,
        LUK = 5,
        MaxPATK = 6,
        MinPATK = 7,
        PATK = 8,
        PDEF = 9,
        MaxMATK = 10,
        MinMATK = 11,
        MATK = 12,
        MDEF = 13,
        CRI = 14,
        AVD = 15,
        HIT = 16,
        BLK = 17,
        CRI_DMG = 18,
        FIRE_RES = 19,
        WATER_RES = 20,
        AIR_RES = 21,
        EARTH_RES = 22,
        ALL_RES = 23,
        FIRE_ATK = 24,
        WATER_ATK = 25,
        AIR_ATK = 26,
        EARTH_ATK = 27,
        HIT_POISON = 28,
        HIT_CONFUSE = 29,
        HIT_STUN = 30,
        HIT_SILENCE = 31,
        HIT_TAUNT = 32,
        POISON_RES = 33,
        CONFUSE_RES = 34,
        STUN_RES = 35,
        SILENCE_RES = 36,
        TAUNT_RES = 37,
        ALL_SKILL_UP = 38,
        MASTERY_ONEHAND_FIGHTER = 39,
        MASTERY_TWOHAND_FIGHTER = 40,
        MASTERY_ONEHAND_MAGE = 41,
        MASTERY_TWOHAND_MAGE = 42,
        MASTERY_SHIELD = 43,
        MASTERY_ARTIFACT = 44,
        MASTERY_BOW = 45,
        MASTERY_CLAW = 46,
        SKILL_PDMG = 47,
        SKILL_FIRE_PDMG = 48,
        SKILL_WATER_PDMG = 49,
        SKILL_AIR_PDMG = 50,
        SKILL_EARTH_PDMG = 51,
        SKILL_MDMG = 52,
        SKILL_FIRE_MDMG = 53,
        SKILL_WATER_MDMG = 54,
        SKILL_AIR_MDMG = 55,
        SKILL_EARTH_MDMG = 56,
        HEAL = 57,
        HIT_HP_STOLEN = 58,
        DMG_REFLECT = 59,
        DMG_REDUCE = 60,
        PDMG_PENETRATION = 61,
        MDMG_PENETRATION = 62,
        PDMG_RES = 63,
        MDMG_RES = 64,
        COUNTER_ATTACK = 65,
        DOUBLE_ATTACK = 66,
        REVIVE = 67,
        ATTACK_GROWTH = 68,
        DEFENCE_GROWTH = 69,
        HIT_DEATH = 70,
        MAX = 70, // second name of the last code
    };

    // ---- Start-up preferences and screen ----

    // Reads "vlm_lang" (default from the system language), sets the localisation language,
    // reads "vlm_option_0" / "vlm_option_1" (default 1) and switches music and effects
    // through the sound switches; writes the three values back as read.
    static void Init();
    // mScreenRatio = width / 1080 when height / width > 1.7777778, else height / 1920.
    static void InitScreenRatio();

    // The sound manager's SetBGM and SetSE, as Init reaches them. The sound manager installs
    // them (a static initialiser of its own source) so that this header needs none of it;
    // until then Init only stores the preferences.
    using SoundSwitch = std::function<void(bool on)>;
    static void SetSoundSwitches(SoundSwitch setBGM, SoundSwitch setSE);

    // ---- Texts ----

    // "#,#": digits grouped by three with ","; "0" for 0; "-" before negatives.
    static std::string ConvertCommaNumber(int64_t value);
    // Parses a decimal integer text, then as above. A text that is no 64-bit decimal
    // integer is logged and formats as "0".
    static std::string ConvertCommaNumber(std::string_view text);
    // "#,0.#": grouped by three, at most one decimal, rounded half away from zero, no ".0".
    static std::string ConvertCommaNumber(double value);
    // "N days ago", "N hours ago", "N minutes ago" or "N seconds ago"; negative counts as 0.
    static std::string ConvertSecToAgoString(int64_t seconds);
    // "hh:mm:ss", or "dd" + "d " + "hh:mm:ss" with at least one whole day; negative counts as 0.
    static std::string ConvertSecToTimeString(int64_t seconds);
    // A count of microseconds as "#.00 hour|min|s|ms", or "N us" below 1000.
    static std::string ConvertMilisecondsToString(int64_t microseconds);
    // A byte count as "#.00 GB|MB|KB", or "N Bytes" below 1024.
    static std::string ConvertBytesToString(int64_t bytes);
    // The localised "job_" + the class's term name; "job_" alone for any other code.
    static std::string GetClassString(int classCode);
    // multi: value + "%"; plus: "+" before a positive value; else "". A duration other than
    // 0 appends " / " + duration + " Turn". The value in general form, up to 15 significant digits.
    static std::string GetAbilityValue(ABILITY_TYPE type, double value, int duration);
    // magical for the mage line's codes (200, 210, 211, 212, 220, 221, 222), else physical.
    static DAMAGE_TYPE GetDamageType(int classCode);

    // ---- Colours (opaque) ----

    static platform::Color GetGradeColor(ITEM_GRADE grade);
    static platform::Color GetBattleResultColor(BATTLE_RANK rank);
    static platform::Color GetItemResultColor(ENCHANT_RESULT result);
    static platform::Color GetItemBuyResultColor(ITEM_GRADE grade);

    // ---- Small utilities ----

    // Crystals to finish a timer now: ceil(seconds / 1800) in single precision.
    static int GetCrystalCostByTime(int seconds);
    // "GUEST_" + six digits, each uniform in 0..8, from the system's secure random source.
    static std::string GetGuestID();
    // A new random 128-bit id: 32 lower-case hex digits grouped 8-4-4-4-12 with "-".
    static std::string GetUUID();
    // Number of decimal digits: 1 for anything below 10 (0 and negatives included).
    static int NumberChipher(int value);
    // Exchanges the local positions of two transforms.
    static void SwapPosition(platform::Transform& a, platform::Transform& b);
    // Empty hook kept for callers that log through Common: writes nothing.
    static void Log(std::string_view text);
};

} // namespace velmora
