#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace velmora::platform {

// Small values kept by key across runs, in one JSON object file under the user's
// configuration folder ($XDG_CONFIG_HOME/velmora/prefs.json, else
// $HOME/.config/velmora/prefs.json). Integers and texts are separate kinds: reading a key
// as the other kind gives the default. Every change is written at once, atomically, with
// mode 0600. Values never reach the log (the file holds the guest sign-in id).
//
// The store is small by design: a file larger than kMostFileBytes, or one that is not a
// regular file (a folder, a device behind a symlink), is kept aside unread like a malformed
// one, and a member longer than kMostValueBytes is dropped with a log line, on reading and
// on writing alike.
class PlayerPrefs {
public:
    static constexpr size_t kMostFileBytes = 4 * 1024 * 1024;
    static constexpr size_t kMostValueBytes = 8 * 1024;

    // The integer stored under key; defaultValue when there is none or it is a text.
    static int GetInt(std::string_view key, int defaultValue = 0);
    // Stores an integer under key (replacing a text) and writes the file; a key longer than
    // kMostValueBytes is refused with a log line.
    static void SetInt(std::string_view key, int value);
    // The text stored under key; defaultValue when there is none or it is an integer.
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    // Stores a text under key (replacing an integer) and writes the file; a key or text longer
    // than kMostValueBytes is refused with a log line and changes nothing.
    static void SetString(std::string_view key, std::string_view value);
    // Whether key holds an integer or a text.
    static bool HasKey(std::string_view key);
    // Removes key and writes the file.
    static void DeleteKey(std::string_view key);
    // Removes every key and writes the file.
    static void DeleteAll();
    // Writes the file again (after a failed write); false (logged) when it cannot.
    static bool Save();

    // Uses another file (tests, a second profile) and loads it now; an empty path goes
    // back to the configuration folder.
    static void SetFile(const std::filesystem::path& file);
    // The file in use.
    static std::filesystem::path File();
};

} // namespace velmora::platform
