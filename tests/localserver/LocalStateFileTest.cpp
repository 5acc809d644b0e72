/*
 * Checks how the local server keeps its state on disk: who may read the file, what survives a
 * restart, and what happens when the file cannot be written or read. Start() stands for a restart,
 * and the tests look at the result through the log, the raw state text and new requests. The
 * corrupt cases put a bad file in place before the server first runs, then expect it to be moved
 * aside and play to go on from an empty state. The last test covers the choice of the default path
 * from the environment.
 */
#include "LocalGameFixture.h"

#include "localserver/LocalStateFile.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace velmora {
namespace {

using nlohmann::json;
using testing::LocalGameFixture;

namespace fs = std::filesystem;

constexpr const char* kGuest = "GUEST_000001";

// The files beside the state file whose names start with the state file's.
std::vector<std::string> Beside(const fs::path& file)
{
    std::vector<std::string> names;
    // With the error code, a folder that cannot be opened gives an empty list instead of an
    // exception.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(file.parent_path(), ec)) {
        const std::string name = entry.path().filename().string();
        // For a file named state.json this finds names such as state.json.tmp or state.json.bad-1,
        // but not state.json itself.
        if (name != file.filename().string() && name.starts_with(file.filename().string()))
            names.push_back(name);
    }
    return names;
}

TEST_F(LocalGameFixture, TheStateFileIsTheUsersAloneAndLeavesNoTemporaryFileBehind)
{
    SignInWithHero(kGuest);
    struct stat info { };
    ASSERT_EQ(::stat(StateFile().c_str(), &info), 0);
    // st_mode also holds the kind of file, so the mask keeps just the permission bits: 0600 lets
    // the owner read and write and gives nobody else access.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(StateFile().parent_path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u) << "the folder made for it too";
    EXPECT_TRUE(Beside(StateFile()).empty());
    const json state = json::parse(StateText());
    EXPECT_EQ(state["accounts"][kGuest]["user"]["hero"]["name"], "Aria");
    EXPECT_EQ(StateText().find(SignIn(kGuest)), std::string::npos) << "no access token is written";
}

TEST_F(LocalGameFixture, AfterARestartThePlayerFindsTheSameHeroButSignsInAgain)
{
    const std::string token = SignInWithHero(kGuest);
    const std::string id = Ask("/message/getMessages", json::object(), token)["messages"][0]["_id"];
    ASSERT_TRUE(Ask("/message/claim", { { "messageId", id } }, token)["result"].get<bool>());
    // Read after the claim, so the comparison following the restart covers the claimed items too.
    const json before = Ask("/inventory/get", json::object(), token)["inventory"];

    Start();
    EXPECT_TRUE(Logged("state in " + StateFile().string() + ": 1 accounts"));
    // Tokens are not part of the stored state, so the one from before the restart is refused
    // although its account is still there.
    EXPECT_EQ(Ask("/inventory/get", json::object(), token)["message"], "the access token is not a signed-in player's");
    const std::string again = SignIn(kGuest);
    EXPECT_EQ(Ask("/inventory/get", json::object(), again)["inventory"], before);
    EXPECT_EQ(UserOf(kGuest)["hero"]["name"], "Aria");
    // UserOf has just signed in again and replaced `again`, so this request needs a token of its
    // own. The refusal shows that the claimed mark was stored with the mail.
    EXPECT_EQ(Ask("/message/claim", { { "messageId", id } }, SignIn(kGuest))["message"], "this message was claimed already");
    // Ids go on from where they were: no record made after the restart repeats one.
    const json other = Ask("/auth/login", LoginBody("GUEST_000002"));
    for (const auto& item : before)
        EXPECT_NE(item["_id"], other["user"]["_id"]);
}

TEST_F(LocalGameFixture, FreshStartsWithNoPlayerAndReplacesTheFile)
{
    SignInWithHero(kGuest);
    Start(true);
    EXPECT_TRUE(Logged("starting fresh"));
    // The file is read before anybody signs in, so the empty state must have been written by the
    // start itself.
    EXPECT_TRUE(json::parse(StateText())["accounts"].empty()) << "replaced at once";
    // UserOf signs the guest in as a new account, and a new account has no hero yet.
    EXPECT_FALSE(UserOf(kGuest).contains("hero"));
}

TEST_F(LocalGameFixture, AStateThatCannotBeWrittenIsLoggedAndKeptInMemory)
{
    // A plain file at the folder's path keeps the folder from being made, so the state file has
    // nowhere to go.
    folder.Write("state", "a file where the state's folder should be");
    const std::string token = SignInWithHero(kGuest);
    EXPECT_TRUE(Logged("cannot write the state"));
    EXPECT_EQ(Ask("/inventory/get", json::object(), token)["inventory"].size(), StartingItems());
    EXPECT_EQ(UserOf(kGuest)["hero"]["name"], "Aria");
}

