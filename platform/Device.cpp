/*
 * Answers questions about the machine and opens web pages in the user's browser. Language and
 * region come from the locale variables through ParseLocale, the system description from uname and
 * the version from a constant, but a set override wins over each of them. OpenURL checks the
 * address, logs only its host and passes it to the installed opener or, without one, to a spawned
 * xdg-open. Overrides and opener share one mutex-guarded state that any thread may reach.
 */
#include "platform/Device.h"

#include "platform/Log.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

#include <signal.h>
#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>

extern char** environ;

namespace velmora::platform {

namespace {

constexpr const char* kAppVersion = "1.0.11";

// The mutex guards both other fields; callers copy what they need under the lock and do slower
// work after releasing it.
struct DeviceState {
    std::mutex mutex;
    Device::Overrides overrides;
    Device::UrlOpener opener;
};

DeviceState& State()
{
    static DeviceState state;
    return state;
}

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
bool IsAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string LocaleName()
{
    // A variable that is set but empty is skipped like an unset one, so the next in the list still
    // gets its turn.
    for (const char* variable : { "LC_ALL", "LC_MESSAGES", "LANG" })
        if (const char* value = std::getenv(variable); value != nullptr && *value != '\0')
            return value;
    return {};
}

// Only the text is lowered, so the prefix must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (Lower(text[i]) != prefix[i])
            return false;
    return true;
}

// The scheme of a refused URL, cut to the characters a scheme may hold, for the log line:
// the rest of a URL may carry a token.
std::string SchemeForLog(std::string_view url)
{
    std::string scheme;
    for (char c : url) {
        // Stops at the first character outside the scheme's set, normally the colon, or once 16
        // characters are kept; "ftp:" gives "ftp", and a text starting with "/" gives "(none)".
        if (!(IsAlpha(c) || IsDigit(c) || c == '+' || c == '-' || c == '.') || scheme.size() >= 16)
            break;
        scheme += c;
    }
    return scheme.empty() ? std::string("(none)") : scheme;
}

// True means only that the process was started: what xdg-open does afterwards, including its exit
// status, is not reported back.
bool SpawnOpener(const std::string& url)
{
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // The browser should not inherit signals the game blocks on its threads.
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);

    // An argument array, never a shell: the URL cannot be read as a command.
    std::string program = "xdg-open";
    // argv needs writable char pointers, so program and URL are held in local strings that outlive
    // the spawn call.
    std::string argument = url;
    char* argv[] = { program.data(), argument.data(), nullptr };
    pid_t pid = 0;
    int error = posix_spawnp(&pid, program.c_str(), nullptr, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    if (error != 0) {
        Log::Error(std::string("[Device] cannot start xdg-open: ") + std::strerror(error));
        return false;
    }
    // Reaped on the side so that the game does not wait and leaves no zombie behind.
    std::thread([pid] {
        int status = 0;
        // waitpid is repeated when a signal interrupts it. The thread holds only a copy of the
        // pid, so it can outlive this function.
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) { }
    }).detach();
    return true;
}

} // namespace

Device::Locale Device::ParseLocale(std::string_view name)
{
    Locale locale;
    // Cuts codeset and modifier first, so "C.UTF-8" is recognised as "C" below; with neither
    // present, find_first_of gives npos and the whole name stays.
    name = name.substr(0, name.find_first_of(".@"));
    if (name.empty() || name == "C" || name == "POSIX")
        return locale;

    size_t split = name.find_first_of("_-");
    std::string language;
    for (char c : name.substr(0, split))
        language += Lower(c);
    if (split != std::string_view::npos) {
        // Everything after the first separator must be a two-letter or three-digit region. "zh_TW"
        // gives "TW", while "zh_Hant_TW" leaves "Hant_TW", which fits neither form, so the region
        // stays empty and the language becomes plain Chinese.
        std::string_view region = name.substr(split + 1);
        bool letters = region.size() == 2 && IsAlpha(region[0]) && IsAlpha(region[1]);
        bool digits = region.size() == 3 && IsDigit(region[0]) && IsDigit(region[1]) && IsDigit(region[2]);
        if (letters || digits)
            for (char c : region)
                locale.region += Upper(c);
    }

    if (language == "en") {
        locale.language = platform::SystemLanguage::English;
    } else if (language == "zh") {
        const std::string& r = locale.region;
        if (r == "CN" || r == "SG")
            locale.language = platform::SystemLanguage::ChineseSimplified;
        else if (r == "TW" || r == "HK" || r == "MO")
            locale.language = platform::SystemLanguage::ChineseTraditional;
        else
            locale.language = platform::SystemLanguage::Chinese;
    } else if (language == "ko") {
        locale.language = platform::SystemLanguage::Korean;
    } else if (language == "ja") {
        locale.language = platform::SystemLanguage::Japanese;
    }
    return locale;
}

