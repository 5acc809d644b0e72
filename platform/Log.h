#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::platform {

enum class LogLevel { Info, Warning, Error };

// One line per call. Lines go to standard error unless a capture sink is installed.
// Never pass an access token, key or signature to the log.
class Log {
public:
    static void Info(std::string_view line);
    static void Warning(std::string_view line);
    static void Error(std::string_view line);
    static void Write(LogLevel level, std::string_view line);

    // A sink receives every line; installing one replaces standard error until it is removed.
    using Sink = std::function<void(LogLevel, std::string_view)>;
    static void SetSink(Sink sink);
    static void ResetSink();
};

// Collects log lines while it lives (for tests), then restores the previous sink.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& Lines() const { return mLines; }
    // Whether any captured line contains the fragment.
    bool Contains(std::string_view fragment) const;
    // Number of captured lines that contain the fragment.
    int Count(std::string_view fragment) const;
    void Clear() { mLines.clear(); }

private:
    std::vector<Line> mLines;
    Log::Sink mPrevious;
};

} // namespace velmora::platform
