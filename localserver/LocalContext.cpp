/*
 * Carries one request's data to the route that answers it and offers the helpers routes share for
 * items, ids, dates and answers. The time is fixed when the context is built, so everything in one
 * request sees the same moment. Changes go straight into the shared state.
 */
#include "localserver/LocalContext.h"

#include <cstdio>
#include <ctime>

namespace velmora::localserver {

// State, seed, sessions and body are held by reference, so they must outlive the context.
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
    // Rounding down keeps the milliseconds between 0 and 999 even for times before 1970.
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

nlohmann::json* LocalContext::OwnItem(std::string_view itemId)
{
    // The pointer leads into the inventory array, so adding or erasing items can make it invalid.
    for (auto& item : Account()["inventory"])
        if (const auto id = item.find("_id"); id != item.end() && id->is_string() && *id == itemId)
            return &item;
    return nullptr;
}

void LocalContext::UpdateWorn(const nlohmann::json& item)
{
    const auto id = item.find("_id");
    nlohmann::json& user = User();
    const auto hero = user.find("hero");
    if (id == item.end() || !id->is_string() || hero == user.end() || !hero->is_object())
        return;
    for (const char* key : { "equippedGears", "equippedPets" }) {
        const auto worn = hero->find(key);
        if (worn == hero->end() || !worn->is_array())
            continue;
        for (auto& entry : *worn) {
            const auto copy = entry.find("item");
            // Each matching copy is replaced whole, so the caller must pass the complete record,
            // not just the changed members.
            if (copy != entry.end() && copy->is_object() && copy->value("_id", nlohmann::json()) == *id)
                *copy = item;
        }
    }
}

int64_t LocalContext::IntegerOf(const nlohmann::json& record, const char* key)
{
    const auto found = record.find(key);
    return found != record.end() && found->is_number_integer() ? found->get<int64_t>() : 0;
}

int64_t LocalContext::CrystalsToFinish(int64_t seconds)
{
    constexpr int64_t kSecondsPerCrystal = 1800;
    // Rounds up: 1 and 1800 seconds cost one crystal, 1801 cost two.
    return seconds <= 0 ? 0 : (seconds + kSecondsPerCrystal - 1) / kSecondsPerCrystal;
}

bool LocalContext::IsGuest(const nlohmann::json& user)
{
    const auto wallet = user.find("wallet");
    return wallet != user.end() && *wallet == "GUEST";
}

bool LocalContext::TakesASlot(const nlohmann::json& item)
{
    const auto code = item.find("code");
    // Integer division keeps the leading digit of a six-digit code: 303001 gives 3. A missing code
    // gives 0 and takes no slot.
    const int64_t kind = code != item.end() && code->is_number_integer() ? code->get<int64_t>() / 100000 : 0;
    return kind == 3 || kind == 5;
}

nlohmann::json LocalContext::WithNewId(const nlohmann::json& record)
{
    nlohmann::json copy = record.is_object() ? record : nlohmann::json::object();
    // Overwrites any id the record brought, so copies of one seed record stay distinct.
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
    // The members are merged over the answer, so one named "result" would replace the true set
    // above.
    if (members.is_object())
        answer.update(members);
    return answer;
}

} // namespace velmora::localserver
