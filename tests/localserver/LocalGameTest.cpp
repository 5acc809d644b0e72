/*
 * Sends requests straight to the game model, without HTTP, and checks the JSON answers, the saved
 * state and the log. The fixture's clock stands still until a test moves it and its random seed is
 * fixed, so dates, ids and tokens can be compared exactly. A test signs a user in and passes the
 * token on to later requests; a new sign-in of that user ends the earlier token, so the order of
 * calls matters. Two tables of refused requests, one for broken game rules and one for malformed
 * input, run through parameterized tests that compare the state text before and after.
 */
#include "LocalGameFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>
#include <string>

namespace velmora {
namespace {

using nlohmann::json;
using testing::LocalGameFixture;

constexpr const char* kGuest = "GUEST_000001";
constexpr const char* kOtherGuest = "GUEST_000002";
// Has to sign in with a wallet such as "tp", as the helpers' default of "GUEST" is for guests.
constexpr const char* kWalletUser = "velmoraplay1";

// ---- A new player's road ----

TEST_F(LocalGameFixture, ANewGuestGetsTheSeedsAccountAndThenItsOwnHero)
{
    const json first = Ask("/auth/login", LoginBody(kGuest));
    ASSERT_TRUE(first["result"].get<bool>()) << first.dump();
    EXPECT_EQ(first["user"]["userName"], kGuest);
    EXPECT_EQ(first["user"]["wallet"], "GUEST");
    // The seed's starting balance, from which the purchase tests count on.
    EXPECT_EQ(first["user"]["crystal"], 500);
    EXPECT_FALSE(first["user"].contains("hero")) << "a new account creates its hero first";
    EXPECT_EQ(first["dbTime"], "2024-03-07T12:00:00.000Z");
    const std::string token = first["token"];
    EXPECT_EQ(token.size(), 32u);

    const json created = Ask("/hero/create", { { "heroName", "Aria" }, { "classCode", 300 } }, token);
    ASSERT_TRUE(created["result"].get<bool>()) << created.dump();
    EXPECT_EQ(created["token"], token) << "the store takes the token from this answer too";
    EXPECT_EQ(created["numInventory"], 5);
    EXPECT_EQ(created["hero"]["name"], "Aria");
    EXPECT_EQ(created["hero"]["classCode"], 300);
    EXPECT_EQ(created["hero"]["level"], 1);

    // The hero is the account's: the next sign-in brings it, and the starting items are there.
    const json user = UserOf(kGuest);
    EXPECT_EQ(user["hero"], created["hero"]);
    // The first login and the one UserOf makes; creating the hero does not count as a sign-in.
    EXPECT_EQ(user["loginCount"], 2);
    // Signs in once more because UserOf's sign-in replaced the token above.
    const json inventory = Ask("/inventory/get", json::object(), SignIn(kGuest))["inventory"];
    ASSERT_EQ(inventory.size(), StartingItems());
    // The expected number comes from the seed too, so an empty list there would let the comparison
    // above pass without showing anything.
    ASSERT_GT(inventory.size(), 0u);
    // A set drops duplicates: if two items shared an id, or an item had the hero's, it would end
    // up smaller than the items plus one.
    std::set<std::string> ids { created["hero"]["_id"].get<std::string>() };
    for (const auto& item : inventory)
        ids.insert(item["_id"].get<std::string>());
    EXPECT_EQ(ids.size(), StartingItems() + 1) << "every new record has an id of its own";
}

TEST_F(LocalGameFixture, ClaimingTheWelcomeMailMovesItsItemsIntoTheInventoryOnce)
{
    const std::string token = SignInWithHero(kGuest);
    // The mark is there while some mail still has items to claim. It goes after the claim below,
    // although the second mail stays unclaimed.
    EXPECT_TRUE(Ask("/user/getReddot", json::object(), token)["reddot"].contains("message"));
    const json messages = Ask("/message/getMessages", json::object(), token)["messages"];
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_FALSE(messages[0].contains("content")) << "the list shows no message text";
    EXPECT_EQ(messages[0]["messageDate"], "2024-03-07T12:00:00.000Z");
    const std::string id = messages[0]["_id"];
    // Reading a single message returns the text that the list leaves out.
    const json read = Ask("/message/read", { { "messageId", id } }, token);
    EXPECT_FALSE(read["message"]["content"].get<std::string>().empty());

    const json claim = Ask("/message/claim", { { "messageId", id } }, token);
    ASSERT_TRUE(claim["result"].get<bool>()) << claim.dump();
    EXPECT_EQ(claim["messageId"], id);
    EXPECT_EQ(claim["rewards"], messages[0]["items"]);
    const json inventory = Ask("/inventory/get", json::object(), token)["inventory"];
    // The mail carries two items. They are added behind the starting ones, so with n starting
    // items the first new one is at index n.
    ASSERT_EQ(inventory.size(), StartingItems() + 2);
    EXPECT_EQ(inventory[StartingItems()], messages[0]["items"][0]);
    EXPECT_TRUE(Ask("/message/getMessages", json::object(), token)["messages"][0]["claimed"].get<bool>());
    EXPECT_FALSE(Ask("/user/getReddot", json::object(), token)["reddot"].contains("message"))
        << "the mail left holds no items";
}

TEST_F(LocalGameFixture, ACrystalPurchaseAddsTheCrystalsOfTheSeedOncePerPaidId)
{
    // A wallet user, because a guest is refused a purchase id.
    const std::string token = SignIn(kWalletUser, "tp");
    const json first = Ask("/shop/getGatchaId", json::object(), token);
    ASSERT_TRUE(first["result"].get<bool>()) << first.dump();
    // This is 2^53 + 1. A double would round it to 9007199254740992, so the id must stay an
    // integer from the model to the test.
    EXPECT_EQ(first["gatchaId"].get<uint64_t>(), 9007199254740993u) << "beyond a double's exact integers";
    const json second = Ask("/shop/getGatchaId", json::object(), token);
    EXPECT_EQ(second["gatchaId"].get<uint64_t>(), 9007199254740994u);

    const json paid = Ask("/shop/buyCP", { { "gatchaId", second["gatchaId"] }, { "txId", "tx-0001" } }, token);
    ASSERT_TRUE(paid["result"].get<bool>()) << paid.dump();
    // The 500 crystals of a new account plus 1000 for the purchase.
    EXPECT_EQ(paid["remainCrystal"], 1500);
    // Ids may be paid in any order, here the second before the first, but each report needs a
    // transaction id of its own. The balance goes from 1500 to 2500.
    const json again = Ask("/shop/buyCP", { { "gatchaId", first["gatchaId"] }, { "txId", "tx-0002" } }, token);
    EXPECT_EQ(again["remainCrystal"], 2500) << "an earlier id is still open";
    // Asks again through a sign-in, which shows the balance kept in the account and not just the
    // one in the purchase's answer.
    EXPECT_EQ(UserOf(kWalletUser, "tp")["crystal"], 2500);
}

TEST_F(LocalGameFixture, AGuestWhoLinksAWalletKeepsItsHeroUnderTheWalletsName)
{
    const std::string guestToken = SignInWithHero(kGuest);
    // The key linked here has to be the one the wallet user signs in with afterwards, as an
    // account refuses any other key.
    const json linked = Ask("/auth/connectWallet",
        { { "publicKey", kWalletKey }, { "userName", kWalletUser }, { "wallet", "meetone" }, { "isForce", 0 } }, guestToken);
    ASSERT_TRUE(linked["result"].get<bool>()) << linked.dump();
    // False because no account has this wallet name yet; otherwise nothing would be moved.
    EXPECT_FALSE(linked["duplicated"].get<bool>());
    EXPECT_EQ(linked["user"]["userName"], kWalletUser);
    EXPECT_EQ(linked["user"]["wallet"], "meetone");
    EXPECT_EQ(linked["user"]["hero"]["name"], "Aria");
    const std::string walletToken = linked["token"];
    EXPECT_NE(walletToken, guestToken);
    // The items came along with the account and can be reached only through the new token.
    EXPECT_EQ(Ask("/inventory/get", json::object(), walletToken)["inventory"].size(), StartingItems());
    EXPECT_FALSE(Ask("/inventory/get", json::object(), guestToken)["result"].get<bool>()) << "the guest's session ended";

    // The guest id now names nobody: signing in with it starts a new account.
    EXPECT_FALSE(UserOf(kGuest).contains("hero"));
    EXPECT_TRUE(UserOf(kWalletUser, "tp").contains("hero")) << "any wallet app of the account signs in";
}

TEST_F(LocalGameFixture, TheUpdateCheckComparesTheClientsVersionWithTheSeeds)
{
    struct VersionCase {
        int version;
        bool recommend;
    };
    // The answer changes between 10 and 11: an older client is advised to update, while one at 11
    // or ahead of it is not. None of the three is forced to.
    for (const VersionCase& c : { VersionCase { 10, true }, VersionCase { 11, false }, VersionCase { 12, false } }) {
        const json answer = Ask("/checkUpdate", { { "version", c.version }, { "platform", "android" } });
        ASSERT_TRUE(answer["result"].get<bool>()) << answer.dump();
        EXPECT_EQ(answer["recommendUpdate"], c.recommend) << c.version;
        EXPECT_FALSE(answer["needUpdate"].get<bool>()) << c.version;
        EXPECT_EQ(answer["updateURL"], "https://files.velmora.game/public/download.html");
    }
}

TEST_F(LocalGameFixture, OpenRoutesNeedNoTokenAndTheRestFallBackToTheirFixture)
{
    // A path no route answers, with a fixture of its own beside the repository's.
    tests::TempFolder withFixture;
    // The extra file goes into a copy, so the repository's own fixtures stay as they are.
    std::filesystem::copy(fixtures, withFixture.Path(), std::filesystem::copy_options::recursive);
    withFixture.Write("world_sample.json", R"({"result":true,"rewards":[]})");
    // Start reads this path through Options(), so it must be set before the restart.
    fixtures = withFixture.Path();
    Start(true);

    EXPECT_GT(Ask("/getProducts")["products"].size(), 20u);
    // Answered without a token, with the caller's number sent back.
    EXPECT_EQ(Ask("/ping", { { "seq", 3 } })["seq"], 3);
    const std::string token = SignIn(kGuest);
    // The path gives the file name: "/world/sample" is looked up as world_sample.json and sent as
    // it stands.
    EXPECT_EQ(Ask("/world/sample", json::object(), token), json::parse(R"({"result":true,"rewards":[]})"));
    EXPECT_TRUE(Logged("POST /world/sample -> world_sample.json"));
    // With no such file the answer is a refusal, still in the usual JSON form. The token matters
    // here, since without one the request is refused earlier.
    EXPECT_EQ(Ask("/world/unknown", json::object(), token), json::parse(R"({"result":false,"message":"unknown request"})"));
}

// ---- The clock and the random draws ----

TEST_F(LocalGameFixture, TheClockDrivesTheServerTimeAndTheDatesOfNewRecords)
{
    const std::string token = SignIn(kGuest);
    const std::string mailDate = Ask("/message/getMessages", json::object(), token)["messages"][0]["messageDate"];
    // The model's clock reads this variable at each call, so moving it needs no restart. Noon on 7
    // March becomes 12:05:00.250 on 10 March.
    now += std::chrono::days { 3 } + std::chrono::minutes { 5 } + std::chrono::milliseconds { 250 };
    EXPECT_EQ(Ask("/auth/login", LoginBody(kGuest))["dbTime"], "2024-03-10T12:05:00.250Z");
    // Signs in again, as the login just before ended the earlier token.
    EXPECT_EQ(Ask("/message/getMessages", json::object(), SignIn(kGuest))["messages"][0]["messageDate"], mailDate)
        << "the mail keeps the date it came";
    // The eight hex digits are the Unix time in seconds: 0x65eda1ec is 1710072300, which is
    // 2024-03-10 12:05:00 UTC. The milliseconds are dropped.
    EXPECT_EQ(Ask("/auth/login", LoginBody(kOtherGuest))["user"]["_id"].get<std::string>().substr(0, 8), "65eda1ec")
        << "a new id begins with the second it was made in";
}

TEST_F(LocalGameFixture, TheSameSeedDrawsTheSameTokens)
{
    const std::string first = SignIn(kGuest);
    const std::string second = SignIn(kOtherGuest);
    // A fresh start forgets the accounts and begins the draws again from the same seed. The
    // sign-ins must then come in the same order to get the same tokens.
    Start(true);
    EXPECT_EQ(SignIn(kGuest), first);
    EXPECT_EQ(SignIn(kOtherGuest), second);
    // Rules out a model that hands everyone one constant token.
    EXPECT_NE(first, second);
}

// ---- Rules ----

// Who sends the request of a rule case.
enum class Sender { None, Stranger, Guest, OldGuestToken, WalletUser };

struct RuleCase {
    // Becomes the end of the test's name, so it must be unique in the table and hold letters and
    // digits only.
    const char* name;
    Sender sender;
    const char* path;
    // The body, with $OTHER_MESSAGE, $OWN_MESSAGE, $CLAIMED_MESSAGE and $OTHER_PURCHASE standing
    // for the ids the fixture made.
    const char* body;
    const char* message; // the refusal's message
};

// GoogleTest finds this overload by the argument's type and prints the name in place of the
// struct's raw bytes.
void PrintTo(const RuleCase& c, std::ostream* out) { *out << c.name; }

// Two guests with heroes (the first has claimed its welcome gift), and a wallet user with a
// purchase id of its own and a paid transaction "tx-paid".
class LocalGameRules : public LocalGameFixture, public ::testing::WithParamInterface<RuleCase> {
protected:
    void SetUp() override
    {
        LocalGameFixture::SetUp();
        // The order counts: the sign-in on the next line ends this token, which leaves a real but
        // outdated one for the OldGuestToken cases.
        oldGuestToken = SignInWithHero(kGuest);
        guestToken = SignIn(kGuest);
        otherToken = SignInWithHero(kOtherGuest);
        walletToken = SignInWithHero(kWalletUser, "tp");
        const json mine = Ask("/message/getMessages", json::object(), guestToken)["messages"];
        // The second mail, still unclaimed. The first holds the gift and is claimed below, which
        // gives the guest two items more than it started with.
        ownMessage = mine[1]["_id"];
        claimedMessage = mine[0]["_id"];
        ASSERT_TRUE(Ask("/message/claim", { { "messageId", claimedMessage } }, guestToken)["result"].get<bool>());
        otherMessage = Ask("/message/getMessages", json::object(), otherToken)["messages"][0]["_id"];
        // This id is used up by the payment below, which brings the wallet user from 500 to 1500
        // crystals.
        const uint64_t paid = Ask("/shop/getGatchaId", json::object(), walletToken)["gatchaId"];
        ASSERT_TRUE(Ask("/shop/buyCP", { { "gatchaId", paid }, { "txId", "tx-paid" } }, walletToken)["result"].get<bool>());
        // A second id that stays open. It is kept as text because Body puts it into the JSON as a
        // bare number.
        otherPurchase = std::to_string(Ask("/shop/getGatchaId", json::object(), walletToken)["gatchaId"].get<uint64_t>());
    }