// One way to spoil the state file. The name becomes part of the test's name, so it may hold only
// letters, digits and underscores. `why` must match the start of the reason the server logs in
// brackets.
struct CorruptCase {
    const char* name;
    // Writes the bad state in place of the state file.
    void (*make)(const fs::path& file);
    const char* why; // in the log line
};

// GoogleTest finds this by its name and argument type and prints the case by name instead of as
// raw bytes.
void PrintTo(const CorruptCase& c, std::ostream* out) { *out << c.name; }

// The stream is a temporary that closes at the end of the statement, so the text is on disk before
// a server is started on it.
void WriteText(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// A state written by the model, changed by `change`.
void WriteChanged(const fs::path& file, void (*change)(json&))
{
    // Starts from a complete state with one account, so that the logged reason can be traced to
    // the one spot `change` touches. A new required field in the stored state has to be added here
    // too, or cases would fail for the wrong reason.
    json state = { { "version", 1 }, { "nextId", 5u }, { "nextGatchaId", 9u }, { "transactions", json::object() },
        { "accounts",
            { { "GUEST_000009",
                { { "publicKey", "GUEST_000009" },
                    { "user", { { "_id", "u" }, { "userName", "GUEST_000009" }, { "wallet", "GUEST" }, { "crystal", 1 }, { "numInventory", 5 } } },
                    { "inventory", json::array() }, { "messages", json::array() }, { "gatchaIds", json::array() } } } } } };
    // `change` is a plain function pointer, so the lambdas passed for it cannot capture anything.
    change(state);
    WriteText(file, state.dump());
}

class LocalStateFileCorrupt : public LocalGameFixture, public ::testing::WithParamInterface<CorruptCase> {
protected:
    // Left empty on purpose: the fixture's own SetUp is skipped so that the bad file is there
    // before the server starts for the first time.
    void SetUp() override { }
};

TEST_P(LocalStateFileCorrupt, IsSetAsideAndTheServerStartsFresh)
{
    const CorruptCase& c = GetParam();
    // No server has run yet to make this folder, and writing the file does not create it.
    fs::create_directories(StateFile().parent_path());
    c.make(StateFile());
    Start();
    // Only the beginning of the reason is compared, so the log may add details after it.
    EXPECT_TRUE(Logged(std::string("is unreadable (") + c.why)) << c.name;
    EXPECT_TRUE(Logged("kept as " + StateFile().string() + ".bad-"));
    const auto aside = Beside(StateFile());
    // Exactly one neighbour: the bad state that was set aside, with no temporary file next to it.
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(aside[0].starts_with(StateFile().filename().string() + ".bad-"));

    // A fresh account works, and the next change writes a new, good state file.
    EXPECT_FALSE(UserOf("GUEST_000009").contains("hero"));
    SignInWithHero(kGuest);
    // Two accounts: GUEST_000009, made anew by the UserOf call above, and the guest with the hero.
    EXPECT_EQ(json::parse(StateText())["accounts"].size(), 2u);
    // Another start proves that the replacement file can be read back, not merely that it was
    // written.
    Start();
    EXPECT_EQ(UserOf(kGuest)["hero"]["name"], "Aria");
}

// The cases go from text that does not parse, through wrong top-level fields, to single account
// records, and end with things that are no regular file. /dev/zero never ends, so a server that
// followed the link and read to the end would hang; the kind of file has to be checked before
// reading.
INSTANTIATE_TEST_SUITE_P(States, LocalStateFileCorrupt,
    ::testing::Values(CorruptCase { "NotJson", [](const fs::path& file) { WriteText(file, "{\"version\":1,"); }, "it is not JSON" },
        CorruptCase { "AnArray", [](const fs::path& file) { WriteText(file, "[]"); }, "not a JSON object" },
        CorruptCase { "AnotherVersion",
            [](const fs::path& file) { WriteChanged(file, [](json& state) { state["version"] = 2; }); }, "not version 1" },
        CorruptCase { "NoCounters",
            [](const fs::path& file) { WriteChanged(file, [](json& state) { state.erase("nextId"); }); },
            "its counters are missing" },
        CorruptCase { "CrystalsAsText",
            [](const fs::path& file) {
                WriteChanged(file, [](json& state) { state["accounts"]["GUEST_000009"]["user"]["crystal"] = "1"; });
            },
            "the user record of GUEST_000009 lacks its crystals" },
        CorruptCase { "AccountUnderAnotherName",
            [](const fs::path& file) {
                // The account's key and the userName in its record must agree; here the key stays
                // and the name becomes "x".
                WriteChanged(file, [](json& state) { state["accounts"]["GUEST_000009"]["user"]["userName"] = "x"; });
            },
            "the user record of GUEST_000009 lacks its name" },
        CorruptCase { "MailWithoutItems",
            [](const fs::path& file) {
                WriteChanged(file,
                    [](json& state) { state["accounts"]["GUEST_000009"]["messages"] = { { { "_id", "m" }, { "claimed", false } } }; });
            },
            "the mail of GUEST_000009" },
        CorruptCase { "FieldRunWithoutItsId",
            [](const fs::path& file) {
                // The party size is valid here, so the missing id alone must be enough to refuse
                // the run.
                WriteChanged(file, [](json& state) { state["accounts"]["GUEST_000009"]["run"] = { { "partySize", 4u } }; });
            },
            "the field run of GUEST_000009 lacks its id or party size" },
        CorruptCase { "DungeonRetriesAsText",
            [](const fs::path& file) {
                WriteChanged(file, [](json& state) { state["accounts"]["GUEST_000009"]["dungeonRetries"] = { { "d1", "2" } }; });
            },
            "the dungeon retries of GUEST_000009" },
        CorruptCase { "WorldClearAsText",
            [](const fs::path& file) {
                WriteChanged(file, [](json& state) {
                    state["accounts"]["GUEST_000009"]["world"]
                        = { { "cleared", { { "1010001", 2 } } }, { "recent", 1010001 }, { "hardUsed", json::object() } };
                });
            },
            "the world map record of GUEST_000009" },
        CorruptCase { "WorldWithoutHardTries",
            [](const fs::path& file) {
                WriteChanged(file, [](json& state) {
                    // Both other fields are well formed, so this case rests on the absent
                    // hardUsed.
                    state["accounts"]["GUEST_000009"]["world"] = { { "cleared", json::array() }, { "recent", 1010001 } };
                });
            },
            "the world map record of GUEST_000009" },
        CorruptCase { "LeagueWeekAsText",
            [](const fs::path& file) {
                WriteChanged(file, [](json& state) { state["accounts"]["GUEST_000009"]["dungeon"] = { { "week", "3" } }; });
            },
            "the dungeon league record of GUEST_000009" },
        CorruptCase { "AFolder", [](const fs::path& file) { fs::create_directories(file); }, "it is not a regular file" },
        CorruptCase { "ALinkToADevice", [](const fs::path& file) { fs::create_symlink("/dev/zero", file); },
            "it is not a regular file" }),
    [](const ::testing::TestParamInfo<CorruptCase>& info) { return std::string(info.param.name); });

TEST(LocalStateFile, DefaultFileFollowsTheDataFolderRules)
{
    struct EnvCase {
        const char* dataHome;
        const char* home;
        const char* expected;
    };
    // The values are copied into strings because setenv may invalidate what getenv returned. The
    // pointers are used afterwards only to tell whether a variable was set.
    const char* savedData = std::getenv("XDG_DATA_HOME");
    const char* savedHome = std::getenv("HOME");
    const std::string data = savedData ? savedData : "";
    const std::string home = savedHome ? savedHome : "";
    // A relative XDG_DATA_HOME counts as unset and falls back to HOME; with neither variable the
    // path is empty.
    for (const EnvCase& c : { EnvCase { "/data", "/home/p", "/data/velmora/localserver.json" },
             EnvCase { "relative", "/home/p", "/home/p/.local/share/velmora/localserver.json" },
             EnvCase { nullptr, "/home/p", "/home/p/.local/share/velmora/localserver.json" },
             EnvCase { nullptr, nullptr, "" } }) {
        // A null removes the variable, which is a different case from setting it to an empty text.
        c.dataHome ? ::setenv("XDG_DATA_HOME", c.dataHome, 1) : ::unsetenv("XDG_DATA_HOME");
        c.home ? ::setenv("HOME", c.home, 1) : ::unsetenv("HOME");
        // EXPECT lets the loop go on after a mismatch, so the variables are put back even when a
        // case fails.
        EXPECT_EQ(localserver::LocalStateFile::DefaultFile().string(), c.expected);
    }
    // The environment belongs to the whole test process, so later tests would see these values if
    // they stayed.
    savedData ? ::setenv("XDG_DATA_HOME", data.c_str(), 1) : ::unsetenv("XDG_DATA_HOME");
    savedHome ? ::setenv("HOME", home.c_str(), 1) : ::unsetenv("HOME");
}

} // namespace
} // namespace velmora
