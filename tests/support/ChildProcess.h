#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace velmora::test {

// A program of the build run as a child process by the end-to-end tests, the way a person
// starts it from a terminal: with arguments, in an environment of the test's choosing, its
// standard output and standard error each collected into a text of its own.
class ChildProcess {
public:
    // Changes to the test's own environment: variables set (name, value) and variables removed.
    struct Environment {
        std::vector<std::pair<std::string, std::string>> set;
        std::vector<std::string> unset;
    };

    // A program built beside the running test program (velmora, velmora-localserver).
    static std::filesystem::path Beside(const std::string& name);

    // Starts the program; Started() says whether it runs.
    ChildProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments,
        const Environment& environment = {});
    // Stops the program (SIGTERM) if it still runs.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const { return mPid > 0; }
    // Waits for the program to end by itself, collecting its output; past the limit it is
    // killed. The exit status, or -1 when it was killed or never started.
    int Wait(std::chrono::milliseconds limit);
    // Asks the program to end (SIGTERM) and waits for it.
    int Stop();

    // What the program wrote so far (complete once Wait or Stop returned).
    const std::string& Output() const { return mOutput; }
    const std::string& Errors() const { return mErrors; }

private:
    // Reads what both pipes hold until they close or the deadline passes.
    void Collect(std::chrono::steady_clock::time_point deadline);

    pid_t mPid = -1;
    int mOut = -1;
    int mErr = -1;
    int mStatus = -1;
    std::string mOutput;
    std::string mErrors;
};

} // namespace velmora::test
