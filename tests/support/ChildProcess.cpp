/*
 * Runs a program through posix_spawn and gathers what it writes through two pipes. The constructor
 * starts the child and keeps the read ends; Wait drains them through Collect, then reaps the
 * process, and both Stop and the destructor end it by way of Wait. A positive mPid marks a child
 * not yet reaped, so a later Wait just returns the status kept. The pipes are read only during
 * Wait, so the collected texts don't grow between calls.
 */
#include "support/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <map>

extern char** environ;

namespace velmora::test {

namespace {

// The test's environment with the changes applied, as "NAME=value" texts.
std::vector<std::string> ChildEnvironment(const ChildProcess::Environment& changes)
{
    std::map<std::string, std::string> variables;
    for (char** entry = environ; entry && *entry; ++entry) {
        const std::string text = *entry;
        // Splits at the first "=" only, so "A=b=c" becomes A with the value "b=c".
        const size_t equals = text.find('=');
        if (equals != std::string::npos)
            variables[text.substr(0, equals)] = text.substr(equals + 1);
    }
    // Removals go first, so a name listed in both unset and set ends up set.
    for (const auto& name : changes.unset)
        variables.erase(name);
    for (const auto& [name, value] : changes.set)
        variables[name] = value;
    std::vector<std::string> out;
    for (const auto& [name, value] : variables)
        out.push_back(name + "=" + value);
    return out;
}

// The pointers lead into the strings themselves, so texts must stay alive and unchanged until the
// spawn call is over. The closing null marks the end of the list, as argv and envp require.
std::vector<char*> Pointers(std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    for (auto& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

std::filesystem::path ChildProcess::Beside(const std::string& name)
{
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path(name) : self.parent_path() / name;
}

ChildProcess::ChildProcess(
    const std::filesystem::path& program, const std::vector<std::string>& arguments, const Environment& environment)
{
    // Close-on-exec keeps the pipes' original descriptors out of the child; the copies dup2 makes
    // on 1 and 2 lose that flag and survive.
    int out[2], err[2];
    if (::pipe2(out, O_CLOEXEC) != 0)
        return;
    if (::pipe2(err, O_CLOEXEC) != 0) {
        ::close(out[0]);
        ::close(out[1]);
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);

    std::vector<std::string> argv { program.string() };
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<std::string> envp = ChildEnvironment(environment);
    auto argvPointers = Pointers(argv);
    auto envPointers = Pointers(envp);
    if (posix_spawn(&mPid, argv[0].c_str(), &actions, nullptr, argvPointers.data(), envPointers.data()) != 0)
        mPid = -1;
    // The parent has to give up its write ends, or the pipes would never report end of file in
    // Collect.
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    ::close(err[1]);
    mOut = out[0];
    mErr = err[0];
    if (mPid <= 0) {
        ::close(mOut);
        ::close(mErr);
        mOut = mErr = -1;
    }
}

ChildProcess::~ChildProcess()
{
    if (mPid > 0)
        Stop();
    for (int fd : { mOut, mErr })
        if (fd >= 0)
            ::close(fd);
}

void ChildProcess::Collect(std::chrono::steady_clock::time_point deadline)
{
    while (mOut >= 0 || mErr >= 0) {
        // The cast rounds down, so less than one millisecond left counts as the deadline reached.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return;
        // A pipe already closed is -1 here; poll skips negative descriptors, so the other one can
        // still be drained.
        pollfd fds[2] = { { mOut, POLLIN, 0 }, { mErr, POLLIN, 0 } };
        const int ready = ::poll(fds, 2, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return;
        for (int i = 0; i < 2; ++i) {
            // A hang-up without data also sets revents, and the read below then returns 0, which
            // closes that pipe.
            if (fds[i].fd < 0 || fds[i].revents == 0)
                continue;
            char buffer[4096];
            const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                (i == 0 ? mOutput : mErrors).append(buffer, static_cast<size_t>(n));
                continue;
            }
            if (n < 0 && errno == EINTR)
                continue;
            int& fd = i == 0 ? mOut : mErr;
            ::close(fd);
            fd = -1;
        }
    }
}

int ChildProcess::Wait(std::chrono::milliseconds limit)
{
    if (mPid <= 0)
        return mStatus;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    Collect(deadline);
    mStatus = -1;
    for (;;) {
        int status = 0;
        const pid_t done = ::waitpid(mPid, &status, WNOHANG);
        if (done == mPid) {
            // An exit with code 3 gives 3; an end by a signal gives -1.
            mStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            break;
        }
        if (done < 0)
            break;
        if (std::chrono::steady_clock::now() >= deadline) {
            // Still running past the limit: it is put down.
            ::kill(mPid, SIGKILL);
            ::waitpid(mPid, &status, 0);
            break;
        }
        ::usleep(10000);
    }
    // Once reaped, the number may be given to another process, so it is forgotten before Stop
    // could signal it.
    mPid = -1;
    return mStatus;
}

int ChildProcess::Stop()
{
    if (mPid > 0)
        ::kill(mPid, SIGTERM);
    // A child that ignores SIGTERM is killed by Wait after ten seconds.
    return Wait(std::chrono::seconds(10));
}

} // namespace velmora::test
