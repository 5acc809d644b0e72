/*
 * Raises the level of gear and pets by feeding them materials, and combines several materials into
 * one new item. Each request is read and checked in full before anything changes: the checks
 * collect pointers to the player's items, the result is worked out from them, and only then are
 * the materials used up. The preview handlers run the same reading and arithmetic as the handlers
 * that carry the action out, so both refuse the same requests. Level thresholds come from two
 * tables that are loaded once and shared by all calls.
 */
#include "localserver/UpgradeRoutes.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace velmora::localserver {

namespace {

using nlohmann::json;

constexpr int64_t kStoneGroup = 501;
constexpr int64_t kFirstStone = 303001;
constexpr int64_t kLastStone = 303006;
constexpr int64_t kPetMaxLevel = 20;
constexpr int kGrades = 5;
constexpr size_t kMaxMaterials = 5;

// The leading digit of a six-digit code: 303001 / 100000 gives 3. ReadTarget accepts only 5 and 6,
// and 6 is what selects the pet table and the pet level cap.
int64_t Kind(const json& item) { return LocalContext::IntegerOf(item, "code") / 100000; }
bool IsStone(const json& item) { return LocalContext::IntegerOf(item, "group") == kStoneGroup; }

// The level tables of the game's design data, read once: "xp_<grade>" by level.
class LevelTable {
public:
    explicit LevelTable(const char* name)
    {
        // The path starts from this source file's location as the compiler saw it and goes up two
        // directories, so the tables are looked for in the source tree and not beside the
        // executable.
        const auto path = std::filesystem::path(__FILE__).parent_path().parent_path() / "resources" / "Data" / (std::string(name) + ".json");
        std::ifstream file(path);
        std::stringstream text;
        text << file.rdbuf();
        // Parsing with exceptions off turns a missing or malformed file into a value that is no
        // array. The table then stays empty and Ok() reports it, instead of a throw out of the
        // static initialisation in TableOf.
        const json rows = json::parse(text.str(), nullptr, false);
        if (!rows.is_array())
            return;
        for (const auto& row : rows)
            if (row.is_object())
                mRows[LocalContext::IntegerOf(row, "level")] = row;
    }
    bool Ok() const { return !mRows.empty(); }
    // E(level) for the grade; 0 past the last row.
    int64_t Exp(int64_t level, int64_t grade) const
    {
        const auto row = mRows.find(level);
        return row == mRows.end() ? 0 : LocalContext::IntegerOf(row->second, ("xp_" + std::to_string(grade)).c_str());
    }

private:
    std::map<int64_t, json> mRows;
};

const LevelTable& TableOf(const json& item)
{
    // Both tables are loaded on the first call, whichever one is asked for, and are not read again
    // while the program runs.
    static const LevelTable items("itemLevel");
    static const LevelTable pets("petLevel");
    return Kind(item) == 6 ? pets : items;
}

// The materials of a request, checked as the game server checks them: the player's own, not
// worn and not busy (under enchanting), a stone at most as often as it has units, any other
// item once, and never the target itself.
struct Materials {
    // Borrowed pointers, valid only until the inventory is changed. A stone listed several times
    // appears here once per use, with the same pointer.
    std::vector<json*> items; // one per material, in request order
    std::string fault;
};

// Stops at the first fault, so `items` is complete only when `fault` is empty. Nothing is modified
// here. With the default empty `targetId` the check against the target has nothing to compare
// with, which is how combining calls it.
Materials ReadMaterials(LocalContext& c, const char* key, size_t least, const std::string& targetId = {})
{
    Materials out;
    const auto list = c.body.find(key);
    if (list == c.body.end() || !list->is_array()) {
        out.fault = std::string("\"") + key + "\" is not a list of item ids";
        return out;
    }
    if (list->size() < least || list->size() > kMaxMaterials) {
        out.fault = "from " + std::to_string(least) + " to " + std::to_string(kMaxMaterials) + " materials are used";
        return out;
    }
    std::map<std::string, int64_t> uses;
    for (const auto& id : *list) {
        if (!id.is_string()) {
            out.fault = std::string("\"") + key + "\" is not a list of item ids";
            return out;
        }
        json* item = c.OwnItem(id.get<std::string>());
        if (!item) {
            out.fault = "no such item";
            return out;
        }
        if (id.get<std::string>() == targetId) {
            out.fault = "an item is not its own material";
            return out;
        }
        if (LocalContext::IntegerOf(*item, "equipState") == 1) {
            out.fault = "a worn item is no material";
            return out;
        }
        if (LocalContext::IntegerOf(*item, "state") != 0) {
            out.fault = "the item is busy";
            return out;
        }
        // Counts the uses of this id so far, including this one. A stack with an amount of 2
        // passes twice and is refused at its third mention; other items are refused at their
        // second.
        const int64_t used = ++uses[id.get<std::string>()];
        if (IsStone(*item) ? used > LocalContext::IntegerOf(*item, "amount") : used > 1) {
            out.fault = IsStone(*item) ? "not enough stones" : "an item is used once";
            return out;
        }
        out.items.push_back(item);
    }
    return out;
}

// Uses the materials up: stones lose a unit each (a stack at 0 goes), other items go.
// Returns the "deleteItems" and "updateItems" of the answer.
std::pair<json, json> UseUp(LocalContext& c, const Materials& materials)
{
    std::vector<std::string> gone;
    // Keyed by id so that a stack used several times is reported once, with its final amount: a
    // stack of 3 listed twice ends as one update with amount 1.
    std::map<std::string, json*> lowered;
    for (json* item : materials.items) {
        if (IsStone(*item)) {
            (*item)["amount"] = LocalContext::IntegerOf(*item, "amount") - 1;
            lowered[item->value("_id", std::string())] = item;
        } else {
            gone.push_back(item->value("_id", std::string()));
        }
    }
    // Stacks are judged only after all units are taken off, and their contents are copied here,
    // before the erase below can move the elements that the pointers refer to.
    json updates = json::array();
    for (const auto& [id, stone] : lowered) {
        if (LocalContext::IntegerOf(*stone, "amount") <= 0)
            gone.push_back(id);
        else
            updates.push_back(*stone);
    }
    json& inventory = c.Account()["inventory"];
    const auto used = [&](const json& item) { return std::ranges::find(gone, item.value("_id", std::string())) != gone.end(); };
    inventory.erase(std::remove_if(inventory.begin(), inventory.end(), used), inventory.end());
    return { json(gone), updates };
}

// The experience one material gives: a stone by its kind (cracked 10, doubling up to the
// legendary one's 320), any other item ten per grade and half its own experience.
int64_t ExpOf(const json& material)
{
    const int64_t code = LocalContext::IntegerOf(material, "code");
    // Codes below or above the stone range are clamped to its ends, so the shift stays between 0
    // and 5. Code 303003 gives 10 << 2 = 40.
    if (IsStone(material) || (code >= kFirstStone && code <= kLastStone))
        return int64_t { 10 } << std::clamp<int64_t>(code - kFirstStone, 0, kLastStone - kFirstStone);
    // A grade 3 item with 51 experience gives 30 + 25 = 55; the halving rounds down.
    return 10 * std::max<int64_t>(1, LocalContext::IntegerOf(material, "grade")) + LocalContext::IntegerOf(material, "exp") / 2;
}

// Either `item` is set and `fault` is empty, or `item` is null and `fault` says why.
struct Target {
    json* item = nullptr;
    std::string fault;
};

Target ReadTarget(LocalContext& c)
{
    const std::string itemId = c.fields.NonEmptyText("itemId");
    if (!c.fields.Ok())
        return { nullptr, c.fields.Fault() };
    json* item = c.OwnItem(itemId);
    if (!item)
        return { nullptr, "no such item" };
    if ((Kind(*item) != 5 && Kind(*item) != 6) || IsStone(*item) || !item->contains("level") || !item->contains("grade"))
        return { nullptr, "only gear and pets level up" };
    if (!TableOf(*item).Ok())
        return { nullptr, "the level table is missing" };
    const int64_t level = LocalContext::IntegerOf(*item, "level");
    // A threshold of 0 for the next level means the table has no further step, so gear stops where
    // its table ends, while pets also stop at the fixed cap.
    if ((Kind(*item) == 6 && level >= kPetMaxLevel) || TableOf(*item).Exp(level + 1, LocalContext::IntegerOf(*item, "grade")) == 0)
        return { nullptr, "the item is at its highest level" };
    return { item, {} };
}

// A level-up request read whole: its target, its materials and the experience they give, or
// why it is refused.
struct LevelupRequest {
    json* item = nullptr;
    Materials materials;
    int64_t gained = 0;
    std::string fault;
};

// The target is read first because its id is needed to keep it out of its own materials.
LevelupRequest ReadLevelup(LocalContext& c)
{
    LevelupRequest request;
    const Target target = ReadTarget(c);
    if (!target.item) {
        request.fault = target.fault;
        return request;
    }
    request.materials = ReadMaterials(c, "materials", 1, target.item->value("_id", std::string()));
    if (!request.materials.fault.empty()) {
        request.fault = request.materials.fault;
        return request;
    }
    // Set only once the materials have passed, since callers take a null item as the sign of a
    // refusal.
    request.item = target.item;
    for (const json* material : request.materials.items)
        request.gained += ExpOf(*material);
    return request;
}

json LevelupCalc(LocalContext& c)
{
    const LevelupRequest request = ReadLevelup(c);
    if (!request.item)
        return LocalContext::Refusal(request.fault);
    return LocalContext::Success({ { "addexp", request.gained } });
}

json Levelup(LocalContext& c)
{
    const LevelupRequest request = ReadLevelup(c);
    if (!request.item)
        return LocalContext::Refusal(request.fault);
    const Materials& materials = request.materials;
    const int64_t gained = request.gained;

    json& item = *request.item;
    const LevelTable& table = TableOf(item);
    const int64_t grade = LocalContext::IntegerOf(item, "grade");
    int64_t level = LocalContext::IntegerOf(item, "level");
    // Experience is a running total. An item stored with less than its level's threshold is
    // counted from that threshold: at level 3 with 0 experience, a threshold of 200 and a gain of
    // 55, the total is 255.
    const int64_t exp = std::max(LocalContext::IntegerOf(item, "exp"), table.Exp(level, grade)) + gained;
    const int64_t top = Kind(item) == 6 ? kPetMaxLevel : std::numeric_limits<int64_t>::max();
    // One request can climb several levels. The test for 0 has to stay, because a missing row
    // would otherwise compare as reached and the loop would run on past the table.
    while (level < top && table.Exp(level + 1, grade) != 0 && table.Exp(level + 1, grade) <= exp)
        ++level;
    item["exp"] = exp;
    item["level"] = level;
    // Copied before UseUp, whose erase can shift the inventory's elements and leave `item`
    // referring to another one.
    const json levelled = item;
    c.UpdateWorn(levelled);
    auto [gone, updates] = UseUp(c, materials);
    c.MarkChanged();
    json answer = LocalContext::Success({ { "bigSuccess", false }, { "item", levelled }, { "deleteItems", gone } });
    if (!updates.empty())
        answer["updateItems"] = updates;
    return answer;
}

// The chance of each grade for the materials: the lowest grade among them, and one grade above
// it with a tenth for every material beyond the first (the legendary grade stays itself).
std::array<double, kGrades + 1> Chances(const Materials& materials)
{
    int64_t lowest = kGrades;
    // Stones count here as well, both for the lowest grade and for the number of materials.
    for (const json* material : materials.items)
        lowest = std::min(lowest, std::clamp<int64_t>(LocalContext::IntegerOf(*material, "grade"), 1, kGrades));
    std::array<double, kGrades + 1> chances {};
    if (lowest == kGrades) {
        chances[kGrades] = 1;
        return chances;
    }
    const double up = 0.1 * static_cast<double>(materials.items.size() - 1);
    chances[static_cast<size_t>(lowest)] = 1 - up;
    chances[static_cast<size_t>(lowest + 1)] = up;
    return chances;
}

json CombineInfoOf(const std::array<double, kGrades + 1>& chances)
{
    json info = json::object();
    for (int grade = 1; grade <= kGrades; ++grade)
        info[std::to_string(grade)] = chances[static_cast<size_t>(grade)];
    return info;
}

// The item a combination makes: the first material that is no stone, anew at the grade.
std::optional<json> Pattern(const Materials& materials)
{
    for (const json* material : materials.items)
        if (!IsStone(*material))
            return *material;
    return std::nullopt;
}

// Answers with the chances only and uses nothing up.
json CombineInfo(LocalContext& c)
{
    const Materials materials = ReadMaterials(c, "itemIds", 2);
    if (!materials.fault.empty())
        return LocalContext::Refusal(materials.fault);
    if (!Pattern(materials))
        return LocalContext::Refusal("stones alone make nothing");
    return LocalContext::Success({ { "combineInfo", CombineInfoOf(Chances(materials)) } });
}

json Combine(LocalContext& c)
{
    const Materials materials = ReadMaterials(c, "itemIds", 2);
    if (!materials.fault.empty())
        return LocalContext::Refusal(materials.fault);
    // A copy and not a pointer, because the material it comes from is erased before the new item
    // is added.
    std::optional<json> pattern = Pattern(materials);
    if (!pattern)
        return LocalContext::Refusal("stones alone make nothing");
    // The local model makes the likeliest grade (the higher one on a tie), so that a run replays.
    const auto chances = Chances(materials);
    int grade = 1;
    // With two to five materials the upper grade gets 0.1 to 0.4, so the lowest grade among them
    // is the one made.
    for (int g = 1; g <= kGrades; ++g)
        if (chances[static_cast<size_t>(g)] >= chances[static_cast<size_t>(grade)])
            grade = g;
    // Members not reset below, such as the code, carry over from the pattern.
    json made = *pattern;
    made.erase("_id");
    made["grade"] = grade;
    made["level"] = 1;
    made["exp"] = 0;
    made["enchant"] = 0;
    made["equipState"] = 0;
    made["state"] = 0;
    // Must come before the push_back, which can reallocate the inventory and invalidate the
    // material pointers.
    auto [gone, updates] = UseUp(c, materials);
    made = c.WithNewId(made);
    c.Account()["inventory"].push_back(made);
    c.MarkChanged();
    json answer = LocalContext::Success({ { "item", made }, { "deleteItems", gone } });
    if (!updates.empty())
        answer["updateItems"] = updates;
    return answer;
}

} // namespace

void UpgradeRoutes::Register(LocalRoutes& routes)
{
    routes["/item/levelup_calc"] = { true, LevelupCalc };
    routes["/item/levelup"] = { true, Levelup };
    routes["/item/combine/info"] = { true, CombineInfo };
    routes["/item/combine"] = { true, Combine };
}

} // namespace velmora::localserver
