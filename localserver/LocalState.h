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
//                            "dungeonRetries": {dungeonId: resurrections bought},
//                            "tasks": [timed tasks under way, each with its "code" and its
//                                      end "endMs" in milliseconds of the model's clock],
//                            "skills": {skill code: trained level},
//                            "skillTask": the running skill training, with "endsAt" in ms,
//                            "timeChests": [{"_id", "chestCode", "freeDate", "freeAt": second}],
//                            "shopDraws": n (items and pets handed out by the shop),
//                            "auctionOutcomes": {"sales": [finished sales], "bids": [finished bids]},
//                            "rewardsClaimed": {"mercenary": bool, "dungeon": bool} (the
//                            waiting rewards of the seed taken already),
//                            "mercenaries": [field codes the hero is registered on for hire]}},
//    "market": the auction market (see Market)}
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

    // Whether any account's hero bears the name (names are compared exactly).
    bool IsHeroNameTaken(std::string_view heroName) const;
    // The auction market shared by every player, made empty on first use:
    //   {"seeded": bool (the fixture's listings were put up), "nextBidId": n,
    //    "auctions": [open auctions], "reservations": [bids reserved and not paid yet]}.
    nlohmann::json& Market();
    // A new bid id, from 1 up, from the market's counter.
    int64_t NewBidId();

private:
    LocalState() = default;

    nlohmann::json mTree;
};

} // namespace velmora::localserver
