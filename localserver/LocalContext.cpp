#include "localserver/LocalContext.h"

#include <cstdio>
#include <ctime>

namespace velmora::localserver {

LocalContext::LocalContext(LocalState& state, const LocalSeed& seed, LocalSessions& sessions,
    const nlohmann::json& body, std::chrono::system_clock::time_point now)
    : state(state)
    , seed(seed)
    , sessions(sessions)
    , body(body)
    , fields(body)
    , mNow(now)
{
}

std::string LocalContext::TimeText(std::chrono::system_clock::time_point when)
{
    const auto second = std::chrono::floor<std::chrono::seconds>(when);
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(when - second).count();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(second);
    std::tm utc {};
    gmtime_r(&seconds, &utc);
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
        utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
    return text;
}

bool LocalContext::IsGuest(const nlohmann::json& user)
{
    const auto wallet = user.find("wallet");
    return wallet != user.end() && *wallet == "GUEST";
}

nlohmann::json LocalContext::WithNewId(const nlohmann::json& record)
{
    nlohmann::json copy = record.is_object() ? record : nlohmann::json::object();
    copy["_id"] = state.NewId(mNow);
    return copy;
}

nlohmann::json LocalContext::Refusal(std::string_view message)
{
    return { { "result", false }, { "message", message } };
}

nlohmann::json LocalContext::Success(nlohmann::json members)
{
    nlohmann::json answer = { { "result", true } };
    if (members.is_object())
        answer.update(members);
    return answer;
}

} // namespace velmora::localserver