    // Replaces every occurrence of each name, searching from the start again after each one; this
    // ends because no id contains a name. For example {"gatchaId":$OTHER_PURCHASE} becomes
    // {"gatchaId":9007199254740994}, as 9007199254740993 was the id already paid.
    std::string Body(std::string text) const
    {
        for (const auto& [name, value] : { std::pair { "$OTHER_MESSAGE", otherMessage }, std::pair { "$OWN_MESSAGE", ownMessage },
                 std::pair { "$CLAIMED_MESSAGE", claimedMessage }, std::pair { "$OTHER_PURCHASE", otherPurchase } })
            for (auto at = text.find(name); at != std::string::npos; at = text.find(name))
                text.replace(at, std::string_view(name).size(), value);
        return text;
    }
    std::string TokenOf(Sender sender) const
    {
        switch (sender) {
        case Sender::None: return {};
        case Sender::Stranger: return "00000000000000000000000000000000";
        case Sender::Guest: return guestToken;
        case Sender::OldGuestToken: return oldGuestToken;
        case Sender::WalletUser: return walletToken;
        }
        // No listed sender gets here, as each of the five returns above.
        return {};
    }

    std::string oldGuestToken, guestToken, otherToken, walletToken;
    std::string ownMessage, claimedMessage, otherMessage, otherPurchase;
};

TEST_P(LocalGameRules, RefusesAndChangesNothing)
{
    const RuleCase& c = GetParam();
    const std::string before = StateText();
    // Without this, two empty texts would count as an unchanged state.
    ASSERT_FALSE(before.empty());
    const json answer = AskText(c.path, Body(c.body), TokenOf(c.sender));
    // Compares the whole answer, so a refusal that carried anything beyond its message would fail.
    EXPECT_EQ(answer, json({ { "result", false }, { "message", c.message } }));
    // Must come before the questions below, because UserOf signs the wallet user in and so raises
    // its login count.
    EXPECT_EQ(StateText(), before);
    // And the player's view agrees: the guest's crystals, items and mail are as they were.
    EXPECT_EQ(Ask("/inventory/get", json::object(), guestToken)["inventory"].size(), StartingItems() + 2);
    EXPECT_EQ(UserOf(kWalletUser, "tp")["crystal"], 1500);
    EXPECT_FALSE(Ask("/message/getMessages", json::object(), otherToken)["messages"][0]["claimed"].get<bool>());
}

// Each case is built so that only the rule it names can refuse it. The repeated transaction comes
// with an open purchase id, and the second hero asks for a valid class. Some cases also fix which
// check comes first: a missing token is reported before an unknown path, and a wrong class before
// the hero the guest already has. Another player's purchase id gets the same message as one never
// handed out, so the answer does not tell them apart.
INSTANTIATE_TEST_SUITE_P(Rules, LocalGameRules,
    ::testing::Values(RuleCase { "TokenMissing", Sender::None, "/inventory/get", "{}", "no access token" },
        RuleCase { "TokenOfNobody", Sender::Stranger, "/inventory/get", "{}", "the access token is not a signed-in player's" },
        RuleCase { "TokenOfAnEarlierSignIn", Sender::OldGuestToken, "/message/claim", R"({"messageId":"$OWN_MESSAGE"})",
            "the access token is not a signed-in player's" },
        RuleCase { "TokenMissingOnAFixturePath", Sender::None, "/world/unknown", "{}", "no access token" },
        RuleCase { "ClaimOfAnotherPlayersMail", Sender::Guest, "/message/claim", R"({"messageId":"$OTHER_MESSAGE"})",
            "no such message" },
        RuleCase { "ReadOfAnotherPlayersMail", Sender::Guest, "/message/read", R"({"messageId":"$OTHER_MESSAGE"})",
            "no such message" },
        RuleCase { "SecondClaimOfOneMessage", Sender::Guest, "/message/claim", R"({"messageId":"$CLAIMED_MESSAGE"})",
            "this message was claimed already" },
        RuleCase { "SecondReportOfOneTransaction", Sender::WalletUser, "/shop/buyCP",
            R"({"gatchaId":$OTHER_PURCHASE,"txId":"tx-paid"})", "this transaction was reported already" },
        RuleCase { "PurchaseIdNeverHandedOut", Sender::WalletUser, "/shop/buyCP", R"({"gatchaId":12345,"txId":"tx-new"})",
            "no such purchase id" },
        RuleCase { "PurchaseIdOfAnotherPlayer", Sender::Guest, "/shop/buyCP", R"({"gatchaId":$OTHER_PURCHASE,"txId":"tx-new"})",
            "no such purchase id" },
        RuleCase { "GuestAsksForAPurchaseId", Sender::Guest, "/shop/getGatchaId", "{}", "a guest cannot buy crystals" },
        RuleCase { "GuestAsksForAChainAccount", Sender::Guest, "/setting/getAccount", "{}", "a guest has no chain account" },
        RuleCase { "SecondHero", Sender::Guest, "/hero/create", R"({"heroName":"Bo","classCode":200})",
            "this account has a hero already" },
        RuleCase { "HeroOfAPromotedClass", Sender::Guest, "/hero/create", R"({"heroName":"Bo","classCode":110})",
            "a hero starts in a first class (100, 200 or 300)" },
        RuleCase { "SignInWithAnotherKey", Sender::None, "/auth/login",
            R"({"publicKey":"EOS5other","userName":"velmoraplay1","wallet":"tp"})", "the key is not this account's" },
        RuleCase { "GuestSignInUnderAWalletAccount", Sender::None, "/auth/login",
            R"({"publicKey":"velmoraplay1","userName":"velmoraplay1","wallet":"GUEST"})", "this account signs in with a wallet" },
        RuleCase { "SignInWithAnUnknownWallet", Sender::None, "/auth/login",
            R"({"publicKey":"k","userName":"someone","wallet":"paper"})", "unknown wallet \"paper\"" },
        RuleCase { "WalletUserLinksAWallet", Sender::WalletUser, "/auth/connectWallet",
            R"({"publicKey":"k","userName":"other1","wallet":"tp","isForce":0})", "only a guest links a wallet" }),
    [](const ::testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

TEST_F(LocalGameRules, AWalletThatHasAnAccountIsReportedAsDuplicatedAndNothingMoves)
{
    const std::string before = StateText();
    const json answer = Ask("/auth/connectWallet",
        { { "publicKey", kWalletKey }, { "userName", kWalletUser }, { "wallet", "tp" }, { "isForce", 0 } }, guestToken);
    // The answer has no token and no user, so the client has nothing to switch to and goes on as
    // the guest.
    EXPECT_EQ(answer, json({ { "result", true }, { "duplicated", true } }));
    EXPECT_EQ(StateText(), before);
    EXPECT_TRUE(Ask("/inventory/get", json::object(), guestToken)["result"].get<bool>()) << "the guest stays signed in";
}

TEST_F(LocalGameFixture, AClaimThatDoesNotFitTheInventoryIsRefused)
{
    // A seed whose accounts have room for no item at all.
    StartOnEditedSeed({ { "account.json", NoInventoryRoom } });

    // Comes after the restart, so the account is made from the edited seed. It has no hero and
    // therefore no starting items, which is why the inventory must be empty at the end.
    const std::string token = SignIn(kGuest);
    const std::string id = Ask("/message/getMessages", json::object(), token)["messages"][0]["_id"];
    EXPECT_EQ(Ask("/message/claim", { { "messageId", id } }, token)["message"], "not_enough_inventory");
    // The refused claim leaves the mail unclaimed, so its items are not lost.
    EXPECT_FALSE(Ask("/message/getMessages", json::object(), token)["messages"][0]["claimed"].get<bool>());
    EXPECT_TRUE(Ask("/inventory/get", json::object(), token)["inventory"].empty());
}

// ---- Bad requests ----

struct BadRequestCase {
    const char* name;
    const char* method;
    const char* path;
    // A std::string and not a literal, because the oversized body is put together at run time.
    std::string body;
    const char* message;
};

void PrintTo(const BadRequestCase& c, std::ostream* out) { *out << c.name; }

class LocalGameBadRequests : public LocalGameFixture, public ::testing::WithParamInterface<BadRequestCase> { };

TEST_P(LocalGameBadRequests, AreRefusedClearlyAndChangeNothing)
{
    const BadRequestCase& c = GetParam();
    // A wallet user, so that the shop cases cannot meet the refusal meant for guests.
    const std::string token = SignIn(kWalletUser, "tp");
    const std::string before = StateText();
    // Calls the model directly because Ask sends only POST and JSON objects, while these cases
    // need a GET, an empty body and broken text.
    const std::string text = game->Handle({ c.method, c.path, c.body, token });
    // Parsing without exceptions turns a broken answer into a value that equals no object, so the
    // check fails and prints the text.
    EXPECT_EQ(json::parse(text, nullptr, false), json({ { "result", false }, { "message", c.message } })) << text;
    EXPECT_EQ(StateText(), before);
    // The log must name the method, the path and the same reason the client was given.
    EXPECT_TRUE(Logged(std::string(c.method) + " " + c.path + " -> refused: " + c.message));
}

// An empty body stands for a form without its "json" field. 18446744073709551615 is 2^64 - 1, a
// valid integer in JSON, and so is refused for its range and not its type. The missing "txId" is
// reported although the purchase id was never handed out, so members are checked before ids are
// looked up. The last body has padding as long as the limit and ten bytes of JSON around it, which
// puts it ten bytes over.
INSTANTIATE_TEST_SUITE_P(BadRequests, LocalGameBadRequests,
    ::testing::Values(BadRequestCase { "NoJsonField", "POST", "/shop/getGatchaId", "", "the request has no \"json\" field" },
        BadRequestCase { "BodyNotJson", "POST", "/shop/getGatchaId", "{\"a\":", "the body is not JSON" },
        BadRequestCase { "BodyAnArray", "POST", "/auth/login", "[1,2]", "the body is not a JSON object" },
        BadRequestCase { "MemberMissing", "POST", "/shop/buyCP", R"({"gatchaId":9007199254740993})", "\"txId\" is missing" },
        BadRequestCase { "NumberAsText", "POST", "/shop/buyCP", R"({"gatchaId":"9007199254740993","txId":"t"})",
            "\"gatchaId\" is not an integer" },
        BadRequestCase { "FractionForAnInteger", "POST", "/checkUpdate", R"({"version":1.5,"platform":"android"})",
            "\"version\" is not an integer" },
        BadRequestCase { "NumberBeyondRange", "POST", "/shop/buyCP", R"({"gatchaId":18446744073709551615,"txId":"t"})",
            "\"gatchaId\" is out of range" },
        BadRequestCase { "TextAsNumber", "POST", "/message/claim", R"({"messageId":17})", "\"messageId\" is not a text" },
        BadRequestCase { "EmptyText", "POST", "/auth/login", R"({"publicKey":"","userName":"a","wallet":"tp"})",
            "\"publicKey\" is empty" },
        BadRequestCase { "Get", "GET", "/inventory/get", "{}", "the game server answers POST requests only" },
        BadRequestCase { "BodyOverTheLimit", "POST", "/auth/login",
            "{\"pad\":\"" + std::string(localserver::LocalGame::kMaxBodyBytes, 'x') + "\"}",
            "the request body is larger than 64 KB" }),
    [](const ::testing::TestParamInfo<BadRequestCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace velmora
