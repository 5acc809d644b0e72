/*
 * Checks how ScriptManager turns JSON tables into keyed rows, and what its getters return for rows
 * that are present, incomplete or absent. Load writes the tables under a temporary folder, makes
 * that folder the resource root and then asks for the instance, so the files must exist before the
 * manager does. Tables a test does not mention are normally written as empty arrays. Tear-down
 * empties the resource cache and restores the earlier root. A last test without the fixture runs
 * over the sample tables on disk and is skipped when there are none.
 */
#include "foundation/ScriptManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/TempFolder.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

using namespace velmora;
using platform::Json;

namespace {

// The fifteen table names, in loading order.
const char* const kTableNames[] = { "equipment", "class", "class_ability", "skill", "chest", "itemLevel", "petLevel",
    "enchant", "f_option1", "f_option2", "monster", "legendary", "class_target", "field", "promote" };

// Puts back the root a test found, unless there was none or it has gone since.
void RestoreRoot(const std::filesystem::path& previous)
{
    // With an error_code, is_directory reports a failure as false instead of throwing, which
    // matters because this runs during clean-up.
    std::error_code ec;
    if (!previous.empty() && std::filesystem::is_directory(previous, ec))
        platform::Resources::SetRoot(previous);
}

// A resource folder of the test's own tables; tables not given are written as empty arrays.
class ScriptManagerTest : public velmora::testing::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // Noted before any Load changes the root, so TearDown knows what to go back to.
        mPrevious = platform::Resources::Root();
    }
    void TearDown() override
    {
        // The engine goes first, then the cached resources read from mFolder, and the old root
        // returns last, so nothing cached from this folder is left when the root changes back.
        EngineFixture::TearDown();
        platform::Resources::ClearCache();
        RestoreRoot(mPrevious);
    }

    // Returns the manager after preparing its files. Pass writeOthers as false to keep files that
    // the test wrote itself or to leave tables missing; otherwise they are overwritten with empty
    // arrays.
    ScriptManager* Load(const std::map<std::string, std::string>& tables, bool writeOthers = true)
    {
        // Walks the known names and not the map, so a misspelt key in the argument writes no file
        // and raises no error.
        for (const char* name : kTableNames) {
            auto found = tables.find(name);
            if (found != tables.end())
                mFolder.Write(std::string("Data/") + name + ".json", found->second);
            else if (writeOthers)
                mFolder.Write(std::string("Data/") + name + ".json", "[]");
        }
        // The root must be in place before Instance runs. When a manager already exists, Instance
        // returns it with its old rows, so a second Load in one test needs an Engine::Reset first.
        EXPECT_TRUE(platform::Resources::SetRoot(mFolder.Path()));
        return ScriptManager::Instance();
    }

    velmora::tests::TempFolder mFolder;
    std::filesystem::path mPrevious;
};

