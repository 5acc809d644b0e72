#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace velmora::test {

// velmora-localserver as the run command starts it: its own process, from beside the test
// program, with the arguments given, its log written to a file of the caller's choice (or
// dropped). Stopped with SIGTERM when the object goes.
class LocalServerProcess {
public:
    explicit LocalServerProcess(std::vector<std::string> arguments = {}, std::string logFile = {});
    ~LocalServerProcess();
    LocalServerProcess(const LocalServerProcess&) = delete;
    LocalServerProcess& operator=(const LocalServerProcess&) = delete;

    // Whether the program is built beside the test program.
    static bool Exists();
    // "http://127.0.0.1:PORT", or empty when the program is missing or said nothing.
    const std::string& Url() const { return mUrl; }
    // Stops it and waits for it; its exit status (a signal counts as 128 plus its number).
    int Stop();

private:
    pid_t mPid = -1;
    std::string mUrl;
    int mStatus = -1;
};

// Runs velmora-localserver with the arguments to its end (for options that exit at once);
// its exit status, with what it wrote to standard output and standard error.
struct LocalServerRun {
    int status = -1;
    std::string output;
};
LocalServerRun RunLocalServer(std::vector<std::string> arguments);

} // namespace velmora::test
