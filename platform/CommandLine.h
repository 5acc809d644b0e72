#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::platform {

// The program's arguments, for the services that read a setting from them
// ("--server-list URL", "--resources DIR", "--headless", ...).
class CommandLine {
public:
    static void Set(int argc, const char* const* argv);
    static void Set(std::vector<std::string> arguments);
    // Whether a flag is present ("--headless").
    static bool Has(std::string_view flag);
    // The word after a flag ("--frames 10" gives "10"); nothing when absent or last.
    static std::optional<std::string> Value(std::string_view flag);
    // The word after a flag as a whole number; nothing when absent or not a number.
    static std::optional<int> IntValue(std::string_view flag);
    static const std::vector<std::string>& Arguments();
};

} // namespace velmora::platform