platform::SystemLanguage Device::SystemLanguage()
{
    {
        // The inner scope releases the lock before the environment is read, so the mutex covers
        // only the override.
        auto& state = State();
        std::lock_guard lock(state.mutex);
        if (state.overrides.language)
            return *state.overrides.language;
    }
    return ParseLocale(LocaleName()).language;
}

std::string Device::Region()
{
    {
        auto& state = State();
        std::lock_guard lock(state.mutex);
        if (state.overrides.region)
            return *state.overrides.region;
    }
    return ParseLocale(LocaleName()).region;
}

std::string Device::OperatingSystem()
{
    {
        auto& state = State();
        std::lock_guard lock(state.mutex);
        if (state.overrides.operatingSystem)
            return *state.overrides.operatingSystem;
    }
    struct utsname names { };
    if (::uname(&names) != 0)
        return "Linux";
    return std::string(names.sysname) + " " + names.release + " " + names.machine;
}

std::string Device::AppVersion()
{
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.overrides.appVersion ? *state.overrides.appVersion : std::string(kAppVersion);
}

void Device::SetOverrides(Overrides overrides)
{
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.overrides = std::move(overrides);
}

void Device::ClearOverrides() { SetOverrides({}); }

bool Device::OpenURL(const std::string& url)
{
    // Holds the length of the matched scheme with its slashes, later used to cut it off; 0 doubles
    // as the mark for a scheme that is refused.
    size_t schemeLength = StartsWithNoCase(url, "https://") ? 8 : StartsWithNoCase(url, "http://") ? 7 : 0;
    if (schemeLength == 0) {
        Log::Warning("[Device] refused to open a " + SchemeForLog(url) + " URL: only http and https are opened");
        return false;
    }
    // Read as unsigned so that bytes from 0x80 up, as in UTF-8 text, are not negative and do not
    // fall under the 0x20 limit.
    for (unsigned char c : url) {
        if (c <= 0x20 || c == 0x7f) {
            Log::Warning("[Device] refused to open a URL holding a space or a control character");
            return false;
        }
    }
    // Only the host goes to the log: user info, path and query may carry a token.
    std::string_view authority = std::string_view(url).substr(schemeLength);
    // The authority ends at the first slash, question mark or hash. The last "@" in it then ends
    // the user info: "user:pw@host/page" becomes "user:pw@host" and then "host". A port stays in
    // the logged text.
    authority = authority.substr(0, authority.find_first_of("/?#"));
    if (size_t at = authority.rfind('@'); at != std::string_view::npos)
        authority.remove_prefix(at + 1);
    if (authority.empty()) {
        Log::Warning("[Device] refused to open a URL with no host");
        return false;
    }
    Log::Info("[Device] opening a page on " + std::string(authority));

    UrlOpener opener;
    {
        auto& state = State();
        std::lock_guard lock(state.mutex);
        // Copied under the lock and called after it: the mutex is not recursive, so an opener that
        // called SetUrlOpener while it was held would lock it twice.
        opener = state.opener;
    }
    return opener ? opener(url) : SpawnOpener(url);
}

void Device::SetUrlOpener(UrlOpener opener)
{
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.opener = std::move(opener);
}

} // namespace velmora::platform
