/*
 * Keeps integers and texts by key in one process-wide store backed by a JSON file. The public
 * calls take the state's mutex, and the file is read on first use through Loaded or at once by
 * SetFile. Getters answer from memory; changes update the maps first and then rewrite the whole
 * file through PrivateFile. When there is no usable file, a read-only reason is recorded and later
 * changes live in memory alone.
 */
#include "platform/PlayerPrefs.h"

#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/PrivateFile.h"

#include <cerrno>
#include <cstdint>
#include <climits>
#include <cstdlib>
#include <cstring>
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

// The mutex guards everything else here and is not recursive: the helpers below expect the caller
// to hold it and must not lock it again.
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
    // An empty path means there is nowhere to store anything; LoadFile turns that into memory-only
    // mode.
    return {};
}

std::string TooLargeReason() { return "larger than " + std::to_string(PlayerPrefs::kMostFileBytes) + " bytes"; }

// Whether a member may stay in the store; a longer one is reported (by its key when the key
// is short enough to print) and left out.
bool FitsTheStore(const PrefsState& state, std::string_view key, size_t valueBytes)
{
    // Key and value are measured separately, each against 8192 bytes: a 10-byte key with an
    // 8192-byte value passes, and one byte more in the value drops it. SetInt passes 0 because
    // just its key can be too long.
    if (key.size() <= PlayerPrefs::kMostValueBytes && valueBytes <= PlayerPrefs::kMostValueBytes)
        return true;
    const std::string which = key.size() <= 64 ? "\"" + std::string(key) + "\"" : "a key of " + std::to_string(key.size()) + " bytes";
    Log::Warning("[PlayerPrefs] " + state.file.string() + ": " + which + " holds more than "
        + std::to_string(PlayerPrefs::kMostValueBytes) + " bytes; dropped");
    return false;
}

// Moves an unreadable file out of the way under a name of its own, never over another one.
void KeepAside(PrefsState& state, const std::string& why)
{
    std::string error;
    const fs::path target = PrivateFile::SetAside(state.file, error);
    // While the bad file is still in place, a write would rename over it and lose it, so writing
    // is switched off. Once it has been moved, the reason stays empty and the next change creates
    // a fresh file.
    if (target.empty()) {
        state.readOnlyReason = "the unreadable file could not be kept aside";
        Log::Error("[PlayerPrefs] " + state.file.string() + " is unreadable (" + why + ") and " + error
            + "; changes stay in memory");
        return;
    }
    Log::Error("[PlayerPrefs] " + state.file.string() + " is unreadable (" + why + "); kept as " + target.string()
        + "; starting with no preferences");
}

// Sets loaded before anything can fail, so a bad file is examined and reported once rather than at
// every call. Earlier content is cleared because SetFile runs this again for another file.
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
        // The read-only reason stays empty here, so the first change may create the file.
        if (errno == ENOENT)
            return; // first run
        state.readOnlyReason = "the file cannot be read";
        Log::Error("[PlayerPrefs] cannot read " + state.file.string() + ": " + ErrorText(errno)
            + "; changes stay in memory");
        return;
    }
    struct stat info { };
    // Asking the open descriptor rather than the path means the answer describes the very file
    // that will be read, even if the path is replaced meanwhile.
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
    // Never more than the limit, should the file grow while it is read.
    std::string text;
    bool read = PrivateFile::ReadAll(fd, text, PlayerPrefs::kMostFileBytes);
    // Saved at once because close may overwrite errno before it is reported.
    int readError = errno;
    ::close(fd);
    // ReadAll fails both on an error and past the limit. It appends a chunk before testing the
    // size, so a text longer than the limit identifies the second case. A file that is too large
    // is set aside, while a read error leaves it in place and blocks writing.
    if (!read && text.size() > PlayerPrefs::kMostFileBytes) {
        KeepAside(state, TooLargeReason());
        return;
    }
    if (!read) {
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
            // The value must fit an int exactly: 2147483647 is accepted, while 2147483648 falls
            // through to the foreign members, which keep it in the file without showing it to the
            // getters.
            if (number && *number >= INT_MIN && *number <= INT_MAX) {
                state.values[key] = static_cast<int>(*number);
                continue;
            }
        }
        // A foreign member is measured by its serialized form. One over the limit is not kept, so
        // it disappears from the file at the next successful write.
        if (!FitsTheStore(state, key, value.Dump().size()))
            continue;
        Log::Warning("[PlayerPrefs] " + state.file.string() + ": \"" + key
            + "\" is neither an integer nor a text; ignored");
        state.foreign[key] = value;
    }
}

// The caller must hold the mutex. After the first load the memory copy rules: edits made to the
// file by another program are not seen, and the next write replaces them.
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
    // The document is built completely before the file is touched, so a value that cannot be
    // encoded changes nothing on disk.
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

    std::string error;
    std::vector<std::string> warnings;
    const bool written = PrivateFile::Write(state.file, text, error, warnings);
    for (const auto& warning : warnings)
        Log::Warning("[PlayerPrefs] " + warning);
    if (!written) {
        Log::Error("[PlayerPrefs] " + error + "; " + state.file.string() + " left as it was");
        return false;
    }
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
    // A key that holds a text gives a null pointer here, so reading the wrong kind yields the
    // default instead of throwing.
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
    // The result is ignored: after a failed write the new value still counts in memory, and Save
    // can try again.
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
    // HasKey does not see foreign members, yet they must be removed too, or WriteFile would put
    // the key back into the file.
    if (auto found = state.foreign.find(key); found != state.foreign.end()) {
        state.foreign.erase(found);
        had = true;
    }
    // Deleting an unknown key costs no disk write.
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
    // An empty path clears the flag, and LoadFile then fills in the default path. It is called
    // directly because Loaded would skip the reading when an earlier file had already been loaded.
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
