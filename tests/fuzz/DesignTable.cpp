// A design table as the resource folder may hold it: the first byte picks which of the game's
// tables it replaces, the store of tables loads them all, and every getter is asked for each
// key the fuzzed table holds.
#include "FuzzSupport.h"

#include "foundation/ScriptManager.h"
#include "platform/Json.h"

#include <algorithm>
#include <charconv>
#include <vector>

using velmora::ScriptManager;
using velmora::platform::Json;

namespace {

// Holds one link per design table, made at set-up; each input swaps a single link for a real file
// and puts it back.
std::filesystem::path gData;
// Must not be empty after set-up, because the first input byte is taken modulo its size.
std::vector<std::string> gTables; // the game's table names, without ".json"

// Reads the leading digits only: "12ab" gives 12, while text that starts with no number, or one
// too big for an int, leaves 0.
int Number(std::string_view text)
{
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// Every getter with the numbers of one key ("301010", or "100|12" for a two-column key).
void AskEveryGetter(const ScriptManager& tables, const std::string& key)
{
    // "100|12" gives 100 and 12. Without a bar, npos makes substr take the whole key, and the
    // second number is 1.
    const size_t bar = key.find('|');
    const int first = Number(std::string_view(key).substr(0, bar));
    const int second = bar == std::string::npos ? 1 : Number(std::string_view(key).substr(bar + 1));
    const auto grade = static_cast<velmora::Common::ITEM_GRADE>(second);
    const auto classCode = static_cast<velmora::Common::CLASS_CODE>(first);
    tables.GetEquipment(first);
    tables.GetExpForLevel(first);
    tables.GetSkillInfo(first, second);
    tables.GetChestInfo(first);
    tables.GetItemLevelExp(first, grade);
    tables.GetPetLevelExp(first, grade);
    tables.GetEnchantEffect(first);
    tables.GetFieldOption_1(first);
    tables.GetFieldOption_2();
    tables.GetClass(classCode, second);
    tables.GetLegendary(first);
    tables.GetClassTargetRate(classCode);
    tables.GetField(first, second);
    tables.GetPromote(key.substr(0, bar));
    tables.GetMonsterData(first);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    velmora::fuzz::Start();
    const std::filesystem::path game = velmora::fuzz::GameResources() / "Data";
    const std::filesystem::path root = velmora::fuzz::ScratchResources({ "Data" });
    gData = root / "Data";
    // A folder that cannot be read sets the error and gives no entries, which ends in the empty
    // check below.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(game, error)) {
        std::filesystem::create_symlink(entry.path(), gData / entry.path().filename(), error);
        if (entry.path().extension() == ".json")
            gTables.push_back(entry.path().stem().string());
    }
    // Directory order is unspecified; sorting lets a saved input pick the same table on every run.
    std::sort(gTables.begin(), gTables.end());
    if (gTables.empty())
        velmora::fuzz::Fail("the game ships no design tables");
    velmora::platform::Resources::SetRoot(root);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const std::string& table = gTables[data[0] % gTables.size()];
    const std::filesystem::path file = gData / (table + ".json");
    std::error_code error;
    // The link has to go before the write: opening it for writing would follow it and truncate the
    // game's own table.
    std::filesystem::remove(file, error);
    velmora::fuzz::WriteFile(file, velmora::fuzz::Text(data + 1, size - 1));

    // Without this the next load could find the previous input's cached text.
    velmora::platform::Resources::ClearCache();
    velmora::fuzz::Clear();
    const ScriptManager& tables = *ScriptManager::Instance();
    for (const std::string& key : tables.mData[table].Keys())
        AskEveryGetter(tables, key);
    // Asked even when the fuzzed table yields no keys, as with malformed text.
    AskEveryGetter(tables, "0|0");
    velmora::fuzz::Clear();

    // Links the game's table back, so that only one table at a time differs from the shipped ones.
    std::filesystem::remove(file, error);
    std::filesystem::create_symlink(velmora::fuzz::GameResources() / "Data" / (table + ".json"), file, error);
    return 0;
}
