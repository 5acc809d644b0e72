#pragma once

#include "platform/Log.h"

#include <functional>
#include <string_view>

namespace velmora::localserver {

// Where the local server's lines go: the engine log unless a sink is given. Requests arrive on
// the server's threads and the engine log's capture sink is not safe for them, so a test that
// runs the model beside the game hands it a sink of its own. Callers hold the model's lock,
// which keeps the lines of one model in order.
class LocalLog {
public:
    using Sink = std::function<void(platform::LogLevel, std::string_view)>;

    explicit LocalLog(Sink sink = nullptr);

    void Info(std::string_view line) const;
    void Warning(std::string_view line) const;
    void Error(std::string_view line) const;

private:
    Sink mSink;
};

} // namespace velmora::localserver