TEST_F(ScriptManagerTest, FirstRowOfAKeyWins)
{
    // The number 500001, the text "500001" and 500001.0 all give the same key, so four rows
    // collapse into one and the first, with group 111, stays.
    auto* tables = Load({ { "equipment", R"([
        {"code": 500001, "group": 111, "asset": 1},
        {"code": 500001, "group": 999, "asset": 2},
        {"code": "500001", "group": 888},
        {"code": 500001.0, "group": 777}
    ])" } });
    EXPECT_EQ(tables->GetEquipment(500001)["group"].AsInt(), 111);
    EXPECT_EQ(tables->mData["equipment"].Size(), 1u);
}

TEST_F(ScriptManagerTest, NumberAndTextKeysAreOneKey)
{
    struct Case {
        const char* rows;
        int code;
        int expectedSize; // -1: no row
    };
    // Whole numbers and their plain text meet in one key whichever comes first, and 5.0 counts as
    // 5. Text is kept as written, so "0005" is not found as 5, and 7.5 is not cut down to 7.
    const Case cases[] = {
        { R"([{"code": 301010, "size": 1}, {"code": "301010", "size": 2}])", 301010, 1 },
        { R"([{"code": "301010", "size": 2}, {"code": 301010, "size": 1}])", 301010, 2 },
        { R"([{"code": 5.0, "size": 3}])", 5, 3 },
        { R"([{"code": "0005", "size": 4}])", 5, -1 },
        { R"([{"code": 7.5, "size": 4}])", 7, -1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        // Drops the manager of the previous case; without it Instance would return that one and
        // its rows.
        platform::Engine::Reset();
        auto* tables = Load({ { "monster", c.rows } });
        const Json row = tables->GetMonsterData(c.code);
        // A missing row is turned into -1, which no row in the cases uses as its size.
        EXPECT_EQ(row.IsValid() ? row["size"].AsInt() : -1, c.expectedSize);
    }
}

TEST_F(ScriptManagerTest, TwoColumnKeysJoinWithABar)
{
    // The key columns may mix numbers and text here too: class "100" with level "13" is stored as
    // "100|13". The field rows are listed with difficulty 2 first, so a getter that ignored the
    // difficulty would return level 30 for both.
    auto* tables = Load({
        { "class", R"([{"class": 100, "level": 12, "xp": 1200, "hp": 5}, {"class": "100", "level": "13", "xp": 1300}])" },
        { "skill", R"([{"code": 1001, "skill_level": 1, "prob": 10}, {"code": 1001, "skill_level": 2, "prob": 20}])" },
        { "field", R"([{"code": 3, "difficulty": 2, "level": 30}, {"code": 3, "difficulty": 1, "level": 10}])" },
    });
    EXPECT_TRUE(tables->mData["class"].Has("100|12"));
    EXPECT_EQ(tables->GetClass(Common::CLASS_CODE::fighter, 12)["hp"].AsInt(), 5);
    // The caller passes a level alone, and the answer is the "xp" column of the class table.
    EXPECT_EQ(tables->GetExpForLevel(13), 1300);
    EXPECT_EQ(tables->GetSkillInfo(1001, 2)["prob"].AsInt(), 20);
    EXPECT_EQ(tables->GetSkillInfo(1001, 0)["prob"].AsInt(), 10) << "level 0 reads level 1";
    EXPECT_EQ(tables->GetField(3, 1)["level"].AsInt(), 10);
    EXPECT_EQ(tables->GetField(3, 2)["level"].AsInt(), 30);
    EXPECT_FALSE(tables->GetField(1, 32).IsValid()) << "1|32 is not 13|2";
}

TEST_F(ScriptManagerTest, MissingRowsGiveTheGettersDefaults)
{
    // Every table exists but is empty, so these results come from missing rows and not from
    // missing files.
    auto* tables = Load({});
    EXPECT_FALSE(tables->GetEquipment(1).IsValid());
    EXPECT_FALSE(tables->GetSkillInfo(1, 1).IsValid());
    EXPECT_FALSE(tables->GetChestInfo(1).IsValid());
    EXPECT_FALSE(tables->GetFieldOption_1(1).IsValid());
    EXPECT_FALSE(tables->GetClass(Common::CLASS_CODE::mage, 1).IsValid());
    EXPECT_FALSE(tables->GetLegendary(1).IsValid());
    EXPECT_FALSE(tables->GetField(1, 1).IsValid());
    EXPECT_FALSE(tables->GetPromote("110").IsValid());
    EXPECT_FALSE(tables->GetMonsterData(1).IsValid());
    // Amounts default to 0, while the effect and the target rate default to 1.0, which leaves a
    // product unchanged.
    EXPECT_EQ(tables->GetItemLevelExp(1, Common::ITEM_GRADE::rare), 0);
    EXPECT_EQ(tables->GetPetLevelExp(1, Common::ITEM_GRADE::rare), 0);
    EXPECT_EQ(tables->GetEnchantEffect(3), 1.0f);
    EXPECT_EQ(tables->GetExpForLevel(1), 0);
    EXPECT_EQ(tables->GetClassTargetRate(Common::CLASS_CODE::rogue), 1.0f);
    EXPECT_EQ(tables->GetFieldOption_2().Size(), 0u);
}

TEST_F(ScriptManagerTest, ColumnsAreReadLeniently)
{
    // The number in an "xp_" column stands for the item grade: normal reads xp_1, rare xp_3 and
    // legendary xp_5. Numbers in text are accepted, so "30" gives 30, and 50.9 is cut to 50 and
    // not rounded up.
    auto* tables = Load({
        { "itemLevel", R"([{"level": 2, "xp_1": 10, "xp_3": "30", "xp_5": 50.9}])" },
        { "enchant", R"([{"enchant": 1, "effect": "1.25"}, {"enchant": 2}])" },
        { "class_target", R"([{"class": 300, "value": 0.5}, {"class": 100}])" },
        { "legendary", R"([{"code": 4, "legendary": 9}])" },
        { "promote", R"([{"code": "110", "Hit Point": 10, "Luck": 1}])" },
    });
    EXPECT_EQ(tables->GetItemLevelExp(2, Common::ITEM_GRADE::normal), 10);
    EXPECT_EQ(tables->GetItemLevelExp(2, Common::ITEM_GRADE::rare), 30);
    EXPECT_EQ(tables->GetItemLevelExp(2, Common::ITEM_GRADE::legendary), 50);
    EXPECT_EQ(tables->GetItemLevelExp(2, Common::ITEM_GRADE::magic), 0) << "a row without the column";
    // Comparing floats exactly works here because 1.25, 0.5 and 1.0 have exact binary forms.
    EXPECT_EQ(tables->GetEnchantEffect(1), 1.25f);
    EXPECT_EQ(tables->GetEnchantEffect(2), 1.0f) << "a row without its effect multiplies by nothing";
    EXPECT_EQ(tables->GetClassTargetRate(Common::CLASS_CODE::rogue), 0.5f);
    EXPECT_EQ(tables->GetClassTargetRate(Common::CLASS_CODE::fighter), 1.0f);
    EXPECT_EQ(tables->GetLegendary(4)["legendary"].AsInt(), 9);
    EXPECT_EQ(tables->GetPromote("110")["Hit Point"].AsInt(), 10);
}

TEST_F(ScriptManagerTest, FieldOption2KeepsFileOrderOfFirstOccurrences)
{
    // The gap -5 occurs twice. Its second row, with xp 9, is dropped without moving the first, so
    // the xp values come out as 1, 2, 3.
    auto* tables = Load({ { "f_option2", R"([
        {"level_gap": -5, "xp": 1}, {"level_gap": 0, "xp": 2}, {"level_gap": -5, "xp": 9}, {"level_gap": 5, "xp": 3}
    ])" } });
    Json rows = tables->GetFieldOption_2();
    ASSERT_EQ(rows.Size(), 3u);
    EXPECT_EQ(rows[0]["xp"].AsInt(), 1);
    EXPECT_EQ(rows[1]["xp"].AsInt(), 2);
    EXPECT_EQ(rows[2]["xp"].AsInt(), 3);
    // Empties the caller's array to show that the manager's own rows are not touched through it.
    rows.Clear();
    EXPECT_EQ(tables->GetFieldOption_2().Size(), 3u) << "a new array each time";
}

TEST_F(ScriptManagerTest, RowsWithoutTheirKeyAreSkippedAndReported)
{
    // Has to exist before Load, because skipped rows are reported while the tables are read.
    platform::LogCapture log;
    // Five entries are refused: one lacks the difficulty, one lacks the code, one has true as its
    // code, one is the bare number 7 and one has a null difficulty. Only code 2 with difficulty 1
    // is left.
    auto* tables = Load({ { "field", R"([
        {"code": 1, "level": 1}, {"difficulty": 1, "level": 2}, {"code": true, "difficulty": 1}, 7,
        {"code": 1, "difficulty": null}, {"code": 2, "difficulty": 1, "level": 3}
    ])" } });
    EXPECT_EQ(tables->mData["field"].Size(), 1u);
    EXPECT_EQ(tables->GetField(2, 1)["level"].AsInt(), 3);
    EXPECT_EQ(log.Count("of table \"field\" has no key"), 5);
}

TEST_F(ScriptManagerTest, MissingOrMalformedTablesAreEmptyAndTheOthersStillLoad)
{
    platform::LogCapture log;
    // Two different kinds of bad content: the first is cut off and does not parse, the second
    // parses but is an object where an array is expected. Both survive Load because it is called
    // with writeOthers false.
    mFolder.Write("Data/monster.json", "[{\"code\": 1,");
    mFolder.Write("Data/legendary.json", R"({"code": 1, "legendary": 2})");
    auto* tables = Load({ { "chest", R"([{"code": 301001}])" } }, false);
    // A table that failed is still an empty object, so a getter finds no row in it instead of no
    // table.
    for (const char* name : kTableNames)
        EXPECT_TRUE(tables->mData[name].IsObject()) << name;
    EXPECT_TRUE(tables->GetChestInfo(301001).IsValid());
    EXPECT_FALSE(tables->GetMonsterData(1).IsValid());
    EXPECT_FALSE(tables->GetLegendary(1).IsValid());
    EXPECT_TRUE(log.Contains("table \"equipment\" not found"));
    EXPECT_TRUE(log.Contains("table \"monster\" is not a JSON array"));
    EXPECT_TRUE(log.Contains("table \"legendary\" is not a JSON array"));
}

TEST_F(ScriptManagerTest, DuplicateDestroysItselfAndLoadsNothing)
{
    auto* tables = Load({ { "chest", R"([{"code": 301001}])" } });
    // Changes the file and clears the cache, so a duplicate that did load would have fresh data to
    // read and could not go unnoticed.
    mFolder.Write("Data/chest.json", R"([{"code": 301002}])");
    platform::Resources::ClearCache();
    auto* other = platform::GameObject::Create("Elsewhere");
    auto* duplicate = other->AddComponent<ScriptManager>();
    EXPECT_TRUE(other->IsMarkedDestroyed());
    // No frame has run since the component was added, so the duplicate is marked but not yet freed
    // and can still be read.
    EXPECT_FALSE(duplicate->mData.IsValid());
    EXPECT_EQ(ScriptManager::Instance(), tables);
    EXPECT_TRUE(tables->GetChestInfo(301001).IsValid());
}

// The sample tables shipped under resources/Data load cleanly and carry the columns read.
TEST(ScriptManagerSamples, EveryShippedTableLoadsWithTheColumnsTheGameReads)
{
    const char* env = std::getenv("VELMORA_RESOURCES");
    // An unset or empty variable falls back to the "resources" folder under the working directory.
    const std::filesystem::path root = env && *env ? std::filesystem::path(env) : std::filesystem::current_path() / "resources";
    std::error_code ec;
    if (!std::filesystem::is_directory(root / "Data", ec))
        GTEST_SKIP() << "no Data folder under the resources";
    // There is no fixture here, so the test resets the engine, saves the root and cleans up at the
    // end by itself.
    platform::Engine::Reset();
    const auto previous = platform::Resources::Root();
    ASSERT_TRUE(platform::Resources::SetRoot(root));
    {
        platform::LogCapture log;
        auto* tables = ScriptManager::Instance();
        // The message part is evaluated only when the check fails, and then there is at least one
        // line, so front() is never called on an empty list.
        EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
        for (const char* name : kTableNames)
            EXPECT_GT(tables->mData[name].Size(), 0u) << name;

        EXPECT_TRUE(tables->GetEquipment(500001).Has("group"));
        EXPECT_TRUE(tables->GetEquipment(500001).Has("asset"));
        EXPECT_GT(tables->GetExpForLevel(1), 0);
        const Json skill = tables->GetSkillInfo(1001, 0);
        for (const char* column : { "class", "skill_type", "target", "prob", "cooltime", "require_level", "require_time",
                 "ability_1", "type_1", "value_1", "duration_1" })
            EXPECT_TRUE(skill.Has(column)) << column;
        EXPECT_TRUE(tables->GetChestInfo(301010).IsValid());
        EXPECT_GE(tables->GetItemLevelExp(2, Common::ITEM_GRADE::legendary), 0);
        // Reads the stored row directly, because the getter returns 0 for a missing column and
        // would hide the gap. The same goes for the enchant and class_target checks, whose getters
        // default to 1.0.
        EXPECT_TRUE(tables->mData["petLevel"]["2"].Has("xp_5"));
        EXPECT_TRUE(tables->mData["enchant"]["1"].Has("effect"));
        EXPECT_TRUE(tables->GetFieldOption_1(4).Has("drop"));
        const Json gaps = tables->GetFieldOption_2();
        // Starts at 1 so that i - 1 stays in range. The strict comparison also rules out equal
        // neighbours.
        for (size_t i = 1; i < gaps.Size(); ++i)
            EXPECT_LT(gaps[i - 1]["level_gap"].AsInt(), gaps[i]["level_gap"].AsInt()) << "ascending level_gap";
        EXPECT_TRUE(tables->GetMonsterData(700001).Has("size"));
        EXPECT_TRUE(tables->GetLegendary(1).Has("legendary"));
        EXPECT_TRUE(tables->mData["class_target"]["200"].Has("value"));
        EXPECT_TRUE(tables->GetField(1, 3).Has("level"));
        for (const char* column : { "Hit Point", "Strength", "Intellect", "Dexterity", "Luck" })
            EXPECT_TRUE(tables->GetPromote("110").Has(column)) << column;
    }
    // The manager goes before the cache and the cache before the root, so nothing from the sample
    // tables carries over into later tests.
    platform::Engine::Reset();
    platform::Resources::ClearCache();
    RestoreRoot(previous);
}

} // namespace
