/*
 * Checks how a list of arguments becomes either a set of launch options or an error text. The good
 * cases compare the fields of the parsed result. The bad cases sit in one table that feeds a
 * parameterized test, which expects no result and a message of a single line. The last test holds
 * the usage text against the option list that LaunchOptions itself publishes. Each test passes in
 * its own error string, so the tests share no state.
 */
#include "platform/LaunchOptions.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using velmora::platform::LaunchOptions;

namespace {

// Lets a test write its arguments as a braced list. Failure shows as an empty optional, with the
// reason left in the error string.
std::optional<LaunchOptions> Parse(const std::vector<std::string>& arguments, std::string& error)
{
    return LaunchOptions::Parse(arguments, error);
}

TEST(LaunchOptions, ReadsEveryOptionOfBothRunModes)
{
    // Starts filled, so the check below proves that a successful parse clears the text and doesn't
    // just leave it alone.
    std::string error = "stale";
    const auto options = Parse({ "--headless", "--frames", "600", "--screenshot", "out.png", "--size", "1080x1920",
                                   "--resources", "res", "--server-list", "http://127.0.0.1:8080/public/list.json",
                                   "--sprite-names" },
        error);
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(error.empty());
    EXPECT_TRUE(options->headless);
    EXPECT_EQ(options->frames, 600);
    EXPECT_EQ(options->screenshot, "out.png");
    EXPECT_EQ(options->width, 1080);
    EXPECT_EQ(options->height, 1920);
    EXPECT_EQ(options->resources, "res");
    EXPECT_EQ(options->serverList, "http://127.0.0.1:8080/public/list.json");
    EXPECT_TRUE(options->spriteNames);
    EXPECT_FALSE(options->help);
}

TEST(LaunchOptions, NoArgumentsMeanAWindowOfTheDefaultSizeUntilQuit)
{
    std::string error;
    const auto options = Parse({}, error);
    ASSERT_TRUE(options);
    EXPECT_FALSE(options->headless);
    // No limit is an empty optional, not a number such as 0, which the parser refuses as a frame
    // count.
    EXPECT_FALSE(options->frames.has_value());
    EXPECT_EQ(options->width, 540);
    EXPECT_EQ(options->height, 960);
    EXPECT_TRUE(options->screenshot.empty());
    EXPECT_TRUE(options->resources.empty());
}

// Tries both ends of the range in one argument: 8192 and 1 pass here, while 8193 and 0 are refused
// in the table below.
TEST(LaunchOptions, TheLargestSizeIsAccepted)
{
    std::string error;
    const auto options = Parse({ "--size", "8192x1" }, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->width, 8192);
    EXPECT_EQ(options->height, 1);
}

struct BadCase {
    const char* name;
    std::vector<std::string> arguments;
    const char* says; // a part of the one line that explains it
};

// GoogleTest finds this through the namespace of BadCase, so it must stay beside the type. Without
// it a failing case would be printed as raw bytes.
void PrintTo(const BadCase& c, std::ostream* out) { *out << c.name; }

class LaunchOptionsBad : public ::testing::TestWithParam<BadCase> { };

TEST_P(LaunchOptionsBad, IsOneLineThatNamesTheOption)
{
    std::string error;
    EXPECT_FALSE(Parse(GetParam().arguments, error));
    EXPECT_NE(error.find(GetParam().says), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

// Most entries expect the refused value quoted back. A word that starts with two dashes is not
// taken as a value, so "--frames --headless" reports a missing number, while "-5" is taken and
// refused as a bad one. 99999999999 does not fit a 32-bit integer and must be refused, not wrapped
// into some valid count.
const BadCase kBadCases[] = {
    { "FramesNotANumber", { "--headless", "--frames", "abc" }, "--frames needs a whole number of frames, 1 or more, not \"abc\"" },
    { "FramesNegative", { "--frames", "-5" }, "not \"-5\"" },
    { "FramesZero", { "--frames", "0" }, "not \"0\"" },
    { "FramesBeyondAnInteger", { "--frames", "99999999999" }, "--frames" },
    { "FramesWithoutAValue", { "--frames" }, "--frames needs a number of frames" },
    { "FramesFollowedByAnOption", { "--frames", "--headless" }, "--frames needs a number of frames" },
    { "SizeZero", { "--size", "0x0" }, "--size needs WIDTHxHEIGHT in pixels, each from 1 to 8192, not \"0x0\"" },
    { "SizeAboveTheBound", { "--size", "8193x960" }, "not \"8193x960\"" },
    { "SizeOneNumber", { "--size", "540" }, "not \"540\"" },
    { "SizeWithoutAValue", { "--size" }, "--size needs WIDTHxHEIGHT" },
    { "ResourcesWithoutAFolder", { "--resources" }, "--resources needs a folder" },
    { "ResourcesFollowedByAnOption", { "--resources", "--headless" }, "--resources needs a folder" },
    { "ScreenshotWithoutAFile", { "--headless", "--screenshot" }, "--screenshot needs a file name" },
    { "ScreenshotEmptyName", { "--screenshot", "" }, "--screenshot needs a file name" },
    { "ServerListWithoutAUrl", { "--server-list" }, "--server-list needs the URL" },
    { "ServerListNotHttp", { "--server-list", "servers.json" }, "not \"servers.json\"" },
    { "UnknownOption", { "--fullscreen" }, "unknown option \"--fullscreen\"" },
    { "UnknownShortOption", { "-h" }, "unknown option \"-h\"" },
    { "StrayWord", { "--headless", "lobby" }, "unexpected argument \"lobby\"" },
};

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(LaunchOptions, LaunchOptionsBad, ::testing::ValuesIn(kBadCases),
    [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

TEST(LaunchOptions, HelpIsReadWhateverElseIsGiven)
{
    std::string error;
    const auto options = Parse({ "--headless", "--help" }, error);
    ASSERT_TRUE(options);
    EXPECT_TRUE(options->help);
}

TEST(LaunchOptions, UsageListsEveryOptionOnALineOfItsOwn)
{
    const std::string usage = LaunchOptions::Usage("velmora");
    // A search backwards from position 0 can match only at the very start, so this tests a prefix.
    EXPECT_EQ(usage.rfind("usage: velmora ", 0), 0u) << usage;
    for (const auto& option : LaunchOptions::Options()) {
        // The spaces on both sides keep an option from being found inside a longer one. Looping
        // over Options() means a new option is checked here without a change to the test.
        const std::string line = "  " + std::string(option.option) + " ";
        EXPECT_NE(usage.find(line), std::string::npos) << option.option;
        EXPECT_NE(usage.find(std::string(option.effect) + "\n"), std::string::npos) << option.option;
    }
}

} // namespace
