#include "platform/PlayerPrefs.h"

#include "platform/Json.h"
#include "platform/Log.h"

#include <cerrno>
#include <cstdint>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velmora::platform {

namespace fs = std::filesystem;

namespace {

using Value = std::variant<int, std::string>;

struct PrefsState {
    std::mutex mutex;
    bool loaded = false;
    bool explicitFile = false;
    fs::path file;
    std::map<std::string, Value, std::less<>> values;
    // Members of a kind we do not read (a boolean, a fraction, an object): not visible to
    // the getters, but written back as they were so that nothing is lost.
    std::map<std::string, Json, std::less<>> foreign;
    // Empty when the file may be written; otherwise why changes stay in memory only.
    std::string readOnlyReason;
};

PrefsState& State()
{
    static PrefsState state;
    return state;
}

std::string ErrorText(int error) { return std::strerror(error); }

fs::path DefaultFile()
{
    // The XDG rules ignore a relative XDG_CONFIG_HOME.
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config != nullptr && *config == '/')
        return fs::path(config) / "velmora" / "prefs.json";
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        return fs::path(home) / ".config" / "velmora" / "prefs.json";
    return {};
}

enum class ReadResult { Read, Failed, TooLarge };

// Reads the whole file, but never more than the store's limit: a file that grows while it is
// read (or lied about its size) stops being read one byte past it.
ReadResult ReadFd(int fd, std::string& out)
{
    char buffer[4096];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return ReadResult::Failed;
        if (n == 0)
            return ReadResult::Read;
        out.append(buffer, static_cast<size_t>(n));
        if (out.size() > PlayerPrefs::kMostFileBytes)
            return ReadResult::TooLarge;
    }
}

std::string TooLargeReason() { return "larger than " + std::to_string(PlayerPrefs::kMostFileBytes) + " bytes"; }

// Whether a member may stay in the store; a longer one is reported (by its key when the key
// is short enough to print) and left out.
bool FitsTheStore(const PrefsState& state, std::string_view key, size_t valueBytes)
{
    if (key.size() <= PlayerPrefs::kMostValueBytes && valueBytes <= PlayerPrefs::kMostValueBytes)
        return true;
    const std::string which = key.size() <= 64 ? "\"" + std::string(key) + "\"" : "a key of " + std::to_string(key.size()) + " bytes";
    Log::Warning("[PlayerPrefs] " + state.file.string() + ": " + which + " holds more than "
        + std::to_string(PlayerPrefs::kMostValueBytes) + " bytes; dropped");
    return false;
}

