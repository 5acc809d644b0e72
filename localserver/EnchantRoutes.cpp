/*
 * Raises gear and pets by attempts whose outcome comes from one weighted draw. A pet skill-up
 * reads two pets of the account, writes the new skill into one and erases the other. A premium
 * enchant is paid and applied at once, while a normal one only stores a task that a later claim or
 * complete settles. Both enchant paths end in ApplyEnchant, which writes the item, refreshes its
 * worn copy and marks the account changed. Items and tasks are handled as pointers into the
 * account's JSON arrays, so what is needed from an element must be copied before the array it sits
 * in loses one.
 */
#include "localserver/EnchantRoutes.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <random>

namespace velmora::localserver {

namespace {

using nlohmann::json;

// Common::ENCHANT_RESULT as the server sends it.
enum class Outcome : int64_t { win = 1, fail = 2, bigWin = 3, bigFail = 4 };

// Compared with Kind(), the item code divided by 100000.
constexpr int64_t kPetKind = 6;

// A missing or non-numeric entry counts as 0, so an outcome the odds do not list has no chance of
// being drawn.
double Fraction(const json& odds, const char* key)
{
    const auto found = odds.find(key);
    return found != odds.end() && found->is_number() ? found->get<double>() : 0.0;
}

// A section of the enchanting seed, or an empty object when it is missing or not an object, so
// callers can read keys from it without a check of their own.
const json& SeedPart(const LocalContext& c, const char* part)
{
    // Static because a reference to it is returned and must outlive the call.
    static const json none = json::object();
    const auto found = c.seed.Enchanting().find(part);
    return found != c.seed.Enchanting().end() && found->is_object() ? *found : none;
}

// The outcome the seed fixes, or one drawn by the odds (great, success, fail, epic failure).
Outcome Draw(const json& part, const json& odds)
{
    // A fixed outcome of 1 to 4 wins over the odds. IntegerOf's result outside that range leads on
    // to the draw.
    const int64_t fixed = LocalContext::IntegerOf(part, "outcome");
    if (fixed >= 1 && fixed <= 4)
        return static_cast<Outcome>(fixed);
    // One generator, seeded on the first draw and shared by all later ones.
    static std::mt19937_64 random { std::random_device {}() };
    const std::array<double, 4> weights { Fraction(odds, "great"), Fraction(odds, "success"), Fraction(odds, "fail"),
        Fraction(odds, "epicfail") };
    // The weights need not add up to 1 or 100, because the draw runs from 0 to their own total.
    const double total = weights[0] + weights[1] + weights[2] + weights[3];
    // Written as a negation so that a NaN total also ends here. Without usable odds the attempt
    // fails.
    if (!(total > 0))
        return Outcome::fail;
    double draw = std::uniform_real_distribution<double>(0, total)(random);
    constexpr std::array<Outcome, 4> outcomes { Outcome::bigWin, Outcome::win, Outcome::fail, Outcome::bigFail };
    // Each weight takes its slice of the range in turn. With weights 10, 50, 30 and 10, a draw of
    // 65 becomes 55 after great and 5 after success; 5 is below 30, so the outcome is fail. The
    // order of `outcomes` must match that of `weights`.
    for (size_t i = 0; i < weights.size(); ++i) {
        if (draw < weights[i])
            return outcomes[i];
        draw -= weights[i];
    }
    // Reached only when rounding in the subtractions leaves a remainder past the last weight.
    return Outcome::fail;
}

// The digits above the lowest five of the code: 600123 gives 6, a pet, and 512345 gives 5, gear.
int64_t Kind(const json& item) { return LocalContext::IntegerOf(item, "code") / 100000; }

// ---- Pet skill-up ----

// What a skill level adds to an ability: half a percent, or ten points.
double AbilityStep(int64_t type) { return type == 2 ? 0.5 : 10.0; }

// The pet's skill as the previews show it, `levels` skill levels up: "skill_level" and, for
// its first two options, "ability_", "type_" and "value_" with N = 1 and 2 (0 without one).
json SkillInfo(const json& pet, int64_t levels)
{
    // The pet itself is not changed. Skillup writes these same figures back, so a preview of one
    // level and a success agree.
    json info = { { "skill_level", LocalContext::IntegerOf(pet, "skillLevel") + levels } };
    const json options = pet.value("addedOptions", json::array());
    for (size_t i = 0; i < 2; ++i) {
        const std::string n = std::to_string(i + 1);
        // A missing, short or malformed option list yields an empty object here, whose code is
        // then read as that of no option.
        const json option = options.is_array() && i < options.size() && options[i].is_object() ? options[i] : json::object();
        const int64_t code = LocalContext::IntegerOf(option, "code");
        const int64_t type = LocalContext::IntegerOf(option, "type");
        const double value = Fraction(option, "value");
        info["ability_" + n] = code;
        info["type_" + n] = type;
        // An option of type 2 at 3.0 becomes 4.0 for two levels, and one of another type at 30
        // becomes 50.
        info["value_" + n] = code == 0 ? 0.0 : value + AbilityStep(type) * static_cast<double>(levels);
    }
    return info;
}

// The pet and its material, both the player's own pets of one code, the material not worn;
// the refusal's text otherwise.
struct SkillupPair {
    // Both pointers lead into the account's inventory and hold only until an item is added or
    // erased.
    json* pet = nullptr;
    json* material = nullptr;
    // Empty when the pair is valid; callers must look at it before they follow the pointers.
    std::string fault;
};

// Shared by the preview and the attempt, so both refuse the same pairs.
SkillupPair ReadPair(LocalContext& c)
{
    const std::string itemId = c.fields.NonEmptyText("itemId");
    const std::string materialId = c.fields.NonEmptyText("materialId");
    if (!c.fields.Ok())
        return { .fault = c.fields.Fault() };
    SkillupPair pair { c.OwnItem(itemId), c.OwnItem(materialId), {} };
    // Must come before the checks below, which follow both pointers.
    if (!pair.pet || !pair.material)
        return { .fault = "no such pet" };
    // With one id both pointers would name the same item, and Skillup would raise the pet and then
    // erase it.
    if (itemId == materialId)
        return { .fault = "a pet is not its own material" };
    // Testing the kind of the pet alone is enough, as the material must have the identical code.
    if (Kind(*pair.pet) != kPetKind || LocalContext::IntegerOf(*pair.pet, "code") != LocalContext::IntegerOf(*pair.material, "code"))
        return { .fault = "the material is not a pet of the same kind" };
    if (LocalContext::IntegerOf(*pair.material, "equipState") == 1)
        return { .fault = "a worn pet is no material" };
    return pair;
}

json SkillupCalc(LocalContext& c)
{
    // Changes nothing: it shows the odds and the pet as it is and one level up, even though a
    // great success gives two.
    const SkillupPair pair = ReadPair(c);
    if (!pair.fault.empty())
        return LocalContext::Refusal(pair.fault);
    const json& odds = SeedPart(c, "skillup");
    return LocalContext::Success({
        { "petSkillUpInfo", { { "great", Fraction(odds, "great") }, { "success", Fraction(odds, "success") }, { "fail", Fraction(odds, "fail") } } },
        { "petInfo1", SkillInfo(*pair.pet, 0) },
        { "petInfo2", SkillInfo(*pair.pet, 1) },
    });
}

// A great success raises the skill two levels, a success one, a failure none; the material
// is used up whatever the outcome. A worn pet's copy in the hero takes the new skill too.
json Skillup(LocalContext& c)
{
    SkillupPair pair = ReadPair(c);
    if (!pair.fault.empty())
        return LocalContext::Refusal(pair.fault);
    const json& odds = SeedPart(c, "skillup");
    // The same section supplies both the fixed outcome and the weights.
    Outcome outcome = Draw(odds, odds);
    // A skill-up knows no loss of levels, so an epic failure is reported as a plain one and its
    // weight adds to the chance of failing.
    if (outcome == Outcome::bigFail)
        outcome = Outcome::fail;
    const int64_t levels = outcome == Outcome::bigWin ? 2 : outcome == Outcome::win ? 1 : 0;
    json& pet = *pair.pet;
    // Computed before skillLevel is overwritten, since SkillInfo adds the levels to the value it
    // finds in the pet.
    const json after = SkillInfo(pet, levels);
    pet["skillLevel"] = after["skill_level"];
    if (pet.contains("addedOptions") && pet["addedOptions"].is_array()) {
        json& options = pet["addedOptions"];
        // Only the two options SkillInfo covers are written, and empty ones with code 0 stay
        // untouched.
        for (size_t i = 0; i < 2 && i < options.size(); ++i)
            if (options[i].is_object() && LocalContext::IntegerOf(options[i], "code") != 0)
                options[i]["value"] = after["value_" + std::to_string(i + 1)];
    }
    // Taken now, because the material no longer exists when the answer is built.
    const std::string materialId = (*pair.material)["_id"];
    json& inventory = c.Account()["inventory"];
    // A copy, because erasing from the inventory moves the items behind the gap and `pet` could
    // then refer to another one.
    const json record = pet;
    c.UpdateWorn(record);
    for (auto it = inventory.begin(); it != inventory.end(); ++it) {
        // Found by address, so the inventory must not have changed since ReadPair.
        if (&*it == pair.material) {
            inventory.erase(it);
            break;
        }
    }
    c.MarkChanged();
    return LocalContext::Success({ { "item", record }, { "levelupResult", static_cast<int64_t>(outcome) },
        { "deleteItems", json::array({ materialId }) } });
}

// ---- Enchanting ----

constexpr int64_t kGearKind = 5;
// Stones pass the gear kind test, so EnchantableItem rules them out by this group.
constexpr int64_t kStoneGroup = 501;
constexpr int64_t kMaxEnchant = 20;
// Checked before the attempt and not against its result: an item at +14 may still start, and a
// great success takes it to +16.
constexpr int64_t kNormalEnchantLimit = 15;
constexpr int64_t kTaskRunning = 1;
constexpr int64_t kTaskFinished = 3;
constexpr const char* kEnchantCode = "enchant";
int64_t NowMs(const LocalContext& c)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(c.Now().time_since_epoch()).count();
}

// Length of a normal enchant in seconds, 60 unless the seed gives a positive one. The premium
// price is worked out from the same time.
int64_t EnchantTime(const LocalContext& c)
{
    const int64_t time = LocalContext::IntegerOf(SeedPart(c, "enchant"), "time");
    return time > 0 ? time : 60;
}

// Creates the list when it is missing or not an array, so even a lookup may add an empty one.
// Callers that add or remove a task mark the account changed themselves.
json& Tasks(LocalContext& c)
{
    json& account = c.Account();
    if (!account.contains("tasks") || !account["tasks"].is_array())
        account["tasks"] = json::array();
    return account["tasks"];
}

// The first task with the code, or null. The pointer holds until the list changes.
json* TaskOfCode(LocalContext& c, const char* code)
{
    for (auto& task : Tasks(c))
        if (task.value("code", std::string()) == code)
            return &task;
    return nullptr;
}

// Matches by address, so `task` must point into the list itself and not to a copy. It must not be
// used afterwards.
void RemoveTask(LocalContext& c, const json* task)
{
    json& tasks = Tasks(c);
    for (auto it = tasks.begin(); it != tasks.end(); ++it) {
        if (&*it == task) {
            tasks.erase(it);
            return;
        }
    }
}

// Whole seconds until the task's end on the model's clock (negative once past).
int64_t RemainSeconds(const LocalContext& c, const json& task)
{
    const int64_t leftMs = LocalContext::IntegerOf(task, "endMs") - NowMs(c);
    // Rounds toward zero: 1999 ms left gives 1 and 999 ms gives 0, so a task counts as over within
    // its last second.
    return leftMs >= 0 ? leftMs / 1000 : -((-leftMs) / 1000);
}

// A running task whose time is over waits for its claim.
void Age(const LocalContext& c, json& task)
{
    // Nothing advances a task in the background; the status is brought up to date when a request
    // looks at it.
    if (LocalContext::IntegerOf(task, "status") == kTaskRunning && RemainSeconds(c, task) <= 0)
        task["status"] = kTaskFinished;
}

// The odds of both kinds as "/item/enchant/info" sends them: "time" and "great_1" ... "epicfail_2".
json EnchantOdds(const LocalContext& c)
{
    const json& part = SeedPart(c, "enchant");
    json odds = { { "time", EnchantTime(c) } };
    for (const auto& [kind, suffix] : { std::pair { "normal", "_1" }, std::pair { "premium", "_2" } }) {
        const json given = part.value(kind, json::object());
        for (const char* key : { "great", "success", "fail", "epicfail" })
            odds[std::string(key) + suffix] = given.is_object() ? Fraction(given, key) : 0.0;
    }
    return odds;
}

// The gear the player may enchant: the player's own, not a stone, below the top level.
json* EnchantableItem(LocalContext& c, std::string& fault)
{
    // On null, `fault` holds the text for the refusal.
    const std::string itemId = c.fields.NonEmptyText("itemId");
    if (!c.fields.Ok()) {
        fault = c.fields.Fault();
        return nullptr;
    }
    json* item = c.OwnItem(itemId);
    if (!item || Kind(*item) != kGearKind || LocalContext::IntegerOf(*item, "group") == kStoneGroup) {
        fault = "no such gear";
        return nullptr;
    }
    if (LocalContext::IntegerOf(*item, "enchant") >= kMaxEnchant) {
        fault = "the item is at its top enchant level";
        return nullptr;
    }
    return item;
}

// The outcome applied to the item and its worn copy: a great success raises the enchant level
// by two, a success by one, a failure leaves it, an epic failure lowers it by one.
json ApplyEnchant(LocalContext& c, json& item, Outcome outcome)
{
    int64_t enchant = LocalContext::IntegerOf(item, "enchant");
    switch (outcome) {
    case Outcome::bigWin: enchant += 2; break;
    case Outcome::win: enchant += 1; break;
    case Outcome::fail: break;
    case Outcome::bigFail: enchant -= 1; break;
    }
    // Keeps the level within 0 to 20: an epic failure at 0 stays at 0, and a great success at 19
    // ends at 20.
    item["enchant"] = std::clamp<int64_t>(enchant, 0, kMaxEnchant);
    // Ends the state 1 that a normal enchant set when its task began.
    item["state"] = 0;
    // Must follow the changes above, so that the worn copy receives the new level and state.
    c.UpdateWorn(item);
    c.MarkChanged();
    return item;
}

json EnchantStatus(LocalContext& c)
{
    json* task = TaskOfCode(c, kEnchantCode);
    if (!task)
        return LocalContext::Success();
    Age(c, *task);
    return LocalContext::Success({ { "task", *task } });
}

json EnchantInfo(LocalContext& c)
{
    std::string fault;
    json* item = EnchantableItem(c, fault);
    if (!item)
        return LocalContext::Refusal(fault);
    return LocalContext::Success({ { "enchant", LocalContext::IntegerOf(*item, "enchant") }, { "enchantInfo", EnchantOdds(c) } });
}

json Enchant(LocalContext& c)
{
    const int64_t type = c.fields.Integer("enchantType");
    std::string fault;
    json* item = EnchantableItem(c, fault);
    if (!item)
        return LocalContext::Refusal(fault);
    // Blocks premium attempts too, so an item waiting for its task cannot be changed by a second
    // enchant.
    if (TaskOfCode(c, kEnchantCode))
        return LocalContext::Refusal("an enchanting task is under way");
    const int64_t time = EnchantTime(c);
    if (type == 1) {
        if (LocalContext::IntegerOf(*item, "enchant") >= kNormalEnchantLimit)
            return LocalContext::Refusal("normal enchanting stops at +15");
        const auto ends = c.Now() + std::chrono::seconds(time);
        // Settling depends on two of these members: "params" leads back to the item and "endMs"
        // decides when the time is over.
        json task = c.WithNewId({ { "code", kEnchantCode }, { "params", { { "itemId", (*item)["_id"] } } },
            { "status", kTaskRunning }, { "started", c.NowText() }, { "expectedEnded", LocalContext::TimeText(ends) },
            { "time", time }, { "endMs", NowMs(c) + time * 1000 } });
        (*item)["state"] = 1;
        Tasks(c).push_back(task);
        c.MarkChanged();
        return LocalContext::Success({ { "enchantType", 1 }, { "task", task } });
    }
    if (type != 2)
        return LocalContext::Refusal("no such kind of enchant");
    json& user = c.User();
    const int64_t price = LocalContext::CrystalsToFinish(time);
    const int64_t crystal = LocalContext::IntegerOf(user, "crystal");
    // Refused before anything is taken or drawn. The +15 limit does not apply to premium, only the
    // top level of 20.
    if (crystal < price)
        return LocalContext::Refusal("not enough crystals");
    user["crystal"] = crystal - price;
    const json& part = SeedPart(c, "enchant");
    // The fixed outcome is read from the section itself and so covers both kinds, while the
    // weights belong to premium alone.
    const Outcome outcome = Draw(part, part.value("premium", json::object()));
    const json enchanted = ApplyEnchant(c, *item, outcome);
    return LocalContext::Success({ { "enchantType", 2 }, { "item", enchanted }, { "enchantResult", static_cast<int64_t>(outcome) },
        { "remainCrystal", user["crystal"] } });
}

// The task's outcome drawn by the normal odds and applied; the task leaves with its result.
json SettleEnchantTask(LocalContext& c, json* task)
{
    // Copied first, as RemoveTask leaves `task` pointing at nothing usable. The item lies in
    // another array and its pointer stays valid.
    json record = *task;
    json* item = c.OwnItem(task->value("params", json::object()).value("itemId", std::string()));
    RemoveTask(c, task);
    c.MarkChanged();
    // The task is already removed here, so one whose item has vanished does not block later
    // enchants.
    if (!item)
        return LocalContext::Refusal("the task's item is gone");
    const json& part = SeedPart(c, "enchant");
    const Outcome outcome = Draw(part, part.value("normal", json::object()));
    record["status"] = kTaskFinished;
    record["result"] = { { "item", ApplyEnchant(c, *item, outcome) }, { "enchantResult", static_cast<int64_t>(outcome) } };
    return LocalContext::Success({ { "task", record } });
}

json EnchantTaskAction(LocalContext& c, json* task, std::string_view action)
{
    // Brings the status up to date before the claim below tests it.
    Age(c, *task);
    if (action == "cancel") {
        json record = *task;
        // Frees the item if it still exists; the task is removed either way. No crystals move, as
        // starting a normal enchant took none.
        if (json* item = c.OwnItem(task->value("params", json::object()).value("itemId", std::string())))
            (*item)["state"] = 0;
        RemoveTask(c, task);
        c.MarkChanged();
        return LocalContext::Success({ { "task", record } });
    }
    if (action == "claim") {
        if (LocalContext::IntegerOf(*task, "status") != kTaskFinished)
            return LocalContext::Refusal("the task is not finished yet");
        return SettleEnchantTask(c, task);
    }
    if (action == "complete") {
        // Checked before paying, because SettleEnchantTask would refuse only after the crystals
        // were gone.
        if (!c.OwnItem(task->value("params", json::object()).value("itemId", std::string())))
            return LocalContext::Refusal("the task's item is gone");
        json& user = c.User();
        // Priced by the time still left, so waiting changes what is asked for.
        const int64_t price = LocalContext::CrystalsToFinish(RemainSeconds(c, *task));
        const int64_t crystal = LocalContext::IntegerOf(user, "crystal");
        if (crystal < price)
            return LocalContext::Refusal("not enough crystals");
        user["crystal"] = crystal - price;
        json answer = SettleEnchantTask(c, task);
        // The settled answer has no balance of its own, so it is added here.
        answer["remainCrystal"] = user["crystal"];
        return answer;
    }
    return LocalContext::Refusal("no such task action");
}

} // namespace

