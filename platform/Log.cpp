#include "platform/Log.h"

#include <cstdio>

namespace velmora::platform {

namespace {

Log::Sink& CurrentSink()
{
    static Log::Sink sink;
    return sink;
}

const char* LevelName(LogLevel level)
{
    switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "?";
}

} // namespace

void Log::Info(std::string_view line) { Write(LogLevel::Info, line); }
void Log::Warning(std::string_view line) { Write(LogLevel::Warning, line); }
void Log::Error(std::string_view line) { Write(LogLevel::Error, line); }

void Log::Write(LogLevel level, std::string_view line)
{
    if (auto& sink = CurrentSink()) {
        sink(level, line);
        return;
    }
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(line.size()), line.data());
}

void Log::SetSink(Sink sink) { CurrentSink() = std::move(sink); }
void Log::ResetSink() { CurrentSink() = nullptr; }

LogCapture::LogCapture()
    : mPrevious(CurrentSink())
{
    Log::SetSink([this](LogLevel level, std::string_view line) {
        mLines.push_back({ level, std::string(line) });
    });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(mPrevious)); }

bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

int LogCapture::Count(std::string_view fragment) const
{
    int n = 0;
    for (const auto& line : mLines)
        if (line.text.find(fragment) != std::string::npos)
            ++n;
    return n;
}

} // namespace velmora::platform