bool WriteFd(int fd, std::string_view data)
{
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Creates the missing folders of dir, each 0700 (the prefs hold the sign-in id).
bool EnsureDirectory(const fs::path& dir, std::string& error)
{
    fs::path prefix;
    for (const auto& part : dir) {
        prefix /= part;
        if (::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) {
            error = "cannot create " + prefix.string() + ": " + ErrorText(errno);
            return false;
        }
    }
    struct stat info { };
    if (::stat(dir.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        error = dir.string() + " is not a folder";
        return false;
    }
    return true;
}

// Moves an unreadable file out of the way under a name of its own, never over another one.
void KeepAside(PrefsState& state, const std::string& why)
{
    std::string base = state.file.string() + ".bad-" + std::to_string(std::time(nullptr));
    std::string target = base;
    for (int n = 1; fs::symlink_status(target).type() != fs::file_type::not_found; ++n)
        target = base + "-" + std::to_string(n);
    if (::rename(state.file.c_str(), target.c_str()) != 0) {
        state.readOnlyReason = "the unreadable file could not be kept aside";
        Log::Error("[PlayerPrefs] " + state.file.string() + " is unreadable (" + why + ") and cannot be moved to "
            + target + ": " + ErrorText(errno) + "; changes stay in memory");
        return;
    }
    Log::Error("[PlayerPrefs] " + state.file.string() + " is unreadable (" + why + "); kept as " + target
        + "; starting with no preferences");
}

void LoadFile(PrefsState& state)
{
    state.loaded = true;
    state.values.clear();
    state.foreign.clear();
    state.readOnlyReason.clear();
    if (!state.explicitFile)
        state.file = DefaultFile();
    if (state.file.empty()) {
        state.readOnlyReason = "no configuration folder (neither XDG_CONFIG_HOME nor HOME is set)";
        Log::Error("[PlayerPrefs] " + state.readOnlyReason + "; preferences stay in memory");
        return;
    }

    // Not blocking: a FIFO in the file's place must not hold the game up before it is seen.
    int fd = ::open(state.file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT)
            return; // first run
        state.readOnlyReason = "the file cannot be read";
        Log::Error("[PlayerPrefs] cannot read " + state.file.string() + ": " + ErrorText(errno)
            + "; changes stay in memory");
        return;
    }
    struct stat info { };
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        KeepAside(state, "not a regular file");
        return;
    }
    if (static_cast<uintmax_t>(info.st_size) > PlayerPrefs::kMostFileBytes) {
        ::close(fd);
        KeepAside(state, TooLargeReason());
        return;
    }
    std::string text;
    const ReadResult result = ReadFd(fd, text);
    int readError = errno;
    ::close(fd);
    if (result == ReadResult::TooLarge) {
        KeepAside(state, TooLargeReason());
        return;
    }
    if (result == ReadResult::Failed) {
        state.readOnlyReason = "the file cannot be read";
        Log::Error("[PlayerPrefs] cannot read " + state.file.string() + ": " + ErrorText(readError)
            + "; changes stay in memory");
        return;
    }

    // The parser's message may quote the text, which holds the values: it is not logged.
    auto parsed = Json::Parse(text);
    if (!parsed.Ok()) {
        KeepAside(state, "malformed JSON");
        return;
    }
    if (!parsed.value.IsObject()) {
        KeepAside(state, "not a JSON object");
        return;
    }
    for (auto& [key, value] : parsed.value.Members()) {
        if (value.IsString()) {
            std::string text = value.AsString();
            if (FitsTheStore(state, key, text.size()))
                state.values[key] = std::move(text);
            continue;
        }
        if (value.IsNumber()) {
            auto number = value.GetInteger();
            if (number && *number >= INT_MIN && *number <= INT_MAX) {
                state.values[key] = static_cast<int>(*number);
                continue;
            }
        }
        if (!FitsTheStore(state, key, value.Dump().size()))
            continue;
        Log::Warning("[PlayerPrefs] " + state.file.string() + ": \"" + key
            + "\" is neither an integer nor a text; ignored");
        state.foreign[key] = value;
    }
}

PrefsState& Loaded()
{
    auto& state = State();
    if (!state.loaded)
        LoadFile(state);
    return state;
}

// Writes the whole store: a new file beside the old one, synced, then renamed over it, so
// that a crash at any point leaves either the old file or the new one.
bool WriteFile(PrefsState& state)
{
    if (!state.readOnlyReason.empty()) {
        Log::Warning("[PlayerPrefs] not writing " + state.file.string() + ": " + state.readOnlyReason);
        return false;
    }

    std::string text;
    try {
        Json document = Json::Object();
        for (const auto& [key, value] : state.foreign)
            document.Set(key, value);
        for (const auto& [key, value] : state.values) {
            if (const int* number = std::get_if<int>(&value))
                document.Set(key, Json(*number));
            else
                document.Set(key, Json(std::get<std::string>(value)));
        }
        text = document.Dump();
    } catch (const std::exception&) {
        Log::Error("[PlayerPrefs] cannot encode the preferences (a text that is not UTF-8?); "
                   + state.file.string() + " left as it was");
        return false;
    }

    const fs::path dir = state.file.parent_path().empty() ? fs::path(".") : state.file.parent_path();
    std::string error;
    if (!EnsureDirectory(dir, error)) {
        Log::Error("[PlayerPrefs] " + error);
        return false;
    }

    const std::string tmp = state.file.string() + ".tmp";
    auto openTemp = [&] { return ::open(tmp.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC | O_NOFOLLOW, 0600); };
    int fd = openTemp();
    if (fd < 0 && errno == EEXIST) {
        // Left by a write that was interrupted; the real file is still the previous one.
        Log::Warning("[PlayerPrefs] removing a stale " + tmp);
        if (::unlink(tmp.c_str()) != 0) {
            Log::Error("[PlayerPrefs] cannot remove " + tmp + ": " + ErrorText(errno) + "; "
                + state.file.string() + " left as it was");
            return false;
        }
        fd = openTemp();
    }
    if (fd < 0) {
        Log::Error("[PlayerPrefs] cannot create " + tmp + ": " + ErrorText(errno) + "; "
            + state.file.string() + " left as it was");
        return false;
    }

    auto fail = [&](const std::string& what) {
        int saved = errno;
        if (fd >= 0)
            ::close(fd);
        ::unlink(tmp.c_str());
        Log::Error("[PlayerPrefs] " + what + " " + tmp + ": " + ErrorText(saved) + "; " + state.file.string()
            + " left as it was");
        return false;
    };
    // The creation mode is filtered by the umask; set it exactly.
    if (::fchmod(fd, 0600) != 0)
        return fail("cannot set the mode of");
    if (!WriteFd(fd, text))
        return fail("cannot write");
    if (::fsync(fd) != 0)
        return fail("cannot sync");
    int closed = ::close(fd);
    fd = -1;
    if (closed != 0)
        return fail("cannot close");
    if (::rename(tmp.c_str(), state.file.c_str()) != 0)
        return fail("cannot rename");

    // The rename itself is only durable once the folder is synced.
    int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0 || ::fsync(dirFd) != 0)
        Log::Warning("[PlayerPrefs] cannot sync " + dir.string() + ": " + ErrorText(errno));
    if (dirFd >= 0)
        ::close(dirFd);
    return true;
}

} // namespace

