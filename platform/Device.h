#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace velmora::platform {

// The language of the player's system, as far as the game tells them apart.
enum class SystemLanguage {
    Unknown,
    English,
    Chinese,            // "zh" with no region
    ChineseSimplified,  // zh_CN, zh_SG
    ChineseTraditional, // zh_TW, zh_HK, zh_MO
    Korean,
    Japanese,
};

// What the game asks about the machine, and the one way out to a browser. Inside this
// class the enum is spelled platform::SystemLanguage, since a member function shares its name.
class Device {
public:
    // The language and region of a POSIX locale name ("zh_CN.UTF-8" -> ChineseSimplified, "CN").
    struct Locale {
        platform::SystemLanguage language = platform::SystemLanguage::Unknown;
        std::string region; // upper case, "" when the name has none
    };
    // Reads a locale name of the form language[_REGION][.codeset][@modifier]; "C" and
    // "POSIX" are Unknown with no region.
    static Locale ParseLocale(std::string_view name);

    // From the first non-empty of LC_ALL, LC_MESSAGES, LANG.
    static platform::SystemLanguage SystemLanguage();
    // "KR", "CN", "US"... from the same variable; "" when it names none.
    static std::string Region();
    // Kernel name, release and machine from uname ("Linux 6.1.0-18-amd64 x86_64").
    static std::string OperatingSystem();
    // The version of this client, sent to the server.
    static std::string AppVersion();

    // Replaces what the machine says (tests, a support build); an unset field keeps the
    // real value.
    struct Overrides {
        std::optional<platform::SystemLanguage> language;
        std::optional<std::string> region;
        std::optional<std::string> operatingSystem;
        std::optional<std::string> appVersion;
    };
    static void SetOverrides(Overrides overrides);
    static void ClearOverrides();

    // Opens an http:// or https:// URL in the user's browser (xdg-open, not waited for).
    // Any other scheme, or a URL with spaces or control characters, is refused (logged)
    // and gives false; true when the opener started.
    static bool OpenURL(const std::string& url);
    // Replaces the launcher (tests record the URL instead); an empty function restores it.
    using UrlOpener = std::function<bool(const std::string&)>;
    static void SetUrlOpener(UrlOpener opener);
};

} // namespace velmora::platform
