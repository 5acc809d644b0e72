#include "localserver/SignInRoutes.h"

#include <algorithm>
#include <array>

namespace velmora::localserver {

namespace {

constexpr const char* kGuest = "GUEST";
constexpr std::array<std::string_view, 4> kWallets = { "tp", "meetone", "mykey", "nova" };

bool IsWallet(std::string_view wallet) { return std::ranges::find(kWallets, wallet) != kWallets.end(); }

// The record of a user met for the first time: the seed's members under the user's own
// name, id and wallet, and the seed's welcome mail, dated now.
nlohmann::json NewAccount(LocalContext& c, const std::string& userName, const std::string& publicKey,
    const std::string& wallet)
{
    nlohmann::json user = c.WithNewId(c.seed.UserTemplate());
    user["userName"] = userName;
    user["wallet"] = wallet;
    for (const char* count : { "crystal", "numInventory" })
        if (!user.contains(count) || !user[count].is_number_integer())
            user[count] = 0;
    nlohmann::json messages = nlohmann::json::array();
    for (const auto& mail : c.seed.WelcomeMail()) {
        nlohmann::json message = c.WithNewId(mail);
        message["messageDate"] = c.NowText();
        message["claimed"] = false;
        nlohmann::json items = nlohmann::json::array();
        const nlohmann::json seedItems = mail.is_object() ? mail.value("items", nlohmann::json::array()) : nlohmann::json();
        if (seedItems.is_array())
            for (const auto& item : seedItems)
                items.push_back(c.WithNewId(item));
        message["items"] = std::move(items);
        messages.push_back(std::move(message));
    }
    return { { "publicKey", publicKey }, { "user", std::move(user) }, { "inventory", nlohmann::json::array() },
        { "messages", std::move(messages) }, { "gatchaIds", nlohmann::json::array() } };
}

// A wallet user signs in with the account's name and key; a guest with its id as both. The
// wallet app that signed is the one the account uses from now on.
nlohmann::json Login(LocalContext& c)
{
    const std::string publicKey = c.fields.NonEmptyText("publicKey");
    const std::string userName = c.fields.NonEmptyText("userName");
    const std::string wallet = c.fields.NonEmptyText("wallet");
    if (!c.fields.Ok())
        return LocalContext::Refusal(c.fields.Fault());
    const bool guest = wallet == kGuest;
    if (!guest && !IsWallet(wallet))
        return LocalContext::Refusal("unknown wallet \"" + wallet + "\"");
    if (guest && publicKey != userName)
        return LocalContext::Refusal("a guest signs in with its id as key and name");
    nlohmann::json* account = c.state.Account(userName);
    if (account) {
        if (LocalContext::IsGuest((*account)["user"]) != guest)
            return LocalContext::Refusal(guest ? "this account signs in with a wallet" : "this account is a guest's");
        if ((*account)["publicKey"] != publicKey)
            return LocalContext::Refusal("the key is not this account's");
    } else {
        account = &c.state.AddAccount(userName, NewAccount(c, userName, publicKey, wallet));
    }
    nlohmann::json& user = (*account)["user"];
    user["wallet"] = wallet;
    user["loginCount"] = user.value("loginCount", int64_t { 0 }) + 1;
    c.MarkChanged();
    return LocalContext::Success({ { "dbTime", c.NowText() }, { "token", c.sessions.SignIn(userName) }, { "user", user } });
}

// A guest's account becomes the wallet account: the same hero, items and mail under the
// wallet's name. A wallet that has an account already is reported as duplicated and nothing
// changes; the forced link the flag asks for is not modelled, as no screen sends it.
nlohmann::json ConnectWallet(LocalContext& c)
{
    const std::string publicKey = c.fields.NonEmptyText("publicKey");
    const std::string userName = c.fields.NonEmptyText("userName");
    const std::string wallet = c.fields.NonEmptyText("wallet");
    c.fields.Integer("isForce");
    if (!c.fields.Ok())
        return LocalContext::Refusal(c.fields.Fault());
    if (!IsWallet(wallet))
        return LocalContext::Refusal("unknown wallet \"" + wallet + "\"");
    if (!LocalContext::IsGuest(c.User()))
        return LocalContext::Refusal("only a guest links a wallet");
    if (c.state.Account(userName))
        return LocalContext::Success({ { "duplicated", true } });
    const std::string guestName = c.UserName();
    nlohmann::json& account = c.state.RenameAccount(guestName, userName);
    account["publicKey"] = publicKey;
    account["user"]["wallet"] = wallet;
    c.MarkChanged();
    return LocalContext::Success({ { "duplicated", false }, { "dbTime", c.NowText() },
        { "token", c.sessions.Rename(guestName, userName) }, { "user", account["user"] } });
}

// The account's one hero, of a first class, with the seed's starting items as the player's own.
nlohmann::json CreateHero(LocalContext& c)
{
    const std::string heroName = c.fields.NonEmptyText("heroName");
    const int64_t classCode = c.fields.Integer("classCode");
    if (!c.fields.Ok())
        return LocalContext::Refusal(c.fields.Fault());
    if (classCode != 100 && classCode != 200 && classCode != 300)
        return LocalContext::Refusal("a hero starts in a first class (100, 200 or 300)");
    nlohmann::json& user = c.User();
    if (user.contains("hero"))
        return LocalContext::Refusal("this account has a hero already");
    if (c.state.IsHeroNameTaken(heroName))
        return LocalContext::Refusal("the name \"" + heroName + "\" is taken");
    nlohmann::json hero = c.WithNewId(c.seed.HeroTemplate());
    hero["name"] = heroName;
    hero["classCode"] = classCode;
    user["hero"] = hero;
    if (c.seed.HeroInventoryUnits() > 0)
        user["numInventory"] = c.seed.HeroInventoryUnits();
    nlohmann::json& inventory = c.Account()["inventory"];
    // The player's own items: the disenchant button shows for them alone.
    for (const auto& item : c.seed.StartingInventory()) {
        nlohmann::json owned = c.WithNewId(item);
        owned["userId"] = user.value("_id", std::string());
        inventory.push_back(std::move(owned));
    }
    c.MarkChanged();
    return LocalContext::Success(
        { { "hero", std::move(hero) }, { "numInventory", user["numInventory"] }, { "token", c.AccessToken() } });
}

} // namespace

void SignInRoutes::Register(LocalRoutes& routes)
{
    routes["/auth/login"] = { false, Login };
    routes["/auth/connectWallet"] = { true, ConnectWallet };
    routes["/hero/create"] = { true, CreateHero };
}

} // namespace velmora::localserver