// "/task/<id>/complete", "/claim" and "/cancel" for every kind of timed task, by its "code".
json EnchantRoutes::TaskAction(LocalContext& c)
{
    const std::string_view path = c.Path();
    // The smaller of the two lengths keeps substr from throwing when the path is shorter than the
    // route. A rest of "ab12/claim" then gives the id "ab12" and the action "claim".
    const std::string_view rest = path.substr(std::min(path.size(), std::string_view(kTaskRoute).size()));
    const size_t slash = rest.find('/');
    if (slash == std::string_view::npos)
        return LocalContext::Refusal("no such task action");
    const std::string_view id = rest.substr(0, slash);
    const std::string_view action = rest.substr(slash + 1);
    for (auto& task : Tasks(c)) {
        if (task.value("_id", std::string()) != id)
            continue;
        // The action may erase this task from the list being walked, so the loop must be left at
        // once and not continued.
        if (task.value("code", std::string()) == kEnchantCode)
            return EnchantTaskAction(c, &task, action);
        return LocalContext::Refusal("no such kind of task");
    }
    return LocalContext::Refusal("no such task");
}

void EnchantRoutes::AddRedDots(LocalContext& c, nlohmann::json& reddot)
{
    // Looks at the end time and not the status, so the dot appears even if no request has aged the
    // task yet.
    if (const json* task = TaskOfCode(c, kEnchantCode); task && RemainSeconds(c, *task) <= 0)
        reddot["item_enchant"] = true;
}

void EnchantRoutes::Register(LocalRoutes& routes)
{
    // TaskAction has no entry here, since its path contains the id of the task.
    routes["/item/enchant/status"] = { true, EnchantStatus };
    routes["/item/enchant/info"] = { true, EnchantInfo };
    routes["/item/enchant"] = { true, Enchant };
    routes["/item/skillup_calc"] = { true, SkillupCalc };
    routes["/item/skillup"] = { true, Skillup };
}

} // namespace velmora::localserver
