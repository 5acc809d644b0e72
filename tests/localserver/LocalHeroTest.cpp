/*
 * Checks the local server's skill requests (list, train, complete, cancel, equip, unequip) by
 * sending them through the fixture's Ask and reading the JSON answers. The tests share one
 * signed-in token and the fixture's clock, which is moved by hand to let a training run out. Where
 * requests alone would not reach a state, a test rewrites the state file, calls Start and signs in
 * again, in that order, before it asks anything more as the player.
 */
#include "LocalGameFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <string>

namespace velmora {
namespace {

using nlohmann::json;

// Also the key of the player's account in the state file, which is how the helpers and tests below
// find the hero and crystals in it.
constexpr const char* kGuest = "GUEST_000021";

// A new level-1 fighter: its line's skills untrained (and the promoted classes' locked),
// nothing equipped, the seed's crystals.
class LocalHeroTest : public testing::LocalGameFixture {
protected:
    // The base set-up comes first, because signing in already sends requests to the server.
    void SetUp() override
    {
        LocalGameFixture::SetUp();
        token = SignInWithHero(kGuest);
    }
    json Skills() { return Ask("/hero/getSkillList", json::object(), token)["skills"]; }
    // Asks for the list anew on each call, so it shows the state after the latest request. A code
    // that is not listed gives a null json, which the tests use to tell "not in the line" from
    // "locked".
    json SkillOf(int64_t code)
    {
        for (const auto& skill : Skills())
            if (skill["code"] == code)
                return skill;
        return json();
    }
    // Type 1 starts a task that runs on the clock; type 2 is paid in crystals and gives the level
    // at once.
    json Train(int64_t code, int64_t type) { return Ask("/hero/skill/train", { { "skillCode", code }, { "trainType", type } }, token); }
    // Read from the saved state instead of an answer, so a price can be checked against what the
    // server stored before the charge.
    int64_t Crystals() { return json::parse(StateText())["accounts"][kGuest]["user"]["crystal"].get<int64_t>(); }
    // Edits the saved state and restarts on it. The token is replaced as part of this, so a caller
    // must not go on with a copy of the old one.
    void SetHeroLevel(int64_t level)
    {
        json state = json::parse(StateText());
        state["accounts"][kGuest]["user"]["hero"]["level"] = level;
        folder.Write("state/localserver.json", state.dump());
        Start();
        token = SignIn(kGuest);
    }
    std::string token;
};

// Statuses as these tests pin them down: 0 locked, 1 equipped, 2 trained but not equipped, 3 open
// but untrained. The thousands of a code give the line, so 1101 / 1000 is 1 and belongs here,
// while 2101 / 1000 is 2 and must be missing.
TEST_F(LocalHeroTest, SkillListHoldsTheLineWithItsStates)
{
    const json skills = Skills();
    ASSERT_TRUE(skills.is_array());
    for (const auto& skill : skills)
        EXPECT_EQ(skill["code"].get<int64_t>() / 1000, 1) << skill.dump() << " is of the fighter's line";
    EXPECT_EQ(SkillOf(1101)["status"], 3) << "a fighter's own skill starts untrained";
    EXPECT_EQ(SkillOf(1101)["level"], 0);
    EXPECT_EQ(SkillOf(1102)["status"], 0) << "a knight's skill is locked for a fighter";
    EXPECT_TRUE(SkillOf(2101).is_null());
}

TEST_F(LocalHeroTest, NormalTrainingRunsItsTimeThenGivesTheLevel)
{
    const json answer = Train(1101, 1);
    // The default passed to value() is the opposite of what is expected, here and in the refusals
    // below, so an answer without "result" fails the check instead of passing it.
    ASSERT_EQ(answer.value("result", false), true) << answer.dump();
    const json task = answer["task"];
    EXPECT_EQ(task["params"]["skillCode"], 1101);
    EXPECT_EQ(task["time"], 60);
    EXPECT_FALSE(task.contains("endsAt")) << "the model's own member stays inside";
    EXPECT_EQ(Train(1002, 1).value("result", true), false) << "one training at a time";
    EXPECT_EQ(Ask("/hero/skill/getTraining", json::object(), token)["task"]["_id"], task["_id"]);

    // One second past the 60 of the task. No request completes the training; moving the clock is
    // enough for the next answers to show it gone and the level given.
    now += std::chrono::seconds(61);
    EXPECT_FALSE(Ask("/hero/skill/getTraining", json::object(), token).contains("task"));
    EXPECT_EQ(SkillOf(1101)["level"], 1);
    EXPECT_EQ(SkillOf(1101)["status"], 2);
}

TEST_F(LocalHeroTest, RushChargesTheTimeLeftAndCancelEndsWithoutALevel)
{
    const int64_t crystals = Crystals();
    std::string id = Train(1101, 1)["task"]["_id"];
    const json rushed = Ask("/task/" + id + "/complete", json::object(), token);
    ASSERT_EQ(rushed.value("result", false), true) << rushed.dump();
    // With the full 60 seconds left the rush costs one crystal.
    EXPECT_EQ(rushed["remainCrystal"], crystals - 1);
    EXPECT_EQ(SkillOf(1101)["level"], 1);
    EXPECT_EQ(Ask("/task/" + id + "/complete", json::object(), token).value("result", true), false) << "it is done";

    // Skill 1101 now has level 1, and a level-1 hero is refused its next training, so the hero is
    // raised before the cancel part can start a second task. The level of 1 checked afterwards is
    // the one from the rush.
    SetHeroLevel(10);
    id = Train(1101, 1)["task"]["_id"];
    EXPECT_EQ(Ask("/task/" + id + "/cancel", json::object(), token).value("result", false), true);
    EXPECT_EQ(SkillOf(1101)["level"], 1);
    EXPECT_FALSE(Ask("/hero/skill/getTraining", json::object(), token).contains("task"));
}

TEST_F(LocalHeroTest, PremiumTrainingIsChargedAndDoneAtOnce)
{
    const int64_t crystals = Crystals();
    const json answer = Train(1101, 2);
    ASSERT_EQ(answer.value("result", false), true) << answer.dump();
    EXPECT_FALSE(answer.contains("task"));
    EXPECT_EQ(answer["remainCrystal"], crystals - 1);
    EXPECT_EQ(SkillOf(1101)["level"], 1);
}

TEST_F(LocalHeroTest, TrainingRefusesAnotherClassAndALowLevel)
{
    EXPECT_EQ(Train(1102, 1).value("result", true), false) << "a knight's skill";
    // The paid training brings the skill to level 1, so the request after it is for the second
    // level, which this hero is too low for.
    ASSERT_EQ(Train(1101, 2).value("result", false), true);
    EXPECT_EQ(Train(1101, 1).value("message", std::string()), "the hero's level is too low for this skill");
}

TEST_F(LocalHeroTest, EquipKeepsTheLevelsLimit)
{
    EXPECT_EQ(Ask("/hero/skill/equip", { { "skillCode", 1101 } }, token).value("result", true), false) << "untrained";
    // Both skills are trained here, although 1002 is only equipped at the end: untrained, it would
    // be refused whatever the number of equipped skills.
    for (int64_t code : { 1101, 1002 })
        ASSERT_EQ(Train(code, 2).value("result", false), true);
    const json equipped = Ask("/hero/skill/equip", { { "skillCode", 1101 } }, token);
    ASSERT_EQ(equipped.value("result", false), true) << equipped.dump();
    EXPECT_EQ(equipped["equippedSkills"], json::parse(R"([{"skillCode":1101,"level":1}])"));
    EXPECT_EQ(SkillOf(1101)["status"], 1);
    EXPECT_EQ(Ask("/hero/skill/equip", { { "skillCode", 1101 } }, token).value("result", true), false) << "equipped already";
    const json off = Ask("/hero/skill/unequip", { { "skillCode", 1101 } }, token);
    EXPECT_EQ(off["equippedSkills"], json::array());

    json state = json::parse(StateText());
    json& hero = state["accounts"][kGuest]["user"]["hero"];
    // Three entries fill the limit of the level-1 hero. Skill 1002 is not among them, so the
    // refusal comes from the count and not from it being equipped already.
    hero["equippedSkills"] = json::parse(R"([{"skillCode":1,"level":1},{"skillCode":2,"level":1},{"skillCode":3,"level":1}])");
    folder.Write("state/localserver.json", state.dump());
    Start();
    token = SignIn(kGuest);
    EXPECT_EQ(Ask("/hero/skill/equip", { { "skillCode", 1002 } }, token).value("message", std::string()), "max_equip_skills");
}

TEST_F(LocalHeroTest, TaskRequestsOfAnotherPathOrIdAreRefused)
{
    // A training is running, so the made-up id is refused even though there is a task that could
    // be completed.
    Train(1101, 1);
    EXPECT_EQ(Ask("/task/nothing/complete", json::object(), token).value("result", true), false);
    EXPECT_EQ(Ask("/task/nothing/claim", json::object(), token).value("result", true), false);
    EXPECT_EQ(Ask("/hero/ability", json::object(), token)["hero"]["name"], "Aria");
}

TEST_F(LocalHeroTest, AStateFileWithABrokenTrainingIsSetAside)
{
    Train(1101, 1);
    json state = json::parse(StateText());
    // The end time is kept in the state file though answers leave it out. Only the log is checked
    // after the restart, so no new sign-in is needed.
    state["accounts"][kGuest]["skillTask"].erase("endsAt");
    folder.Write("state/localserver.json", state.dump());
    Start();
    EXPECT_TRUE(Logged("skill training"));
}

} // namespace
} // namespace velmora
