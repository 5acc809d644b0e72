/*
 * Loads the state as JSON text and saves it back, and logs what goes wrong instead of throwing for
 * bad text. Read checks only that the text parses; whether the tree has the right shape is for the
 * caller to judge, who can then call SetAside as Read itself does. The file access goes through
 * PrivateFile.
 */
#include "localserver/LocalStateFile.h"

#include "platform/PrivateFile.h"

#include <cstdlib>
#include <vector>

namespace velmora::localserver {

namespace fs = std::filesystem;

using platform::PrivateFile;

// The log is kept by reference and must outlive this object.
LocalStateFile::LocalStateFile(fs::path file, const LocalLog& log)
    : mFile(std::move(file))
    , mLog(log)
{
}

fs::path LocalStateFile::DefaultFile()
{
    // The XDG rules ignore a relative XDG_DATA_HOME.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/')
        return fs::path(data) / "velmora" / "localserver.json";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local" / "share" / "velmora" / "localserver.json";
    return {};
}

std::optional<nlohmann::json> LocalStateFile::Read()
{
    PrivateFile::ReadResult read = PrivateFile::Read(mFile, kMaxBytes);
    // A missing file is the normal first start, so nothing is logged or set aside.
    if (read.outcome == PrivateFile::Outcome::Missing)
        return std::nullopt;
    if (read.outcome == PrivateFile::Outcome::Unreadable) {
        SetAside(read.why);
        return std::nullopt;
    }
    // The parser's message may quote the text, which holds the guests' ids: it is not logged.
    auto parsed = nlohmann::json::parse(read.text, nullptr, false);
    // With exceptions turned off, a parse failure comes back as a discarded value.
    if (parsed.is_discarded()) {
        SetAside("it is not JSON");
        return std::nullopt;
    }
    return parsed;
}

void LocalStateFile::SetAside(const std::string& why)
{
    std::string error;
    const fs::path target = PrivateFile::SetAside(mFile, error);
    // An empty path means the move failed: the file is still in place, and the next successful
    // Write replaces it.
    if (target.empty()) {
        mLog.Error("[LocalServer] the state file " + mFile.string() + " is unreadable (" + why + ") and " + error
            + "; starting fresh, and the next write replaces it");
        return;
    }
    mLog.Error("[LocalServer] the state file " + mFile.string() + " is unreadable (" + why + "); kept as "
        + target.string() + "; starting fresh");
}

bool LocalStateFile::Write(const nlohmann::json& tree)
{
    // Texts come from parsed requests and seed files, but a replaced byte still beats a throw.
    const std::string text = tree.dump(1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    std::string error;
    std::vector<std::string> warnings;
    const bool written = PrivateFile::Write(mFile, text, error, warnings);
    // Warnings are logged whether or not the write succeeded.
    for (const auto& warning : warnings)
        mLog.Warning("[LocalServer] " + warning);
    if (!written)
        mLog.Error("[LocalServer] cannot write the state: " + error + "; " + mFile.string() + " left as it was");
    return written;
}

} // namespace velmora::localserver
