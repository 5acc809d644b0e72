#pragma once

#include "foundation/Common.h"
#include "foundation/Singleton.h"
#include "platform/Json.h"

#include <string>
#include <string_view>

namespace velmora {

// The static design tables: fifteen JSON arrays of row objects shipped as the text assets
// "Data/<table>", all loaded when the manager is first created and read through typed
// getters. Rows are keyed by the text of a key column (a text as it is, a number as its
// shortest decimal text, so 301010 and "301010" are one key) or of two columns joined with
// "|" ("100|12"); the first row of a key wins.
//
// Created on first use (object "_ScriptManager"); a duplicate destroys itself at once.
class ScriptManager : public Singleton<ScriptManager> {
public:
    static constexpr std::string_view kClassName = "ScriptManager";

    // Table name -> (key text -> row). Every table is present after loading, possibly empty.
    platform::Json mData;

    // The equipment row of an item code; an empty handle when there is none.
    platform::Json GetEquipment(int code) const;
    // Experience to reach the next level (class 100's "xp"); 0 when the level has no row.
    int GetExpForLevel(int level) const;
    // The skill row of a code and level (level 0 reads level 1); empty when there is none.
    platform::Json GetSkillInfo(int skillCode, int skillLevel) const;
    // The chest row of a code; empty when there is none.
    platform::Json GetChestInfo(int chestCode) const;
    // Experience column "xp_<grade>" of the equipment level; 0 when there is no row.
    int GetItemLevelExp(int nLevel, Common::ITEM_GRADE itemGrade) const;
    // Experience column "xp_<grade>" of the pet level; 0 when there is no row.
    int GetPetLevelExp(int nLevel, Common::ITEM_GRADE itemGrade) const;
    // Stat multiplier of an enchant level; 1 when the level has no row or no "effect".
    float GetEnchantEffect(int enchant) const;
    // Multipliers for a number of parties; empty when there is none.
    platform::Json GetFieldOption_1(int nPartyCnt) const;
    // A new array of the level-gap rows in file order (first row of each key only).
    platform::Json GetFieldOption_2() const;
    // The class row of a class code and level; empty when there is none.
    platform::Json GetClass(Common::CLASS_CODE classCode, int level) const;
    // The legendary-option row of a code; empty when there is none.
    platform::Json GetLegendary(int nCode) const;
    // How strongly monsters aim at the class; 1 when the class has no row or no "value".
    float GetClassTargetRate(Common::CLASS_CODE classCode) const;
    // The field row of a code and difficulty; empty when there is none.
    platform::Json GetField(int fieldCode, int difficulty) const;
    // The promotion row of a class code text; empty when there is none.
    platform::Json GetPromote(std::string_view strClassCode) const;
    // The monster row of a code (the battle reads its integer "size"); empty when there is none.
    platform::Json GetMonsterData(int code) const;

    // Reads one table file into mData[name], keyed by one column or by two joined with "|".
    // A missing or malformed file, and a row without its key, are logged; the table is then
    // empty or lacks that row.
    void LoadTable(std::string_view name, std::string_view keyColumn, std::string_view secondKeyColumn = {});

protected:
    void SetUp() override;

private:
    platform::Json Row(std::string_view table, const std::string& key) const;
};

} // namespace velmora
