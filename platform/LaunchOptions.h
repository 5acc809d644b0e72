#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::platform {

// What the velmora program is asked to do, read from its arguments in one place with one rule
// for a window and a headless run alike: an option it does not know, a missing value or a
// value out of range is an error that names the option, never a default kept in silence.
struct LaunchOptions {
    // One option of the usage text, as the README's table lists it too.
    struct OptionHelp {
        std::string_view option; // "--frames N"
        std::string_view effect;
    };

    static constexpr int kDefaultHeadlessFrames = 120;
    static constexpr int kLargestSide = 8192;

    bool help = false;
    bool headless = false;
    std::optional<int> frames;        // absent: kDefaultHeadlessFrames headless, until quit in a window
    std::filesystem::path screenshot; // empty: none
    int width = 540;
    int height = 960;
    std::filesystem::path resources; // empty: found beside the executable
    std::string serverList;          // empty: the built-in one
    bool spriteNames = false;

    // The options of the arguments (the program's name left out); nothing when they are
    // wrong, with error set to the one line that says why.
    static std::optional<LaunchOptions> Parse(const std::vector<std::string>& arguments, std::string& error);

    // Every option in the order the usage text lists them.
    static const std::vector<OptionHelp>& Options();
    // The usage text: a synopsis line, then one line per option.
    static std::string Usage(std::string_view program);
};

} // namespace velmora::platform
