/*
 * Reads and replaces files whole, returning failures as text for the caller to report. Read checks
 * a file's kind and size before ReadAll, which enforces the limit again while reading. Write fills
 * a temporary file beside the target and renames it into place once its data is synced. SetAside
 * renames a file to an unused name next to it.
 */
#include "platform/PrivateFile.h"

#include <cerrno>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velmora::platform {

namespace fs = std::filesystem;

namespace {

std::string ErrorText(int error) { return std::strerror(error); }

bool WriteFd(int fd, std::string_view data)
{
    // A write may accept fewer bytes than asked, for example 4096 of 10000, so the loop goes on
    // with the rest. An interrupting signal means another try, while a result of zero counts as
    // failure rather than looping forever.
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

} // namespace

bool PrivateFile::ReadAll(int fd, std::string& out, uintmax_t maxBytes)
{
    char buffer[16384];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        out.append(buffer, static_cast<size_t>(n));
        // Tested after appending, so out can pass the limit by up to one buffer when this returns
        // false. Starting from an empty string, a file of exactly maxBytes still succeeds.
        if (out.size() > maxBytes)
            return false;
    }
}

PrivateFile::ReadResult PrivateFile::Read(const fs::path& file, uintmax_t maxBytes)
{
    ReadResult result;
    struct stat info { };
    if (::stat(file.c_str(), &info) != 0) {
        if (errno != ENOENT) {
            result.outcome = Outcome::Unreadable;
            result.why = "it cannot be looked at: " + ErrorText(errno);
        }
        return result;
    }
    // Assumed from here on, so the early returns below need only give a reason; the outcome
    // changes once the whole file is read.
    result.outcome = Outcome::Unreadable;
    if (!S_ISREG(info.st_mode)) {
        result.why = "it is not a regular file";
        return result;
    }
    if (static_cast<uintmax_t>(info.st_size) > maxBytes) {
        result.why = "it is larger than " + std::to_string(maxBytes) + " bytes";
        return result;
    }
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        result.why = "it cannot be opened: " + ErrorText(errno);
        return result;
    }
    const bool read = ReadAll(fd, result.text, maxBytes);
    ::close(fd);
    if (!read) {
        result.text.clear();
        result.why = "it cannot be read whole";
        return result;
    }
    result.outcome = Outcome::Read;
    return result;
}

bool PrivateFile::EnsureFolder(const fs::path& dir, std::string& error)
{
    fs::path prefix;
    for (const auto& part : dir) {
        prefix /= part;
        // Existing folders keep the mode they have. EEXIST also comes back when a plain file bears
        // the name, hence the folder check after the loop.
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

fs::path PrivateFile::SetAside(const fs::path& file, std::string& error)
{
    const std::string base = file.string() + ".bad-" + std::to_string(std::time(nullptr));
    std::string target = base;
    std::error_code ec;
    // The link itself is examined, so a dangling link also counts as taken. With the base name and
    // "-1" in use, the new name ends in "-2".
    for (int n = 1; fs::symlink_status(target, ec).type() != fs::file_type::not_found; ++n)
        target = base + "-" + std::to_string(n);
    if (::rename(file.c_str(), target.c_str()) != 0) {
        error = "cannot move it to " + target + ": " + ErrorText(errno);
        return {};
    }
    return target;
}

bool PrivateFile::Write(const fs::path& file, std::string_view text, std::string& error, std::vector<std::string>& warnings)
{
    const fs::path dir = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    if (!EnsureFolder(dir, error))
        return false;

    // Beside the target, so that the rename stays within one file system and can replace the file
    // in a single step.
    const std::string tmp = file.string() + ".tmp";
    auto openTemp = [&] { return ::open(tmp.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC | O_NOFOLLOW, 0600); };
    int fd = openTemp();
    if (fd < 0 && errno == EEXIST) {
        // Left by a write that was interrupted; the real file is still the previous one.
        warnings.push_back("removing a stale " + tmp);
        if (::unlink(tmp.c_str()) != 0) {
            error = "cannot remove " + tmp + ": " + ErrorText(errno);
            return false;
        }
        fd = openTemp();
    }
    if (fd < 0) {
        error = "cannot create " + tmp + ": " + ErrorText(errno);
        return false;
    }

    auto fail = [&](const std::string& what) {
        // Taken first because close and unlink may change errno before the message is built.
        int saved = errno;
        if (fd >= 0)
            ::close(fd);
        ::unlink(tmp.c_str());
        error = what + " " + tmp + ": " + ErrorText(saved);
        return false;
    };
    // The creation mode is filtered by the umask; set it exactly.
    if (::fchmod(fd, 0600) != 0)
        return fail("cannot set the mode of");
    if (!WriteFd(fd, text))
        return fail("cannot write");
    // Synced before the rename; otherwise a crash could leave the real name on a file whose data
    // had not reached the disk.
    if (::fsync(fd) != 0)
        return fail("cannot sync");
    int closed = ::close(fd);
    // Cleared even when close failed, so that fail does not close the same number a second time.
    fd = -1;
    if (closed != 0)
        return fail("cannot close");
    if (::rename(tmp.c_str(), file.c_str()) != 0)
        return fail("cannot rename");

    // The rename itself is only durable once the folder is synced.
    int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The new content is already in place, so trouble here is a warning and the write still
    // succeeds.
    if (dirFd < 0 || ::fsync(dirFd) != 0)
        warnings.push_back("cannot sync " + dir.string() + ": " + ErrorText(errno));
    if (dirFd >= 0)
        ::close(dirFd);
    return true;
}

} // namespace velmora::platform
