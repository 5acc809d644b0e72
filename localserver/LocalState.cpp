/*
 * Checks a JSON tree from outside, then keeps it as the one store of accounts, transactions,
 * counters and the market. FromTree tests the tree from the top down, with AccountFault for each
 * account, and takes it over only when every test passes. Later calls such as NewId and Account
 * lean on that and index the top-level members without testing them again. Non-const pointers and
 * references handed out lead into the same tree, so a change made through them is a change of the
 * state. Nothing here writes to disk.
 */
#include "localserver/LocalState.h"

#include <cstdio>

namespace velmora::localserver {

namespace {

// The parser stores 5 as unsigned, -5 as signed and 5.0 as floating point, so of these only 5
// passes as a counter.
bool IsCounter(const nlohmann::json& tree, const char* key)
{
    const auto found = tree.find(key);
    return found != tree.end() && found->is_number_unsigned();
}

// An empty array passes. Null does not, and callers use that to make a member required.
bool IsArrayOf(const nlohmann::json& value, bool (*element)(const nlohmann::json&))
{
    if (!value.is_array())
        return false;
    for (const auto& item : value)
        if (!element(item))
            return false;
    return true;
}

bool IsObject(const nlohmann::json& value) { return value.is_object(); }
bool IsUnsigned(const nlohmann::json& value) { return value.is_number_unsigned(); }

bool HasText(const nlohmann::json& object, const char* key)
{
    const auto found = object.find(key);
    return found != object.end() && found->is_string();
}

// Signed and unsigned numbers both count as integers here, so -5 passes where IsCounter refuses
// it.
bool HasInteger(const nlohmann::json& object, const char* key)
{
    const auto found = object.find(key);
    return found != object.end() && found->is_number_integer();
}

// A mail message as the routes keep it: its id, whether it was claimed, and its items.
bool IsMessage(const nlohmann::json& message)
{
    if (!message.is_object() || !HasText(message, "_id"))
        return false;
    const auto claimed = message.find("claimed");
    const auto items = message.find("items");
    return claimed != message.end() && claimed->is_boolean() && items != message.end() && IsArrayOf(*items, IsObject);
}

// A free time chest as the shop routes keep it: its id, code, date and the second it is free.
bool IsTimeChest(const nlohmann::json& chest)
{
    return chest.is_object() && HasText(chest, "_id") && HasInteger(chest, "chestCode") && HasText(chest, "freeDate")
        && HasInteger(chest, "freeAt");
}

bool IsArrayOfObjects(const nlohmann::json& object, const char* key)
{
    const auto found = object.find(key);
    return found != object.end() && IsArrayOf(*found, IsObject);
}

// The market as the auction routes keep it.
bool IsMarket(const nlohmann::json& market)
{
    // The object test comes first because `value` throws on any other kind. A missing "seeded"
    // becomes null, which is not a boolean, so it fails as well.
    return market.is_object() && IsArrayOfObjects(market, "auctions") && IsArrayOfObjects(market, "reservations")
        && IsCounter(market, "nextBidId") && market.value("seeded", nlohmann::json()).is_boolean();
}

// A [field code, difficulty] pair of the world map's record.
bool IsClearPair(const nlohmann::json& pair)
{
    // The size is tested before the elements are indexed: [12, 1] passes, [12] and [12, 1.5] do
    // not.
    return pair.is_array() && pair.size() == 2 && pair[0].is_number_integer() && pair[1].is_number_integer();
}

// An object of whole numbers only: the dungeon league record, the hard tries by field.
bool IsWholeNumbers(const nlohmann::json& record)
{
    if (!record.is_object())
        return false;
    for (const auto& [key, value] : record.items())
        if (!value.is_number_integer())
            return false;
    return true;
}

// The world map's record as the world and battle routes keep it: "cleared" and "start" lists of
// pairs (an older record has no "start"), the field shown first and the hard tries used by field.
bool IsWorldRecord(const nlohmann::json& world)
{
    // The default given to `value` decides what a missing member means. Null fails the array test,
    // so "cleared" is required; an empty array passes, so "start" may be absent.
    if (!world.is_object() || !IsArrayOf(world.value("cleared", nlohmann::json()), IsClearPair)
        || !IsArrayOf(world.value("start", nlohmann::json::array()), IsClearPair)
        || !world.value("recent", nlohmann::json()).is_number_integer())
        return false;
    return IsWholeNumbers(world.value("hardUsed", nlohmann::json()));
}

// Why the account is not one the routes can work on; empty when it is.
std::string AccountFault(const std::string& name, const nlohmann::json& account)
{
    // The tests run in order and the first failure is the one reported. This one must lead, since
    // `value` further down throws on anything but an object.
    if (!account.is_object())
        return "account " + name + " is not an object";
    if (!HasText(account, "publicKey"))
        return "account " + name + " has no public key";
    const auto user = account.find("user");
    if (user == account.end() || !user->is_object())
        return "account " + name + " has no user record";
    // The record must repeat the key it is stored under: an account filed as "guest1" whose record
    // says "guest2" is refused. HasText goes first because indexing a const object needs the key
    // to be there.
    if (!HasText(*user, "userName") || (*user)["userName"] != name || !HasText(*user, "wallet") || !HasText(*user, "_id"))
        return "the user record of " + name + " lacks its name, wallet or id";
    if (!HasInteger(*user, "crystal") || !HasInteger(*user, "numInventory"))
        return "the user record of " + name + " lacks its crystals or inventory size";
    // An account without a hero passes, but a hero stored as null is refused.
    if (user->contains("hero") && !(*user)["hero"].is_object())
        return "the hero of " + name + " is not an object";
    // Inventory, mail and purchase ids default to null when missing, so each of the three is
    // required; an empty list is enough.
    if (!IsArrayOf(account.value("inventory", nlohmann::json()), IsObject))
        return "the inventory of " + name + " is not a list of items";
    if (!IsArrayOf(account.value("messages", nlohmann::json()), IsMessage))
        return "the mail of " + name + " is not a list of messages";
    if (!IsArrayOf(account.value("gatchaIds", nlohmann::json()), IsUnsigned))
        return "the purchase ids of " + name + " are not a list of numbers";
    // The members from here down are optional: an absent one passes, a present one must have the
    // right shape.
    if (const auto run = account.find("run");
        run != account.end() && (!run->is_object() || !HasText(*run, "fieldId") || !run->value("partySize", nlohmann::json()).is_number_unsigned()))
        return "the field run of " + name + " lacks its id or party size";
    if (const auto skills = account.find("skills"); skills != account.end()) {
        if (!skills->is_object())
            return "the skill levels of " + name + " are not levels by skill";
        for (const auto& [code, level] : skills->items())
            if (!level.is_number_integer())
                return "the skill levels of " + name + " are not levels by skill";
    }
    if (const auto task = account.find("skillTask"); task != account.end()) {
        // The chain stops at the first failure, so `params` is indexed only once it is known to be
        // an object.
        const bool whole = task->is_object() && HasText(*task, "_id") && task->value("endsAt", nlohmann::json()).is_number_integer()
            && task->value("params", nlohmann::json()).is_object()
            && (*task)["params"].value("skillCode", nlohmann::json()).is_number_integer();
        if (!whole)
            return "the skill training of " + name + " lacks its id, end or skill";
    }
    if (const auto retries = account.find("dungeonRetries"); retries != account.end()) {
        if (!retries->is_object())
            return "the dungeon retries of " + name + " are not counts by dungeon";
        for (const auto& [dungeonId, count] : retries->items())
            if (!count.is_number_unsigned())
                return "the dungeon retries of " + name + " are not counts by dungeon";
    }
    if (!IsArrayOf(account.value("timeChests", nlohmann::json::array()), IsTimeChest))
        return "the time chests of " + name + " are not a list of chests";
    if (const auto draws = account.find("shopDraws"); draws != account.end() && !draws->is_number_unsigned())
        return "the shop's draw count of " + name + " is not a count";
    if (const auto outcomes = account.find("auctionOutcomes");
        outcomes != account.end() && (!outcomes->is_object() || !IsArrayOfObjects(*outcomes, "sales") || !IsArrayOfObjects(*outcomes, "bids")))
        return "the auction outcomes of " + name + " are not lists of sales and bids";
    if (const auto claimed = account.find("rewardsClaimed"); claimed != account.end()) {
        if (!claimed->is_object())
            return "the claimed rewards of " + name + " are not flags by kind";
        for (const auto& [kind, flag] : claimed->items())
            if (!flag.is_boolean())
                return "the claimed rewards of " + name + " are not flags by kind";
    }
    if (const auto world = account.find("world"); world != account.end() && !IsWorldRecord(*world))
        return "the world map record of " + name + " lacks its cleared fields, shown field or hard tries";
    // Only the list itself is tested, not what its elements are.
    if (const auto old = account.find("clearedFields"); old != account.end() && !old->is_array())
        return "the cleared fields of " + name + " are not a list";
    if (const auto dungeon = account.find("dungeon"); dungeon != account.end() && !IsWholeNumbers(*dungeon))
        return "the dungeon league record of " + name + " is not one of whole numbers";
    if (!IsArrayOf(account.value("mercenaries", nlohmann::json::array()), [](const nlohmann::json& code) { return code.is_number_integer(); }))
        return "the mercenary registrations of " + name + " are not a list of field codes";
    return {};
}

} // namespace

// 1u stores the counter as unsigned, the kind IsCounter asks for; a plain 1 would be stored as
// signed. The market is left out because Market() adds it on first use.
LocalState::LocalState(uint64_t firstGatchaId)
    : mTree({ { "version", kVersion }, { "nextId", 1u }, { "nextGatchaId", firstGatchaId },
          { "transactions", nlohmann::json::object() }, { "accounts", nlohmann::json::object() } })
{
}

// A single fault refuses the whole tree; no part of it is kept. Go by the returned optional and
// not by `fault`: with no accounts to check, a success leaves the caller's text in it.
std::optional<LocalState> LocalState::FromTree(nlohmann::json tree, std::string& fault)
{
    if (!tree.is_object()) {
        fault = "not a JSON object";
        return std::nullopt;
    }
    // Numbers compare by value, so the signed kVersion equals the unsigned 1 that the parser
    // stores. A missing version becomes null and is refused.
    if (tree.value("version", nlohmann::json()) != kVersion) {
        fault = "not version " + std::to_string(kVersion);
        return std::nullopt;
    }
    if (!IsCounter(tree, "nextId") || !IsCounter(tree, "nextGatchaId")) {
        fault = "its counters are missing";
        return std::nullopt;
    }
    const auto transactions = tree.find("transactions");
    if (transactions == tree.end() || !transactions->is_object()) {
        fault = "no list of transactions";
        return std::nullopt;
    }
    for (const auto& [txId, user] : transactions->items()) {
        if (!user.is_string()) {
            fault = "a transaction names no user";
            return std::nullopt;
        }
    }
    const auto accounts = tree.find("accounts");
    if (accounts == tree.end() || !accounts->is_object()) {
        fault = "no accounts";
        return std::nullopt;
    }
    for (const auto& [name, account] : accounts->items()) {
        fault = AccountFault(name, account);
        if (!fault.empty())
            return std::nullopt;
    }
    // A state without a market is accepted, since Market() can build one. A market that is present
    // but malformed, null included, is not.
    if (const auto market = tree.find("market"); market != tree.end() && !IsMarket(*market)) {
        fault = "the auction market is not one of auctions, reservations and a bid counter";
        return std::nullopt;
    }
    // The default constructor leaves the tree null, which the other methods cannot work on, so it
    // is filled before the state is returned. The tree moves in whole, and members not tested
    // above stay in it.
    LocalState state;
    state.mTree = std::move(tree);
    return state;
}

// The pointer leads into the tree. It must not be used after RenameAccount has moved that user's
// account, which erases the old entry.
nlohmann::json* LocalState::Account(std::string_view userName)
{
    auto& accounts = mTree["accounts"];
    const auto found = accounts.find(userName);
    return found == accounts.end() ? nullptr : &*found;
}

nlohmann::json& LocalState::AddAccount(const std::string& userName, nlohmann::json account)
{
    auto& accounts = mTree["accounts"];
    // With the name already present, emplace inserts nothing and `first` points to the account
    // that was there, so the caller may get back another account than the one it passed.
    return *accounts.emplace(userName, std::move(account)).first;
}

nlohmann::json& LocalState::RenameAccount(const std::string& from, const std::string& to)
{
    auto& accounts = mTree["accounts"];
    // The account must exist under `from`: indexing a missing name would create a null entry and
    // move that.
    nlohmann::json account = std::move(accounts[from]);
    accounts.erase(from);
    // The name inside the user record changes together with the key, because AccountFault refuses
    // an account where the two differ and the next load would fail.
    account["user"]["userName"] = to;
    return accounts[to] = std::move(account);
}

// Uniqueness rests on the counter, not on the clock, which may stand still or go back. The raised
// counter is only in memory until the tree is written.
std::string LocalState::NewId(std::chrono::system_clock::time_point now)
{
    const uint64_t counter = mTree["nextId"].get<uint64_t>();
    mTree["nextId"] = counter + 1;
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
    char text[32];
    // Second 1700000000 with counter 10 gives "6553f100" and "000000000000000a". The mask keeps
    // the seconds within 8 digits, so the text has 24 characters and fits the buffer with its
    // ending zero.
    std::snprintf(text, sizeof text, "%08llx%016llx", static_cast<unsigned long long>(seconds) & 0xffffffffull,
        static_cast<unsigned long long>(counter));
    return text;
}

uint64_t LocalState::NewGatchaId()
{
    // The tree holds the next id to give out: a stored 500 returns 500 and leaves 501.
    const uint64_t id = mTree["nextGatchaId"].get<uint64_t>();
    mTree["nextGatchaId"] = id + 1;
    return id;
}

bool LocalState::IsTransactionRecorded(std::string_view txId) const
{
    // Indexing a const tree needs the member to exist; the constructor and FromTree both see to
    // that.
    return mTree["transactions"].contains(txId);
}

void LocalState::RecordTransaction(const std::string& txId, const std::string& userName)
{
    // Recording the same transaction again overwrites the user name stored for it.
    mTree["transactions"][txId] = userName;
}

// Goes through every account, the asking player's own included, and passes over those without a
// hero or a hero name.
bool LocalState::IsHeroNameTaken(std::string_view heroName) const
{
    for (const auto& [userName, account] : mTree["accounts"].items()) {
        const auto user = account.find("user");
        if (user == account.end() || !user->is_object())
            continue;
        const auto hero = user->find("hero");
        if (hero == user->end() || !hero->is_object())
            continue;
        const auto name = hero->find("name");
        // The kind is tested first because get_ref throws when the value is not a string.
        if (name != hero->end() && name->is_string() && name->get_ref<const std::string&>() == heroName)
            return true;
    }
    return false;
}

nlohmann::json& LocalState::Market()
{
    // Indexing adds a null member when there is no market yet. It is filled at once, since a null
    // market in the file would be refused by FromTree.
    nlohmann::json& market = mTree["market"];
    if (!market.is_object())
        market = { { "seeded", false }, { "nextBidId", 1u }, { "auctions", nlohmann::json::array() },
            { "reservations", nlohmann::json::array() } };
    return market;
}

int64_t LocalState::NewBidId()
{
    // Going through Market() makes sure the counter exists, so the first bid works on a state that
    // had no market and gets id 1.
    nlohmann::json& market = Market();
    const uint64_t id = market["nextBidId"].get<uint64_t>();
    market["nextBidId"] = id + 1;
    return static_cast<int64_t>(id);
}

} // namespace velmora::localserver
