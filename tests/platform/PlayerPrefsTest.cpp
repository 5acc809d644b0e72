/*
 * Checks the preferences store from the outside: through its static calls, the file it leaves on
 * disk and the lines it logs. The store is state shared by the whole process, so the fixture
 * points it at a fresh temporary folder before each test, and setting the same path again makes it
 * load that file anew. A typical test puts the file or its .tmp neighbour into some state,
 * reopens, reads through the getters, then writes once more and looks at the disk. Damaged files
 * and failed writes are judged by what the getters return, what is left on disk and what the log
 * reveals.
 */
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"

#include "ScopedEnv.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include <sys/stat.h>

using namespace velmora::platform;
using velmora::tests::ScopedEnv;
using velmora::tests::TempFolder;
namespace fs = std::filesystem;

namespace {

// The store points at a file in a folder of its own, two levels of which do not exist yet.
// Reopen() stands for a restart of the game.
class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mFile = mFolder.Path() / "config" / "velmora" / "prefs.json";
        // The path does not exist yet, so the store starts empty here, and the first write has to
        // create both missing folders.
        PlayerPrefs::SetFile(mFile);
    }
    // Setting the file again drops the values held in memory and does not save them first: a value
    // whose write failed is gone after this call.
    void Reopen() { PlayerPrefs::SetFile(mFile); }
    // Has to match the temporary name the store writes under, because several tests plant a file
    // or a folder there to disturb the next write.
    std::string Tmp() const { return mFile.string() + ".tmp"; }
    // Finds the files moved aside by their prefix, as the store chooses the rest of the name. The
    // file's folder has to exist, since directory_iterator throws on a missing one, and the order
    // of the result is unspecified.
    std::vector<fs::path> KeptAside() const
    {
        std::vector<fs::path> kept;
        for (const auto& entry : fs::directory_iterator(mFile.parent_path()))
            if (entry.path().filename().string().rfind("prefs.json.bad-", 0) == 0)
                kept.push_back(entry.path());
        return kept;
    }
    static unsigned Mode(const fs::path& path)
    {
        // Zero-initialised, so a failed stat reports the path and yields mode 0 instead of
        // leftover stack bytes.
        struct stat info { };
        EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
        // The mask drops the file type and keeps the permission, setuid, setgid and sticky bits: a
        // regular file's 0100600 becomes 0600.
        return info.st_mode & 07777;
    }
    // Sign-in ids and the like: none of these may ever reach the log.
    static constexpr const char* kSecret = "guest-7f3a9c21-secret";

    TempFolder mFolder;
    fs::path mFile;
};

} // namespace

TEST_F(PlayerPrefsTest, ValuesSurviveARestart)
{
    PlayerPrefs::SetInt("level", 7);
    PlayerPrefs::SetInt("lowest", INT_MIN);
    // The two ends of the int range would be the first values to change if the file held them in a
    // narrower or less exact form.
    PlayerPrefs::SetInt("highest", INT_MAX);
    PlayerPrefs::SetString("guestId", kSecret);
    PlayerPrefs::SetString("empty", "");
    // Quotes, a line break and multi-byte characters have to come back unchanged, so this covers
    // both the escaping and the UTF-8 handling.
    PlayerPrefs::SetString("nickname", "용사 \"Ari\"\n勇者");
    PlayerPrefs::SetInt("gone", 1);
    // The key was already written by the line above, so the deletion must reach the file too, or
    // the key would return after the restart.
    PlayerPrefs::DeleteKey("gone");

    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 7);
    EXPECT_EQ(PlayerPrefs::GetInt("lowest"), INT_MIN);
    EXPECT_EQ(PlayerPrefs::GetInt("highest"), INT_MAX);
    EXPECT_EQ(PlayerPrefs::GetString("guestId"), kSecret);
    EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
    // A stored empty text counts as a value, so the default must not take its place.
    EXPECT_EQ(PlayerPrefs::GetString("empty", "default"), "");
    EXPECT_EQ(PlayerPrefs::GetString("nickname"), "용사 \"Ari\"\n勇者");
    EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
    EXPECT_EQ(PlayerPrefs::GetInt("gone", -5), -5);

    // No Save follows, so the reopen shows that clearing is written to disk at once.
    PlayerPrefs::DeleteAll();
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("level"));
    EXPECT_FALSE(PlayerPrefs::HasKey("guestId"));
}

