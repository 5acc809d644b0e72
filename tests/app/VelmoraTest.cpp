// The velmora program itself, started as a newcomer starts it: its options, its exit codes,
// what it says without a display, and the log of a headless run against the local server.
#include "platform/LaunchOptions.h"
#include "platform/TempFolder.h"
#include "support/ChildProcess.h"
#include "support/LocalServerProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace velmora {
namespace {

using namespace std::chrono_literals;
using platform::LaunchOptions;
using test::ChildProcess;

std::filesystem::path Program() { return ChildProcess::Beside("velmora"); }

// A machine of the test's own: an empty home for the preferences and no display.
ChildProcess::Environment Newcomer(const tests::TempFolder& home)
{
    return { { { "HOME", home.Path().string() } }, { "XDG_CONFIG_HOME", "DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER" } };
}

class VelmoraProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!std::filesystem::exists(Program()))
            GTEST_SKIP() << "velmora is not built beside this test program";
    }
    tests::TempFolder home;
};

TEST_F(VelmoraProgram, HelpPrintsTheUsageAndSucceeds)
{
    ChildProcess run(Program(), { "--help" }, Newcomer(home));
    EXPECT_EQ(run.Wait(10s), 0);
    EXPECT_EQ(run.Output(), LaunchOptions::Usage("velmora"));
    EXPECT_TRUE(run.Errors().empty()) << run.Errors();
}

struct ArgumentCase {
    const char* name;
    std::vector<std::string> arguments;
    const char* firstLine;
};

void PrintTo(const ArgumentCase& c, std::ostream* out) { *out << c.name; }

class VelmoraBadArgument : public VelmoraProgram, public ::testing::WithParamInterface<ArgumentCase> { };

TEST_P(VelmoraBadArgument, SaysWhatIsWrongShowsTheUsageAndExitsWithTwo)
{
    ChildProcess run(Program(), GetParam().arguments, Newcomer(home));
    EXPECT_EQ(run.Wait(10s), 2);
    EXPECT_EQ(run.Errors(), "velmora: " + std::string(GetParam().firstLine) + "\n" + LaunchOptions::Usage("velmora"));
    EXPECT_TRUE(run.Output().empty()) << run.Output();
}

const ArgumentCase kArgumentCases[] = {
    { "FramesNotANumber", { "--headless", "--frames", "abc" }, "--frames needs a whole number of frames, 1 or more, not \"abc\"" },
    { "FramesNegative", { "--headless", "--frames", "-5" }, "--frames needs a whole number of frames, 1 or more, not \"-5\"" },
    { "SizeZero", { "--size", "0x0" }, "--size needs WIDTHxHEIGHT in pixels, each from 1 to 8192, not \"0x0\"" },
    { "SizeAboveTheBound", { "--headless", "--size", "10000x960" }, "--size needs WIDTHxHEIGHT in pixels, each from 1 to 8192, not \"10000x960\"" },
    { "ResourcesWithoutAFolder", { "--headless", "--resources" }, "--resources needs a folder" },
    { "UnknownOption", { "--headless", "--fast" }, "unknown option \"--fast\"" },
};

INSTANTIATE_TEST_SUITE_P(Velmora, VelmoraBadArgument, ::testing::ValuesIn(kArgumentCases),
    [](const ::testing::TestParamInfo<ArgumentCase>& info) { return std::string(info.param.name); });

TEST_F(VelmoraProgram, FolderWithoutTheGameIsRefused)
{
    ChildProcess run(Program(), { "--headless", "--resources", "/etc" }, Newcomer(home));
    EXPECT_EQ(run.Wait(10s), 1);
    EXPECT_NE(run.Errors().find("velmora: /etc holds no game resources (no Scenes/Splash.json)\n"), std::string::npos)
        << run.Errors();
}

TEST_F(VelmoraProgram, WithoutADisplayAWindowIsRefusedInsteadOfRunningOffscreen)
{
    ChildProcess run(Program(), {}, Newcomer(home));
    EXPECT_EQ(run.Wait(10s), 1) << "it ends by itself, before the time limit";
    EXPECT_EQ(run.Errors(), "velmora: no display: run with --headless, or under xvfb-run\n");
}

// The game's options table of the README (the first table after the paragraph on
// build/velmora), each row as "option | effect" without the backticks.
std::set<std::string> ReadmeOptionRows()
{
    std::ifstream in(std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "README.md");
    std::set<std::string> rows;
    bool found = false, inTable = false;
    for (std::string line; std::getline(in, line);) {
        found = found || line.starts_with("`build/velmora` opens");
        if (!found)
            continue;
        if (inTable && !line.starts_with("|"))
            break;
        inTable = inTable || line.starts_with("|");
        if (!line.starts_with("| `--"))
            continue;
        std::string row;
        for (char c : line)
            if (c != '`')
                row += c;
        rows.insert(row);
    }
    return rows;
}

TEST(VelmoraReadme, OptionsTableMatchesTheUsage)
{
    std::set<std::string> usage;
    for (const auto& option : LaunchOptions::Options())
        usage.insert("| " + std::string(option.option) + " | " + std::string(option.effect) + " |");
    EXPECT_EQ(ReadmeOptionRows(), usage);
}

// The road a newcomer's scripts/play.sh takes, without a window: the local server of the run
// command and the game pointed at it, the last frame written as a picture.
TEST_F(VelmoraProgram, HeadlessRoadAgainstTheLocalServerLogsNoError)
{
    if (!test::LocalServerProcess::Exists())
        GTEST_SKIP() << "velmora-localserver is not built beside this test program";
    const auto serverLog = home.Path() / "localserver.log";
    test::LocalServerProcess server({ "--state", (home.Path() / "localserver.json").string(), "--fresh" }, serverLog.string());
    ASSERT_FALSE(server.Url().empty()) << "the local server gave no address";

    const auto shot = home.Path() / "last.png";
    ChildProcess game(Program(),
        { "--headless", "--frames", "360", "--screenshot", shot.string(), "--server-list",
            server.Url() + "/public/servers_live_v1.json" },
        Newcomer(home));
    EXPECT_EQ(game.Wait(60s), 0) << game.Errors();
    server.Stop();

    std::istringstream lines(game.Output() + game.Errors());
    for (std::string line; std::getline(lines, line);) {
        EXPECT_EQ(line.find("[error]"), std::string::npos) << line;
        EXPECT_EQ(line.find("ALSA"), std::string::npos) << "a headless run opens no sound output: " << line;
    }
    EXPECT_TRUE(std::filesystem::exists(shot));
    // Six seconds of frames reach the intro's first answers: it asked for the update check.
    std::ifstream in(serverLog);
    const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(log.find("/checkUpdate"), std::string::npos) << log;
}

} // namespace
} // namespace velmora
