/*
 * Hands out access tokens and finds the user behind one. Two in-memory maps mirror each other,
 * token to user and user to token, so a sign-in or rename drops the old token from the first map
 * before the new pair goes into both.
 */
#include "localserver/LocalSessions.h"

namespace velmora::localserver {

LocalSessions::LocalSessions(uint64_t seed)
    : mRandom(seed)
{
}

std::string LocalSessions::NewToken()
{
    std::string token;
    // 128 random bits: no client can guess another player's session.
    for (int i = 0; i < 2; ++i) {
        uint64_t bits = mRandom();
        for (int digit = 0; digit < 16; ++digit, bits >>= 4)
            token.push_back("0123456789abcdef"[bits & 0xf]);
    }
    return token;
}

std::string LocalSessions::SignIn(const std::string& userName)
{
    if (const auto old = mTokenOfUser.find(userName); old != mTokenOfUser.end())
        mUserOfToken.erase(old->second);
    std::string token = NewToken();
    // A token already in use would pass one user's session to another, so it is drawn again until
    // it is free.
    while (mUserOfToken.contains(token))
        token = NewToken();
    mUserOfToken[token] = userName;
    mTokenOfUser[userName] = token;
    return token;
}

std::optional<std::string> LocalSessions::UserOf(std::string_view token) const
{
    const auto found = mUserOfToken.find(token);
    return found == mUserOfToken.end() ? std::nullopt : std::optional(found->second);
}

std::string LocalSessions::Rename(const std::string& from, const std::string& to)
{
    if (const auto old = mTokenOfUser.find(from); old != mTokenOfUser.end()) {
        mUserOfToken.erase(old->second);
        mTokenOfUser.erase(old);
    }
    // SignIn also ends a session that `to` already had.
    return SignIn(to);
}

} // namespace velmora::localserver
