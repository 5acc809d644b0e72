#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <string_view>

namespace velmora::localserver {

// Who holds which access token. One token per user: a new sign-in ends the session before
// it. Tokens live in memory only (they are secrets and never go to a file), and are drawn
// from the model's seeded random source, so a run started with the same seed replays.
class LocalSessions {
public:
    explicit LocalSessions(uint64_t seed);

    // A new token for the user, replacing the one the user held.
    std::string SignIn(const std::string& userName);
    // The user who holds the token, or nothing.
    std::optional<std::string> UserOf(std::string_view token) const;
    // The user's session goes with the account to its new name; a new token is handed out.
    std::string Rename(const std::string& from, const std::string& to);

private:
    std::string NewToken();

    std::mt19937_64 mRandom;
    std::map<std::string, std::string, std::less<>> mUserOfToken;
    std::map<std::string, std::string, std::less<>> mTokenOfUser;
};

} // namespace velmora::localserver