int PlayerPrefs::GetInt(std::string_view key, int defaultValue)
{
    std::lock_guard lock(State().mutex);
    auto& state = Loaded();
    auto found = state.values.find(key);
    if (found == state.values.end())
        return defaultValue;
    const int* number = std::get_if<int>(&found->second);
    return number ? *number : defaultValue;
}

void PlayerPrefs::SetInt(std::string_view key, int value)
{
    std::lock_guard lock(State().mutex);
    auto& state = Loaded();
    if (!FitsTheStore(state, key, 0))
        return;
    std::string name(key);
    state.foreign.erase(name);
    state.values[name] = value;
    WriteFile(state);
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue)
{
    std::lock_guard lock(State().mutex);
    auto& state = Loaded();
    auto found = state.values.find(key);
    if (found == state.values.end())
        return std::string(defaultValue);
    const std::string* text = std::get_if<std::string>(&found->second);
    return text ? *text : std::string(defaultValue);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value)
{
    std::lock_guard lock(State().mutex);
    auto& state = Loaded();
    if (!FitsTheStore(state, key, value.size()))
        return;
    std::string name(key);
    state.foreign.erase(name);
    state.values[name] = std::string(value);
    WriteFile(state);
}

bool PlayerPrefs::HasKey(std::string_view key)
{
    std::lock_guard lock(State().mutex);
    auto& state = Loaded();
    return state.values.find(key) != state.values.end();
}

void PlayerPrefs::DeleteKey(std::string_view key)
{
    std::lock_guard lock(State().mutex);
    auto& state = Loaded();
    bool had = false;
    if (auto found = state.values.find(key); found != state.values.end()) {
        state.values.erase(found);
        had = true;
    }
    if (auto found = state.foreign.find(key); found != state.foreign.end()) {
        state.foreign.erase(found);
        had = true;
    }
    if (had)
        WriteFile(state);
}

void PlayerPrefs::DeleteAll()
{
    std::lock_guard lock(State().mutex);
    auto& state = Loaded();
    state.values.clear();
    state.foreign.clear();
    WriteFile(state);
}

bool PlayerPrefs::Save()
{
    std::lock_guard lock(State().mutex);
    return WriteFile(Loaded());
}

void PlayerPrefs::SetFile(const fs::path& file)
{
    std::lock_guard lock(State().mutex);
    auto& state = State();
    state.explicitFile = !file.empty();
    state.file = file;
    LoadFile(state);
}

fs::path PlayerPrefs::File()
{
    std::lock_guard lock(State().mutex);
    return Loaded().file;
}

} // namespace velmora::platform