TEST_F(PlayerPrefsTest, IntegerAndTextAreSeparateKinds)
{
    PlayerPrefs::SetInt("count", 5);
    PlayerPrefs::SetString("code", "7");
    // The first pass reads what the setters left in memory. The Reopen at the end of the body
    // makes the second pass read the same values from the file, where the two kinds must still
    // differ.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "in memory" : "after a restart");
        EXPECT_EQ(PlayerPrefs::GetString("count", "none"), "none");
        EXPECT_EQ(PlayerPrefs::GetInt("count", -1), 5);
        EXPECT_EQ(PlayerPrefs::GetInt("code", -1), -1) << "a numeric text is still a text";
        EXPECT_EQ(PlayerPrefs::GetString("code"), "7");
        Reopen();
    }

    // Setting the other kind replaces the value.
    PlayerPrefs::SetString("count", "five");
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("count", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("count"), "five");
}

TEST_F(PlayerPrefsTest, FileIsPrivateWhateverTheUmask)
{
    // With a mask of 0 nothing is taken away from the modes the store asks for, so 0600 and 0700
    // must be its own doing. The mask belongs to the whole process, hence it is put back before
    // the checks.
    mode_t old = ::umask(0);
    PlayerPrefs::SetString("guestId", kSecret);
    ::umask(old);
    EXPECT_EQ(Mode(mFile), 0600u);
    EXPECT_EQ(Mode(mFile.parent_path()), 0700u) << "a missing folder is created private";
    EXPECT_EQ(Mode(mFile.parent_path().parent_path()), 0700u);
    EXPECT_FALSE(fs::exists(Tmp()));

    // A file left readable by others becomes private on the next write.
    ::chmod(mFile.c_str(), 0644);
    PlayerPrefs::SetInt("level", 2);
    EXPECT_EQ(Mode(mFile), 0600u);
}

TEST_F(PlayerPrefsTest, StaleTempFileFromACrashLeavesThePreviousValues)
{
    PlayerPrefs::SetInt("level", 3);
    PlayerPrefs::SetString("guestId", kSecret);
    // The game died halfway through writing the next version.
    mFolder.Write(fs::relative(Tmp(), mFolder.Path()).string(), "{\"level\": 9, \"gues");

    // Captures from before the reopen, so the report counts whether it is made while loading or
    // while writing.
    LogCapture log;
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 3);
    EXPECT_EQ(PlayerPrefs::GetString("guestId"), kSecret);

    // The half-written file must be gone after this write, and its level of 9 must not have leaked
    // into the values.
    PlayerPrefs::SetInt("gold", 100);
    EXPECT_TRUE(log.Contains("stale"));
    EXPECT_FALSE(fs::exists(Tmp()));
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("gold"), 100);
    EXPECT_FALSE(log.Contains(kSecret));
}

