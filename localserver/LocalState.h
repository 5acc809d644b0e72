#pragma once

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velmora::localserver {

// Everything the local server keeps across restarts, as one JSON tree in the shape of its
// state file:
//   {"version": 1, "nextId": n, "nextGatchaId": n, "transactions": {txId: userName},
//    "accounts": {userName: {"publicKey": text, "user": the user record with its hero,
//                            "inventory": [item records], "messages": [mail],
//                            "gatchaIds": [purchase ids handed out and not paid yet],
//                            "run": {"fieldId": text, "partySize": n} (the field run entered last),
//                            "dungeonRetries": {dungeonId: resurrections bought}}}}
// Access tokens are not part of it: they live in memory and a restart signs everyone out.
class LocalState {
public:
    static constexpr int kVersion = 1;

    explicit LocalState(uint64_t firstGatchaId);
    // The state a file held, or nothing (with the reason in `fault`) when its shape is not the
    // one written above, so that no route ever meets a member of the wrong kind.
    static std::optional<LocalState> FromTree(nlohmann::json tree, std::string& fault);

    const nlohmann::json& Tree() const { return mTree; }
    size_t AccountCount() const { return mTree["accounts"].size(); }

    // The account of the user, or null.
    nlohmann::json* Account(std::string_view userName);
    // Adds the account of a user who has none (a second one replaces nothing) and returns it.
    nlohmann::json& AddAccount(const std::string& userName, nlohmann::json account);
    // Moves an account to another user name, which must be free.
    nlohmann::json& RenameAccount(const std::string& from, const std::string& to);

    // A new "_id": 24 hexadecimal digits, the second of creation and a counter kept in the
    // state, so that no id repeats after a restart.
    std::string NewId(std::chrono::system_clock::time_point now);
    // A new purchase id, from a counter kept in the state.
    uint64_t NewGatchaId();

    bool IsTransactionRecorded(std::string_view txId) const;
    void RecordTransaction(const std::string& txId, const std::string& userName);

private:
    LocalState() = default;

    nlohmann::json mTree;
};

} // namespace velmora::localserver
