/*
 * Helpers that call a LocalGame's Handle directly, without a network: SignInOnLocalGame builds its
 * body with LoginBody and sends it through AskLocalGame.
 */
#include "support/LocalGameRequests.h"

namespace velmora::test {

localserver::LocalGame::Options QuietLocalGame(uint64_t seed)
{
    return { .seed = seed, .log = [](platform::LogLevel, std::string_view) {} };
}

nlohmann::json AskLocalGame(localserver::LocalGame& game, std::string_view path, const nlohmann::json& body,
    std::string_view token)
{
    // The false turns parse exceptions off, so a malformed answer comes back as a discarded value.
    return nlohmann::json::parse(game.Handle({ "POST", std::string(path), body.dump(), std::string(token) }), nullptr, false);
}

nlohmann::json LoginBody(const std::string& userName, const std::string& wallet)
{
    return { { "publicKey", wallet == "GUEST" ? userName : std::string(kStandInWalletKey) }, { "userName", userName },
        { "wallet", wallet }, { "country", "KOR" }, { "version", "1.1" }, { "ping", 50 }, { "server", 0 } };
}

std::string SignInOnLocalGame(localserver::LocalGame& game, const std::string& userName, const std::string& wallet)
{
    const nlohmann::json answer = AskLocalGame(game, "/auth/login", LoginBody(userName, wallet));
    // The object check comes first because value() throws on anything else, a discarded answer
    // included.
    return answer.is_object() && answer.value("result", false) ? answer.value("token", std::string()) : std::string();
}

} // namespace velmora::test