TEST_F(PlayerPrefsTest, FailedWriteLeavesThePreviousFileAndSaveRetries)
{
    PlayerPrefs::SetInt("level", 3);
    PlayerPrefs::SetString("guestId", kSecret);
    // The raw bytes are compared later, which also catches a file that was rewritten with
    // different content yet still parses.
    const std::string before = TempFolder::Read(mFile);
    // A temporary name that cannot be removed nor created makes every write fail.
    fs::create_directories(Tmp());

    LogCapture log;
    PlayerPrefs::SetInt("level", 99);
    EXPECT_TRUE(log.Contains("left as it was"));
    EXPECT_EQ(TempFolder::Read(mFile), before);
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 99) << "the game goes on with the new value";
    // The obstacle is still in place, so Save has to report failure instead of claiming the value
    // reached the disk.
    EXPECT_FALSE(PlayerPrefs::Save());

    // Once the folder is out of the way, Save alone writes the pending 99; no setter has to be
    // called again.
    fs::remove(Tmp());
    EXPECT_TRUE(PlayerPrefs::Save());
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 99);
    EXPECT_EQ(PlayerPrefs::GetString("guestId"), kSecret);
    EXPECT_FALSE(log.Contains(kSecret));
}

TEST_F(PlayerPrefsTest, FailedWriteIsLostOnRestartButTheOldFileIsNot)
{
    PlayerPrefs::SetInt("level", 3);
    fs::create_directories(Tmp());
    PlayerPrefs::SetInt("level", 99);
    // The obstacle is gone but Save is not called, so 99 exists in memory only and the reopen must
    // bring back 3.
    fs::remove(Tmp());
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 3);
}

TEST_F(PlayerPrefsTest, UnreadableFileIsKeptAsideReportedAndReplaced)
{
    struct Case {
        const char* name;
        std::string content;
    };
    const std::string secret = kSecret;
    // The first three are not valid JSON. The last three are, but their top level is not an
    // object, and that makes them just as unreadable for the store.
    const Case cases[] = {
        { "truncated", "{\"guestId\": \"" + secret },
        { "garbage", "not json " + secret },
        { "empty", "" },
        { "array", "[\"" + secret + "\"]" },
        { "text", "\"" + secret + "\"" },
        { "number", "12" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the files kept aside by the previous case too; otherwise the count of exactly
        // one below would fail from the second case on.
        fs::remove_all(mFile.parent_path());
        mFolder.Write(fs::relative(mFile, mFolder.Path()).string(), c.content);

        LogCapture log;
        Reopen();
        EXPECT_TRUE(log.Contains("unreadable"));
        EXPECT_TRUE(log.Contains(mFile.string()));
        EXPECT_FALSE(log.Contains(secret)) << "the file's content never reaches the log";
        EXPECT_FALSE(PlayerPrefs::HasKey("guestId"));

        auto kept = KeptAside();
        // A fatal check, because front() on an empty vector is undefined.
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(TempFolder::Read(kept.front()), c.content);

        // This write makes a new preferences file, and the reopen after it must find that file
        // readable and leave the kept one alone.
        PlayerPrefs::SetInt("level", 4);
        Reopen();
        EXPECT_EQ(PlayerPrefs::GetInt("level"), 4);
        EXPECT_EQ(TempFolder::Read(kept.front()), c.content) << "the kept file is never overwritten";
    }
}

TEST_F(PlayerPrefsTest, SecondUnreadableFileDoesNotReplaceTheFirstKeptOne)
{
    // Both files go bad in quick succession, so the names chosen for them must differ even without
    // time passing in between.
    for (const char* content : { "{broken one", "{broken two" }) {
        mFolder.Write(fs::relative(mFile, mFolder.Path()).string(), content);
        Reopen();
    }
    auto kept = KeptAside();
    ASSERT_EQ(kept.size(), 2u);
    std::vector<std::string> contents { TempFolder::Read(kept[0]), TempFolder::Read(kept[1]) };
    // The listing order is unspecified, so the two contents are compared with each other and not
    // with a fixed position.
    EXPECT_NE(contents[0], contents[1]);
}

TEST_F(PlayerPrefsTest, MembersOfAnotherTypeAreIgnoredButKept)
{
    // Besides two usable members, this holds a boolean, a fraction, a whole number beyond int
    // (10000000000 against 2147483647), an object and a null.
    mFolder.Write(fs::relative(mFile, mFolder.Path()).string(),
        R"({"level": 3, "name": "Ari", "sound": true, "ratio": 0.5, "huge": 10000000000,)"
        R"( "nested": {"guestId": ")" + std::string(kSecret) + R"("}, "none": null})");
    LogCapture log;
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 3);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Ari");
    for (const char* key : { "sound", "ratio", "huge", "nested", "none" }) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(PlayerPrefs::HasKey(key));
        EXPECT_EQ(PlayerPrefs::GetInt(key, -1), -1);
        // The key is searched together with its quotes, so the same letters inside another word do
        // not count.
        EXPECT_EQ(log.Count(std::string("\"") + key + "\""), 1) << "each ignored member is reported";
    }
    EXPECT_FALSE(log.Contains(kSecret));
    EXPECT_TRUE(KeptAside().empty()) << "a readable object is not kept aside";

    // Writing keeps what this version cannot read, for a version that can.
    PlayerPrefs::SetInt("level", 4);
    // Parses the file directly, because the getters treat these members as absent and could not
    // show that they survived the write.
    auto document = Json::Parse(TempFolder::Read(mFile)).value;
    EXPECT_EQ(document["level"].AsInt(), 4);
    EXPECT_TRUE(document["sound"].IsBool());
    EXPECT_EQ(document["nested"]["guestId"].AsString(), kSecret);

    // A key set again takes the new kind and loses the old value.
    PlayerPrefs::SetString("sound", "off");
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetString("sound"), "off");
}

