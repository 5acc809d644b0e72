#pragma once

#include "localserver/BodyFields.h"
#include "localserver/LocalSeed.h"
#include "localserver/LocalSessions.h"
#include "localserver/LocalState.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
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
    // The request's path, for the routes that serve a family of paths ("/task/*").
    const std::string& Path() const { return mPath; }
    void SetPath(std::string path) { mPath = std::move(path); }
    nlohmann::json& User() { return Account()["user"]; }

    // The user's own item of that id, or null: another player's item is not found.
    nlohmann::json* OwnItem(std::string_view itemId);
    // Worn gear and the worn pet are copies in the hero ("equippedGears", "equippedPets"):
    // the copy of the item's "_id" takes the changed record.
    void UpdateWorn(const nlohmann::json& item);
    // An integral member of a record, or 0 when it is missing or of another kind.
    static int64_t IntegerOf(const nlohmann::json& record, const char* key);
    // The crystals that finish a timed task now: one for every 1800 seconds begun.
    static int64_t CrystalsToFinish(int64_t seconds);

    // Whether a user record is a guest's: signed in without a wallet.
    static bool IsGuest(const nlohmann::json& user);
    // Whether an item record takes an inventory slot: stackables and gear (the code divided
    // by 100000 is 3 or 5); pets live apart.
    static bool TakesASlot(const nlohmann::json& item);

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
    std::string mPath;
    std::chrono::system_clock::time_point mNow;
    bool mChanged = false;
};

} // namespace velmora::localserver
