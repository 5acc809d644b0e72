#pragma once

#include "localserver/LocalGame.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>

namespace velmora::test {

// The public key of the wallet-app stand-ins' account.
inline constexpr const char* kStandInWalletKey = "EOS5placeholderKeyOfTheStandInWallet000000000000000000";

// A model on the repository's fixtures, its state in memory, seeded, and quiet: beside a
// running game its lines would come from the server's threads while the game logs.
localserver::LocalGame::Options QuietLocalGame(uint64_t seed);

// A request to the model straight, as the client sends it; the parsed answer (a discarded
// value when it is not JSON).
nlohmann::json AskLocalGame(localserver::LocalGame& game, std::string_view path,
    const nlohmann::json& body = nlohmann::json::object(), std::string_view token = {});

// The sign-in body the client sends: a guest with its id as key and name, a wallet user with
// the stand-ins' key.
nlohmann::json LoginBody(const std::string& userName, const std::string& wallet = "GUEST");

// Signs the user in on the model (making the account on first use); the access token, or
// empty when the model refused.
std::string SignInOnLocalGame(localserver::LocalGame& game, const std::string& userName, const std::string& wallet = "GUEST");

} // namespace velmora::test