// What stands where the preferences file should be, made by each case.
struct FileKindCase {
    const char* name;
    // A plain function pointer, so the makers have to be lambdas without captures.
    void (*make)(const fs::path& file);
    const char* reason; // what the log line says of it
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FileKindCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const FileKindCase& c, std::ostream* out) { *out << c.name; }

class PlayerPrefsFileKind : public PlayerPrefsTest, public ::testing::WithParamInterface<FileKindCase> { };

TEST_P(PlayerPrefsFileKind, IsKeptAsideUnreadAndAFreshFileTakesItsPlace)
{
    // Some makers create just the last entry of the path, so its folder has to be there first.
    fs::create_directories(mFile.parent_path());
    GetParam().make(mFile);
    LogCapture log;
    Reopen(); // returns at all: a device or a FIFO used to be read until the program gave up
    EXPECT_TRUE(log.Contains(mFile.string() + " is unreadable (" + GetParam().reason + ")")) << log.Lines().size();
    EXPECT_FALSE(PlayerPrefs::HasKey("level"));
    ASSERT_EQ(KeptAside().size(), 1u);

    PlayerPrefs::SetInt("level", 4);
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 4);
    // symlink_status does not follow links, so a link left in place would fail here even if it led
    // to a regular file.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(mFile)));
}

// The folder is not empty, so it cannot be disposed of by a plain remove. /dev/zero has no end,
// and opening a FIFO for reading normally blocks until a writer appears. The large file is 12
// bytes over the limit: 11 before the padding and one closing brace after it.
const FileKindCase kFileKinds[] = {
    { "Folder", [](const fs::path& file) { fs::create_directories(file / "inside"); }, "not a regular file" },
    { "SymlinkToDevZero", [](const fs::path& file) { fs::create_symlink("/dev/zero", file); }, "not a regular file" },
    { "Fifo", [](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, "not a regular file" },
    { "AboveTheSizeLimit",
        [](const fs::path& file) {
            // Valid JSON, so only its size keeps it from being read.
            std::ofstream(file, std::ios::binary) << "{\"level\": 3" << std::string(PlayerPrefs::kMostFileBytes, ' ') << "}";
        },
        "larger than 4194304 bytes" },
};

// The case name becomes part of the test name, so it has to be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(PlayerPrefs, PlayerPrefsFileKind, ::testing::ValuesIn(kFileKinds),
    [](const ::testing::TestParamInfo<FileKindCase>& info) { return std::string(info.param.name); });

