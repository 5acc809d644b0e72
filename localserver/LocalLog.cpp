/*
 * Hands every line, with its level, to one sink chosen at construction.
 */
#include "localserver/LocalLog.h"

#include <utility>

namespace velmora::localserver {

LocalLog::LocalLog(Sink sink)
    : mSink(std::move(sink))
{
    // The fallback is set once here, since calling an empty std::function would throw
    // std::bad_function_call.
    if (!mSink)
        mSink = [](platform::LogLevel level, std::string_view line) { platform::Log::Write(level, line); };
}

void LocalLog::Info(std::string_view line) const { mSink(platform::LogLevel::Info, line); }
void LocalLog::Warning(std::string_view line) const { mSink(platform::LogLevel::Warning, line); }
void LocalLog::Error(std::string_view line) const { mSink(platform::LogLevel::Error, line); }

} // namespace velmora::localserver
