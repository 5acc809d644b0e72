#pragma once

#include "localserver/LocalLog.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace velmora::localserver {

// The local server's state file, a file of the user's own (it holds the guests' sign-in ids):
// read once at start, written whole and atomically after every change. A file that cannot be
// read as a state is set aside under a name of its own and logged.
class LocalStateFile {
public:
    // A file above this size is not read: a state that large is not one we wrote.
    static constexpr uintmax_t kMaxBytes = 64 * 1024 * 1024;

    LocalStateFile(std::filesystem::path file, const LocalLog& log);

    // The JSON the file holds; nothing when there is no file yet, and nothing (the file set
    // aside, logged) when it is not a readable JSON text.
    std::optional<nlohmann::json> Read();
    // Writes the tree atomically; false (logged) when it cannot, and the old file stays.
    bool Write(const nlohmann::json& tree);
    // Moves the file out of the way, never over another file, and logs why.
    void SetAside(const std::string& why);

    const std::filesystem::path& File() const { return mFile; }

    // $XDG_DATA_HOME/velmora/localserver.json, else ~/.local/share/velmora/localserver.json;
    // empty when neither folder is known.
    static std::filesystem::path DefaultFile();

private:
    std::filesystem::path mFile;
    const LocalLog& mLog;
};

} // namespace velmora::localserver