TEST_F(PlayerPrefsTest, StoredValueAboveTheLimitIsDroppedAndTheRestKept)
{
    // One byte over the limit: 8193 against 8192. The same text also sits inside a list, which is
    // measured as well although the store could not return it anyway.
    const std::string huge(PlayerPrefs::kMostValueBytes + 1, 'G');
    mFolder.Write(fs::relative(mFile, mFolder.Path()).string(),
        R"({"vlm_guest_id": ")" + huge + R"(", "level": 3, "name": "Ari", "list": [")" + huge + R"("]})");
    LogCapture log;
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("vlm_guest_id"));
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 3);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Ari");
    EXPECT_EQ(log.Count("\"vlm_guest_id\" holds more than 8192 bytes; dropped"), 1);
    EXPECT_EQ(log.Count("\"list\" holds more than 8192 bytes; dropped"), 1);
    EXPECT_FALSE(log.Contains("GGGG")) << "the value never reaches the log";
    EXPECT_TRUE(KeptAside().empty()) << "the rest of the file is fine";

    PlayerPrefs::SetInt("level", 4);
    // Differs from members of another type, which a write keeps: an oversized value is gone from
    // the file for good.
    EXPECT_EQ(TempFolder::Read(mFile).find(huge), std::string::npos) << "the next write leaves it out";
}

TEST_F(PlayerPrefsTest, TextAboveTheLimitIsNotStored)
{
    PlayerPrefs::SetString("vlm_guest_id", "GUEST_123456");
    const std::string before = TempFolder::Read(mFile);
    LogCapture log;
    PlayerPrefs::SetString("vlm_guest_id", std::string(PlayerPrefs::kMostValueBytes + 1, 'G'));
    // A refused text does not clear the key; the earlier value stays both in memory and in the
    // file.
    EXPECT_EQ(PlayerPrefs::GetString("vlm_guest_id"), "GUEST_123456");
    EXPECT_EQ(TempFolder::Read(mFile), before);
    EXPECT_EQ(log.Count("\"vlm_guest_id\" holds more than"), 1);

    // Exactly 8192 bytes are accepted, so the limit is inclusive.
    const std::string longest(PlayerPrefs::kMostValueBytes, 'k');
    PlayerPrefs::SetString("vlm_guest_id", longest);
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetString("vlm_guest_id"), longest);
}

TEST_F(PlayerPrefsTest, DefaultFileFollowsXdgConfigHomeThenHome)
{
    TempFolder xdg;
    TempFolder home;
    {
        ScopedEnv config("XDG_CONFIG_HOME", xdg.Path().c_str());
        ScopedEnv user("HOME", home.Path().c_str());
        // An empty path selects the default file, worked out from the environment at the time of
        // this call. Both variables are set here, so XDG_CONFIG_HOME has to win.
        PlayerPrefs::SetFile({});
        EXPECT_EQ(PlayerPrefs::File(), xdg.Path() / "velmora" / "prefs.json");
        PlayerPrefs::SetInt("level", 1);
        EXPECT_TRUE(fs::exists(xdg.Path() / "velmora" / "prefs.json"));
    }
    {
        ScopedEnv config("XDG_CONFIG_HOME", nullptr);
        ScopedEnv user("HOME", home.Path().c_str());
        PlayerPrefs::SetFile({});
        EXPECT_EQ(PlayerPrefs::File(), home.Path() / ".config" / "velmora" / "prefs.json");
    }
    {
        // The XDG rules ignore a relative folder.
        ScopedEnv config("XDG_CONFIG_HOME", "relative/config");
        ScopedEnv user("HOME", home.Path().c_str());
        PlayerPrefs::SetFile({});
        EXPECT_EQ(PlayerPrefs::File(), home.Path() / ".config" / "velmora" / "prefs.json");
    }
    // The store is static and would otherwise keep pointing below the home folder that is removed
    // when this test ends.
    PlayerPrefs::SetFile(mFile);
}
