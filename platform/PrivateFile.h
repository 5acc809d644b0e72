#pragma once

#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::platform {

// A file of the user's own, readable by the user alone (stored preferences, the local
// server's state), read and written whole. A write goes to a new file beside it (created
// exclusively, mode 0600, in folders made 0700), synced, renamed over it, and the folder
// synced, so that a crash leaves the old file or the new one, never half of one. Nothing here
// logs: the callers say what happened in their own words, to their own log.
class PrivateFile {
public:
    enum class Outcome { Read, Missing, Unreadable };
    struct ReadResult {
        Outcome outcome = Outcome::Missing;
        std::string text; // the content when read
        std::string why;  // why it is unreadable
    };

    // The whole file, when it is a regular file of at most maxBytes; a folder or a device (a
    // link to /dev/zero) is unreadable rather than read forever.
    static ReadResult Read(const std::filesystem::path& file, uintmax_t maxBytes);
    // Reads the open file to its end, at most maxBytes; false on a read error or beyond the limit.
    static bool ReadAll(int fd, std::string& out, uintmax_t maxBytes = std::numeric_limits<uintmax_t>::max());

    // Writes the text in place of the file; false with the reason in `error`. `warnings`
    // receives what went wrong without spoiling the write (a stale temporary file removed,
    // the folder not synced).
    static bool Write(const std::filesystem::path& file, std::string_view text, std::string& error,
        std::vector<std::string>& warnings);

    // Moves the file out of the way under a name of its own beside it, "<file>.bad-<time>"
    // (with "-n" after it when that is taken), never over another file: the new name, or an
    // empty path with the reason in `error`.
    static std::filesystem::path SetAside(const std::filesystem::path& file, std::string& error);

    // Creates the missing folders of dir, each 0700; false with the reason in `error`.
    static bool EnsureFolder(const std::filesystem::path& dir, std::string& error);
};

} // namespace velmora::platform
