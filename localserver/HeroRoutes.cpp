/*
 * Keeps the hero's skills: which are trained, which are equipped and which one is in training.
 * Levels live in the account's "skills" object under the skill code as text, and the hero's
 * "equippedSkills" carries a copy of the level that RaiseLevel keeps in step. At most one training
 * runs, stored as "skillTask" in the account. No timer ends it: the handlers for the list, the
 * training state and a new training first call FinishEndedTraining, which grants a level that has
 * fallen due. Handlers test HasHero before they touch the hero, because the accessors create what
 * they do not find.
 */
#include "localserver/HeroRoutes.h"

#include <algorithm>
#include <chrono>
#include <string>

namespace velmora::localserver {

namespace {

using nlohmann::json;

// The two values "trainType" may have: normal runs as a timed task, premium is paid and granted at
// once.
constexpr int64_t kNormal = 1;
constexpr int64_t kPremium = 2;
constexpr int64_t kStatusRunning = 1;
// Not the numbering of enchanting tasks, where 3 marks a finished one.
constexpr int64_t kStatusDone = 2;
constexpr int64_t kStatusCancelled = 99;
// The skill states the client shows: locked, equipped, unequipped (trained), untrained.
constexpr int64_t kLocked = 0;
constexpr int64_t kEquipped = 1;
constexpr int64_t kUnequipped = 2;
constexpr int64_t kUntrained = 3;

// The seed's entry for the code, or null when the seed has no such skill.
const json* SkillOf(const LocalContext& c, int64_t code)
{
    for (const auto& skill : c.seed.Skills())
        if (LocalContext::IntegerOf(skill, "code") == code)
            return &skill;
    return nullptr;
}

// Whether a hero of the class may train the skill: a first class's skill admits its whole
// line, any other only its own class.
bool Admits(int64_t skillClass, int64_t heroClass)
{
    // A class code that is a multiple of 100 is a first class. For a hero of class 312, 312 / 100
    // * 100 is 300, so skills of 300 and 312 are admitted and those of 321 are not.
    return skillClass == heroClass || (skillClass % 100 == 0 && skillClass == heroClass / 100 * 100);
}

// Wider than Admits: a hero of 300 shares the line of a skill of 312 but cannot train it.
// SkillList shows such a skill as locked.
bool SameLine(int64_t skillClass, int64_t heroClass) { return skillClass != 0 && skillClass / 100 == heroClass / 100; }

// Call only after HasHero: on a user without a hero, the index operator would insert a null one.
json& Hero(LocalContext& c) { return c.User()["hero"]; }
bool HasHero(LocalContext& c) { return c.User().contains("hero") && c.User()["hero"].is_object(); }

// Creates the object when it is missing or of another type, so callers can index it directly.
json& Levels(LocalContext& c)
{
    json& account = c.Account();
    if (!account.contains("skills") || !account["skills"].is_object())
        account["skills"] = json::object();
    return account["skills"];
}

// 0 stands for untrained and is also the answer for a stored value that is not an integer.
int64_t LevelOf(LocalContext& c, int64_t code)
{
    const json& levels = Levels(c);
    const auto found = levels.find(std::to_string(code));
    return found != levels.end() && found->is_number_integer() ? found->get<int64_t>() : 0;
}

// Needs an existing hero. Without one, the assignment below would turn the inserted null into a
// hero that holds nothing but this list.
json& Equipped(LocalContext& c)
{
    json& hero = Hero(c);
    if (!hero.contains("equippedSkills") || !hero["equippedSkills"].is_array())
        hero["equippedSkills"] = json::array();
    return hero["equippedSkills"];
}

bool IsEquipped(LocalContext& c, int64_t code)
{
    const json& equipped = Equipped(c);
    return std::any_of(equipped.begin(), equipped.end(), [&](const json& entry) { return LocalContext::IntegerOf(entry, "skillCode") == code; });
}

// The level's row of the skill ("levels" counts from level 1), or null above the table.
const json* LevelRow(const json& skill, int64_t level)
{
    const json& levels = skill["levels"];
    // The caller asks for the level to be reached: with five rows, level 5 is at index 4 and level
    // 6 gives null.
    if (level < 1 || level > static_cast<int64_t>(levels.size()))
        return nullptr;
    return &levels[static_cast<size_t>(level - 1)];
}

// Raises the skill a level, and the equipped copy with it.
void RaiseLevel(LocalContext& c, int64_t code)
{
    // No upper limit is tested here. Train has found the row of the next level before it pays or
    // starts a task, and since only one training can exist, the level cannot move in between.
    const int64_t level = LevelOf(c, code) + 1;
    Levels(c)[std::to_string(code)] = level;
    // Equipped entries hold their own level, which would otherwise stay at the old value.
    for (auto& entry : Equipped(c))
        if (LocalContext::IntegerOf(entry, "skillCode") == code)
            entry["level"] = level;
    c.MarkChanged();
}

// "endsAt" holds milliseconds since the clock's epoch, as Train stored them.
std::chrono::system_clock::time_point EndOf(const json& task)
{
    return std::chrono::system_clock::time_point(std::chrono::milliseconds(LocalContext::IntegerOf(task, "endsAt")));
}

// The running task without the model's own members.
json TaskRecord(const json& task)
{
    json record = task;
    // "endsAt" serves the time checks here; the answer still carries "expectedEnded" as text.
    record.erase("endsAt");
    return record;
}

// A training past its end is over: its level is given and the task is gone.
void FinishEndedTraining(LocalContext& c)
{
    json& account = c.Account();
    if (!account.contains("skillTask"))
        return;
    const json& task = account["skillTask"];
    // A training whose end is exactly now counts as over.
    if (EndOf(task) > c.Now())
        return;
    // Must come before the erase, because `task` refers to the entry inside the account.
    RaiseLevel(c, LocalContext::IntegerOf(task["params"], "skillCode"));
    account.erase("skillTask");
    c.MarkChanged();
}

json Ability(LocalContext& c)
{
    if (!HasHero(c))
        return LocalContext::Refusal("this account has no hero");
    return LocalContext::Success({ { "hero", Hero(c) } });
}

json SkillList(LocalContext& c)
{
    if (!HasHero(c))
        return LocalContext::Refusal("this account has no hero");
    // First, so that a training that has just ended shows its new level in this very list.
    FinishEndedTraining(c);
    const int64_t heroClass = LocalContext::IntegerOf(Hero(c), "classCode");
    json skills = json::array();
    for (const auto& skill : c.seed.Skills()) {
        const int64_t code = LocalContext::IntegerOf(skill, "code");
        const int64_t skillClass = LocalContext::IntegerOf(skill, "class");
        // Skills of other lines are left out entirely, not listed as locked.
        if (!SameLine(skillClass, heroClass))
            continue;
        const int64_t level = LevelOf(c, code);
        int64_t status = kLocked;
        // The order decides: an equipped skill also has a level, and a trained one is reported as
        // trained whether or not Admits accepts its class. What remains is untrained if the class
        // may learn it and locked if not.
        if (IsEquipped(c, code))
            status = kEquipped;
        else if (level >= 1)
            status = kUnequipped;
        else if (Admits(skillClass, heroClass))
            status = kUntrained;
        skills.push_back({ { "code", code }, { "level", level }, { "status", status } });
    }
    return LocalContext::Success({ { "skills", std::move(skills) } });
}

json EquipSkill(LocalContext& c)
{
    const int64_t code = c.fields.Integer("skillCode");
    if (!c.fields.Ok())
        return LocalContext::Refusal(c.fields.Fault());
    if (!HasHero(c))
        return LocalContext::Refusal("this account has no hero");
    const json* skill = SkillOf(c, code);
    if (!skill || !Admits(LocalContext::IntegerOf(*skill, "class"), LocalContext::IntegerOf(Hero(c), "classCode")))
        return LocalContext::Refusal("the hero has no such skill");
    const int64_t level = LevelOf(c, code);
    // Equipping needs at least level 1, so a skill still in its first training is refused.
    if (level < 1)
        return LocalContext::Refusal("the skill is not trained");
    // Keeps each skill to one entry, so it cannot fill two slots.
    if (IsEquipped(c, code))
        return LocalContext::Refusal("the skill is equipped already");
    // A hero of level 9 has 3 slots, one of level 10 has 6.
    const size_t limit = LocalContext::IntegerOf(Hero(c), "level") <= 9 ? 3 : 6;
    json& equipped = Equipped(c);
    if (equipped.size() >= limit)
        return LocalContext::Refusal("max_equip_skills");
    // The level is copied in; from here on RaiseLevel updates it.
    equipped.push_back({ { "skillCode", code }, { "level", level } });
    c.MarkChanged();
    return LocalContext::Success({ { "equippedSkills", equipped } });
}

json UnequipSkill(LocalContext& c)
{
    const int64_t code = c.fields.Integer("skillCode");
    if (!c.fields.Ok())
        return LocalContext::Refusal(c.fields.Fault());
    if (!HasHero(c))
        return LocalContext::Refusal("this account has no hero");
    json& equipped = Equipped(c);
    const auto found = std::find_if(equipped.begin(), equipped.end(), [&](const json& entry) { return LocalContext::IntegerOf(entry, "skillCode") == code; });
    if (found == equipped.end())
        return LocalContext::Refusal("the skill is not equipped");
    // Only the slot is freed. The trained level stays in the account's "skills".
    equipped.erase(found);
    c.MarkChanged();
    return LocalContext::Success({ { "equippedSkills", equipped } });
}

json GetTraining(LocalContext& c)
{
    if (!HasHero(c))
        return LocalContext::Refusal("this account has no hero");
    FinishEndedTraining(c);
    const json& account = c.Account();
    // Also the answer right after an ended training was granted, as its task is gone by then.
    if (!account.contains("skillTask"))
        return LocalContext::Success();
    return LocalContext::Success({ { "task", TaskRecord(account["skillTask"]) } });
}

json Train(LocalContext& c)
{
    const int64_t code = c.fields.Integer("skillCode");
    const int64_t trainType = c.fields.Integer("trainType");
    if (!c.fields.Ok())
        return LocalContext::Refusal(c.fields.Fault());
    if (trainType != kNormal && trainType != kPremium)
        return LocalContext::Refusal("the training type is 1 (normal) or 2 (premium)");
    if (!HasHero(c))
        return LocalContext::Refusal("this account has no hero");
    // Without this, a training that is already over would still block the next one below.
    FinishEndedTraining(c);
    if (c.Account().contains("skillTask"))
        return LocalContext::Refusal("a skill is training already");
    const json* skill = SkillOf(c, code);
    const json& hero = Hero(c);
    if (!skill || !Admits(LocalContext::IntegerOf(*skill, "class"), LocalContext::IntegerOf(hero, "classCode")))
        return LocalContext::Refusal("the hero's class cannot train this skill");
    // The row describes the level to be gained, so an untrained skill is judged by the row of
    // level 1.
    const json* next = LevelRow(*skill, LevelOf(c, code) + 1);
    // Two ways to be at the top: the table has no further row, or the row has no positive training
    // time.
    if (!next || LocalContext::IntegerOf(*next, "requireTime") <= 0)
        return LocalContext::Refusal("the skill is at its highest level");
    if (LocalContext::IntegerOf(hero, "level") < LocalContext::IntegerOf(*next, "requireLevel"))
        return LocalContext::Refusal("the hero's level is too low for this skill");
    const int64_t seconds = LocalContext::IntegerOf(*next, "requireTime");

    json& user = c.User();
    if (trainType == kPremium) {
        // The price follows from the whole training time, as nothing of it has passed yet.
        const int64_t price = LocalContext::CrystalsToFinish(seconds);
        if (LocalContext::IntegerOf(user, "crystal") < price)
            return LocalContext::Refusal("not enough crystals");
        user["crystal"] = LocalContext::IntegerOf(user, "crystal") - price;
        // Also marks the account changed, which covers the crystals taken just before.
        RaiseLevel(c, code);
        return LocalContext::Success({ { "remainCrystal", user["crystal"] } });
    }
    // The normal way takes no crystals and only sets an end time. The level is granted later, by
    // FinishEndedTraining or by a paid complete.
    const auto ends = c.Now() + std::chrono::seconds(seconds);
    json task = {
        { "_id", c.state.NewId(c.Now()) },
        { "code", "skill" },
        { "params", { { "skillCode", code } } },
        { "status", kStatusRunning },
        { "started", c.NowText() },
        { "expectedEnded", LocalContext::TimeText(ends) },
        { "time", seconds },
        { "endsAt", std::chrono::duration_cast<std::chrono::milliseconds>(ends.time_since_epoch()).count() },
    };
    // Stored with "endsAt", while the answer below goes out without it.
    c.Account()["skillTask"] = task;
    c.MarkChanged();
    return LocalContext::Success({ { "task", TaskRecord(task) } });
}

} // namespace

// Tells whether the id belongs to the skill training, the one task kept outside the "tasks" list.
// It changes nothing, not even when the training is over.
bool HeroRoutes::HasTask(LocalContext& c, std::string_view id)
{
    const json& account = c.Account();
    return account.contains("skillTask") && account["skillTask"].is_object()
        && account["skillTask"].value("_id", std::string()) == id;
}

// "/task/<id>/complete" and "/task/<id>/cancel" of the player's running training.
json HeroRoutes::TaskAction(LocalContext& c)
{
    const std::string& path = c.Path();
    const std::string prefix = "/task/";
    // The search starts behind the prefix. For "/task/ab12/cancel" the slash is at 10, which gives
    // the id "ab12" from position 6 and the action "cancel" from position 11.
    const size_t slash = path.find('/', prefix.size());
    if (!path.starts_with(prefix) || slash == std::string::npos)
        return LocalContext::Refusal("unknown request");
    const std::string id = path.substr(prefix.size(), slash - prefix.size());
    const std::string action = path.substr(slash + 1);
    if (action != "complete" && action != "cancel")
        return LocalContext::Refusal("unknown request");
    if (!HasHero(c))
        return LocalContext::Refusal("this account has no hero");
    json& account = c.Account();
    if (!account.contains("skillTask") || account["skillTask"].value("_id", std::string()) != id)
        return LocalContext::Refusal("no such task");
    // A copy for the answer, as both actions erase the stored task.
    json task = TaskRecord(account["skillTask"]);
    const int64_t code = LocalContext::IntegerOf(task["params"], "skillCode");
    json& user = c.User();
    if (action == "cancel") {
        // Dropped without raising the level or touching the crystals.
        account.erase("skillTask");
        c.MarkChanged();
        task["status"] = kStatusCancelled;
        return LocalContext::Success({ { "task", std::move(task) } });
    }
    // Cut to whole seconds, so 90.9 seconds left are priced as 90.
    const auto left = std::chrono::duration_cast<std::chrono::seconds>(EndOf(account["skillTask"]) - c.Now()).count();
    const int64_t price = LocalContext::CrystalsToFinish(left);
    // Refused before any change, so the training simply goes on.
    if (LocalContext::IntegerOf(user, "crystal") < price)
        return LocalContext::Refusal("not enough crystals");
    user["crystal"] = LocalContext::IntegerOf(user, "crystal") - price;
    account.erase("skillTask");
    // Uses the code read earlier, since the stored task is already erased.
    RaiseLevel(c, code);
    task["status"] = kStatusDone;
    // LevelOf is read after the raise, so the result names the new level.
    task["result"] = { { "skillCode", code }, { "level", LevelOf(c, code) } };
    return LocalContext::Success({ { "task", std::move(task) }, { "remainCrystal", user["crystal"] } });
}

void HeroRoutes::Register(LocalRoutes& routes)
{
    // HasTask and TaskAction have no entry here; a task's path contains its id and so is no fixed
    // key.
    routes["/hero/ability"] = { true, Ability };
    routes["/hero/getSkillList"] = { true, SkillList };
    routes["/hero/skill/equip"] = { true, EquipSkill };
    routes["/hero/skill/unequip"] = { true, UnequipSkill };
    routes["/hero/skill/getTraining"] = { true, GetTraining };
    routes["/hero/skill/train"] = { true, Train };
}

} // namespace velmora::localserver
