#pragma once

#include "localserver/BodyFields.h"
#include "localserver/LocalSeed.h"
#include "localserver/LocalSessions.h"
#include "localserver/LocalState.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <string>
#include <string_view>

namespace velmora::localserver {

// What a route works with while it answers one request, under the model's lock: the state,
// the seed, the sessions, the request's body and the signed-in user. A route checks
// everything it needs before it changes anything, so a refusal leaves the state as it was,
// and says when it changed the state, which is then written to the state file.
class LocalContext {
public:
    LocalContext(LocalState& state, const LocalSeed& seed, LocalSessions& sessions, const nlohmann::json& body,
        std::chrono::system_clock::time_point now);

    LocalState& state;
    const LocalSeed& seed;
    LocalSessions& sessions;
    const nlohmann::json& body;
    BodyFields fields;

    // The signed-in user and the token of the request (both empty on the routes open to
    // everyone), and that user's account.
    const std::string& UserName() const { return mUserName; }
    const std::string& AccessToken() const { return mAccessToken; }
    void SetUser(std::string userName, std::string accessToken)
    {
        mUserName = std::move(userName);
        mAccessToken = std::move(accessToken);
    }
    nlohmann::json& Account() { return *state.Account(mUserName); }
    nlohmann::json& User() { return Account()["user"]; }

    // Whether a user record is a guest's: signed in without a wallet.
    static bool IsGuest(const nlohmann::json& user);

    std::chrono::system_clock::time_point Now() const { return mNow; }
    // The model's clock as the client reads dates: "YYYY-MM-DDTHH:MM:SS.mmmZ", UTC.
    std::string NowText() const { return TimeText(mNow); }
    static std::string TimeText(std::chrono::system_clock::time_point when);
    // A copy of a seed record with a fresh "_id".
    nlohmann::json WithNewId(const nlohmann::json& record);

    void MarkChanged() { mChanged = true; }
    bool Changed() const { return mChanged; }

    // {"result": false, "message": message}: how the server says no.
    static nlohmann::json Refusal(std::string_view message);
    // {"result": true} and the members given.
    static nlohmann::json Success(nlohmann::json members = nlohmann::json::object());

private:
    std::string mUserName;
    std::string mAccessToken;
    std::chrono::system_clock::time_point mNow;
    bool mChanged = false;
};

} // namespace velmora::localserver
