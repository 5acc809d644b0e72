/*
 * Spawns a program that sits beside the running executable and listens to it through a pipe. The
 * long-lived route takes the child's first output line as its URL and later ends and reaps it in
 * Stop. The one-shot route, RunLocalServer, collects output until end of file and then takes the
 * exit status. Both go through Spawn and close their own write end right after it.
 */
#include "support/LocalServerProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

extern char** environ;

namespace velmora::test {

namespace {

std::filesystem::path Program()
{
    std::error_code ec;
    // Resolved from the running binary, so the working directory does not matter.
    return std::filesystem::read_symlink("/proc/self/exe", ec).parent_path() / "velmora-localserver";
}

// One line of the pipe, waiting at most ten seconds for it.
std::string ReadLine(int fd)
{
    std::string line;
    for (;;) {
        pollfd ready { fd, POLLIN, 0 };
        if (::poll(&ready, 1, 10000) <= 0)
            return {};
        char c = 0;
        // End of file or an error before the newline drops the partial line.
        if (::read(fd, &c, 1) != 1)
            return {};
        if (c == '\n')
            return line;
        line.push_back(c);
    }
}

int ExitStatus(int status)
{
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    // Shell convention: a child ended by SIGTERM (15) gives 143.
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return -1;
}

// Starts the program with its standard output on `out` and standard error on `errorFd`
// (or the file, or nowhere); the process id, or -1.
pid_t Spawn(const std::vector<std::string>& arguments, int out, int errorFd, const std::string& logFile)
{
    const std::string path = Program().string();
    std::vector<std::string> words { path };
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // argv points into the strings of words, so words must not change from here on.
    for (auto& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copy made by dup2 stays open across exec, while the O_CLOEXEC originals close in the
    // child.
    posix_spawn_file_actions_adddup2(&actions, out, STDOUT_FILENO);
    if (errorFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, errorFd, STDERR_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, logFile.empty() ? "/dev/null" : logFile.c_str(),
            O_WRONLY | O_CREAT | O_APPEND, 0600);
    pid_t pid = -1;
    if (posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), environ) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

} // namespace

bool LocalServerProcess::Exists()
{
    std::error_code ec;
    return std::filesystem::exists(Program(), ec);
}

LocalServerProcess::LocalServerProcess(std::vector<std::string> arguments, std::string logFile)
{
    if (!Exists())
        return;
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0)
        return;
    mPid = Spawn(arguments, out[1], -1, logFile);
    ::close(out[1]);
    if (mPid > 0)
        mUrl = ReadLine(out[0]);
    ::close(out[0]);
}

LocalServerProcess::~LocalServerProcess() { Stop(); }

int LocalServerProcess::Stop()
{
    // A repeated call, such as the destructor's after an explicit Stop, just returns the stored
    // status.
    if (mPid <= 0)
        return mStatus;
    ::kill(mPid, SIGTERM);
    int status = 0;
    if (::waitpid(mPid, &status, 0) == mPid)
        mStatus = ExitStatus(status);
    // Forgotten once waited for, since the system may give the number to another process.
    mPid = -1;
    return mStatus;
}

LocalServerRun RunLocalServer(std::vector<std::string> arguments)
{
    LocalServerRun run;
    int out[2];
    if (!LocalServerProcess::Exists() || ::pipe2(out, O_CLOEXEC) != 0)
        return run;
    const pid_t pid = Spawn(arguments, out[1], out[1], {});
    ::close(out[1]);
    char buffer[4096];
    // Drained before waitpid, because a child blocked on a full pipe would never exit.
    for (ssize_t n; pid > 0 && (n = ::read(out[0], buffer, sizeof buffer)) > 0;)
        run.output.append(buffer, static_cast<size_t>(n));
    ::close(out[0]);
    int status = 0;
    if (pid > 0 && ::waitpid(pid, &status, 0) == pid)
        run.status = ExitStatus(status);
    return run;
}

} // namespace velmora::test
