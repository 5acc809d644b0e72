/*
 * Turns the JSON array of each table in kTables into an object inside mData, so a row is found by
 * its key text instead of by a search. SetUp passes the entries one by one to LoadTable, and the
 * getters that look up by key rebuild the same key text from their arguments and read through Row.
 * The key columns and the getters' arguments must therefore change together. A table or row that
 * fails to load is logged and loading goes on.
 */
#include "foundation/ScriptManager.h"

#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/TextAsset.h"

namespace velmora {

using platform::Json;
using platform::Log;

namespace {

// The text of a key column: a text unchanged, a number as its shortest decimal text.
// Anything else (missing, null, boolean, object) cannot key a row.
std::optional<std::string> KeyText(const Json& value)
{
    if (value.IsString() || value.IsNumber())
        return value.AsString();
    return std::nullopt;
}

std::string Key(int first) { return std::to_string(first); }

// The separator keeps pairs apart: 1 and 12 give "1|12" while 11 and 2 give "11|2"; joined
// directly, both would be "112". LoadTable must join its two columns in the same way and order.
std::string Key(int first, int second) { return std::to_string(first) + "|" + std::to_string(second); }

// One table to load: its name and its key columns. An empty secondKey means that the first column
// alone is the key.
struct TableSpec {
    const char* name;
    const char* key;
    const char* secondKey;
};

// In loading order.
constexpr TableSpec kTables[] = {
    { "equipment", "code", "" },
    { "class", "class", "level" },
    { "class_ability", "class", "ability" },
    { "skill", "code", "skill_level" },
    { "chest", "code", "" },
    { "itemLevel", "level", "" },
    { "petLevel", "level", "" },
    { "enchant", "enchant", "" },
    { "f_option1", "party", "" },
    { "f_option2", "level_gap", "" },
    { "monster", "code", "" },
    { "legendary", "code", "" },
    { "class_target", "class", "" },
    { "field", "code", "difficulty" },
    { "promote", "code", "" },
};

} // namespace

void ScriptManager::SetUp()
{
    mData = Json::Object();
    for (const auto& table : kTables)
        LoadTable(table.name, table.key, table.secondKey);
}

void ScriptManager::LoadTable(std::string_view name, std::string_view keyColumn, std::string_view secondKeyColumn)
{
    // LoadTable is public and may run before SetUp has made the object.
    if (!mData.IsObject())
        mData = Json::Object();
    // Rows gather in a fresh object, so loading a table again does not mix in rows of the earlier
    // load.
    Json rows = Json::Object();
    const std::string tableName(name);
    const std::string path = "Data/" + tableName;

    const auto asset = platform::Resources::Load<platform::TextAsset>(path);
    if (!asset) {
        Log::Error("[ScriptManager] table \"" + tableName + "\" not found at \"" + path + "\"; it is empty");
    } else if (!asset->json.IsArray()) {
        Log::Error("[ScriptManager] table \"" + tableName + "\" is not a JSON array; it is empty");
    } else {
        size_t index = 0;
        for (const Json& row : asset->json.Items()) {
            std::optional<std::string> key = KeyText(row[keyColumn]);
            if (key && !secondKeyColumn.empty()) {
                const auto second = KeyText(row[secondKeyColumn]);
                // A row with only one of its two keys loses the whole key and is skipped below,
                // rather than stored under half a key that no two-part lookup would match.
                key = second ? std::optional(*key + "|" + *second) : std::nullopt;
            }
            if (!row.IsObject() || !key) {
                Log::Warning("[ScriptManager] row " + std::to_string(index) + " of table \"" + tableName
                    + "\" has no key; skipped");
            } else if (!rows.Has(*key)) {
                // The first row of a key wins; later ones are ignored.
                rows.Set(*key, row);
            }
            // Skipped and duplicate rows count too, so the number in a warning is the row's
            // zero-based position in the file.
            ++index;
        }
    }
    // Reached after a failed load as well, which is what leaves the table present but empty.
    mData.Set(tableName, rows);
}

Json ScriptManager::Row(std::string_view table, const std::string& key) const { return mData[table][key]; }

Json ScriptManager::GetEquipment(int code) const { return Row("equipment", Key(code)); }

int ScriptManager::GetExpForLevel(int level) const
{
    return Row("class", Key(static_cast<int>(Common::CLASS_CODE::fighter), level))["xp"].AsInt();
}

Json ScriptManager::GetSkillInfo(int skillCode, int skillLevel) const
{
    // Skill 5 at level 0 looks up "5|1"; other levels, negative ones included, are used unchanged.
    return Row("skill", Key(skillCode, skillLevel == 0 ? 1 : skillLevel));
}

Json ScriptManager::GetChestInfo(int chestCode) const { return Row("chest", Key(chestCode)); }

int ScriptManager::GetItemLevelExp(int nLevel, Common::ITEM_GRADE itemGrade) const
{
    // The grade's number picks the column: a grade of value 3 reads "xp_3".
    return Row("itemLevel", Key(nLevel))["xp_" + std::to_string(static_cast<int>(itemGrade))].AsInt();
}

int ScriptManager::GetPetLevelExp(int nLevel, Common::ITEM_GRADE itemGrade) const
{
    return Row("petLevel", Key(nLevel))["xp_" + std::to_string(static_cast<int>(itemGrade))].AsInt();
}

float ScriptManager::GetEnchantEffect(int enchant) const
{
    // A level without its multiplier must not zero the item's stats.
    const Json effect = Row("enchant", Key(enchant))["effect"];
    // A number written as text counts as present. Only an absent or otherwise typed value becomes
    // 1; a stored 0 stays 0.
    return effect.IsNumber() || effect.IsString() ? effect.AsFloat() : 1.0f;
}

Json ScriptManager::GetFieldOption_1(int nPartyCnt) const { return Row("f_option1", Key(nPartyCnt)); }

Json ScriptManager::GetFieldOption_2() const
{
    Json rows = Json::Array();
    // The keys can be dropped because each row still carries its own "level_gap" column.
    for (const auto& [key, row] : mData["f_option2"].Members())
        rows.Add(row);
    return rows;
}

Json ScriptManager::GetClass(Common::CLASS_CODE classCode, int level) const
{
    return Row("class", Key(static_cast<int>(classCode), level));
}

Json ScriptManager::GetLegendary(int nCode) const { return Row("legendary", Key(nCode)); }

float ScriptManager::GetClassTargetRate(Common::CLASS_CODE classCode) const
{
    // A class without a weight is aimed at like any other rather than never.
    const Json value = Row("class_target", Key(static_cast<int>(classCode)))["value"];
    return value.IsNumber() || value.IsString() ? value.AsFloat() : 1.0f;
}

Json ScriptManager::GetField(int fieldCode, int difficulty) const { return Row("field", Key(fieldCode, difficulty)); }

// The text is matched exactly as given: "0100" does not find a row whose code is the number 100.
Json ScriptManager::GetPromote(std::string_view strClassCode) const { return Row("promote", std::string(strClassCode)); }

Json ScriptManager::GetMonsterData(int code) const { return Row("monster", Key(code)); }

} // namespace velmora
