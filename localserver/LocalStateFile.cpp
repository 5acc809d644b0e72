#include "localserver/LocalStateFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velmora::localserver {

namespace fs = std::filesystem;

namespace {

std::string ErrorText(int error) { return std::strerror(error); }

bool WriteAll(int fd, std::string_view data)
{
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

bool ReadAll(int fd, std::string& out)
{
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        out.append(buffer, static_cast<size_t>(n));
        if (out.size() > LocalStateFile::kMaxBytes)
            return false;
    }
}

// Creates the missing folders of dir, each readable by the user alone.
bool EnsureFolder(const fs::path& dir, std::string& error)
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

} // namespace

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
    struct stat info { };
    if (::stat(mFile.c_str(), &info) != 0) {
        if (errno != ENOENT)
            SetAside("it cannot be looked at: " + ErrorText(errno));
        return std::nullopt;
    }
    // A folder or a device (a link to /dev/zero) would never end or never parse.
    if (!S_ISREG(info.st_mode)) {
        SetAside("it is not a regular file");
        return std::nullopt;
    }
    if (static_cast<uintmax_t>(info.st_size) > kMaxBytes) {
        SetAside("it is larger than " + std::to_string(kMaxBytes / (1024 * 1024)) + " MB");
        return std::nullopt;
    }
    const int fd = ::open(mFile.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        SetAside("it cannot be opened: " + ErrorText(errno));
        return std::nullopt;
    }
    std::string text;
    const bool read = ReadAll(fd, text);
    ::close(fd);
    if (!read) {
        SetAside("it cannot be read whole");
        return std::nullopt;
    }
    // The parser's message may quote the text, which holds the guests' ids: it is not logged.
    auto parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded()) {
        SetAside("it is not JSON");
        return std::nullopt;
    }
    return parsed;
}

void LocalStateFile::SetAside(const std::string& why)
{
    const std::string base = mFile.string() + ".bad-" + std::to_string(std::time(nullptr));
    std::string target = base;
    std::error_code error;
    for (int n = 1; fs::symlink_status(target, error).type() != fs::file_type::not_found; ++n)
        target = base + "-" + std::to_string(n);
    if (::rename(mFile.c_str(), target.c_str()) != 0) {
        mLog.Error("[LocalServer] the state file " + mFile.string() + " is unreadable (" + why + ") and cannot be moved to "
            + target + ": " + ErrorText(errno) + "; starting fresh, and the next write replaces it");
        return;
    }
    mLog.Error("[LocalServer] the state file " + mFile.string() + " is unreadable (" + why + "); kept as " + target
        + "; starting fresh");
}

bool LocalStateFile::Write(const nlohmann::json& tree)
{
    std::string error;
    if (!EnsureFolder(mFile.parent_path().empty() ? fs::path(".") : mFile.parent_path(), error)) {
        mLog.Error("[LocalServer] cannot write the state: " + error);
        return false;
    }
    const std::string temporary = mFile.string() + ".tmp-" + std::to_string(::getpid());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        mLog.Error("[LocalServer] cannot write the state to " + temporary + ": " + ErrorText(errno));
        return false;
    }
    // An existing temporary file keeps its mode through O_CREAT: it is set again here.
    const std::string text = tree.dump(1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    const bool written = ::fchmod(fd, 0600) == 0 && WriteAll(fd, text) && ::fsync(fd) == 0;
    const int writeError = errno;
    ::close(fd);
    if (!written || ::rename(temporary.c_str(), mFile.c_str()) != 0) {
        const int failure = written ? errno : writeError;
        ::unlink(temporary.c_str());
        mLog.Error("[LocalServer] cannot write the state to " + mFile.string() + ": " + ErrorText(failure));
        return false;
    }
    return true;
}

} // namespace velmora::localserver
