#include "wallet/ScatterService.h"

#include "foundation/net/FileServer.h"
#include "support/WalletStandIns.h"
#include "wallet/WalletFixture.h"

#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <optional>
#include <regex>

using namespace velmora;
using namespace velmora::platform;
using velmora::test::TokenPocketStandIn;
using velmora::test::WalletReply;

namespace {

constexpr const char* kKey = "EOS6savedPublicKeyOfThePlayer0000000000000000000000000";
// The address DappIcon() gives under the default file server host. The document tests paste it
// into their expected texts, so a change of that host or of the icon's path has to be made here
// too.
constexpr const char* kIcon = "https://files.velmora.game/public/icon_app.png";

// The text of a document handed to the SDK (its one text argument).
std::string TextArg(const test::WalletCall& call)
{
    // Arguments are variants, and other types may stand beside the text, such as the activity
    // passed to init. The first one holding a string wins.
    for (const auto& arg : call.args)
        if (const auto* text = std::get_if<std::string>(&arg))
            return *text;
    // A call without any text gives an empty string, so the comparison in the test fails with a
    // readable difference.
    return {};
}

// What the SDK sends back: {"ret": ret, "data": the inner object as a text}.
std::string TpAnswer(int ret, const Json& inner)
{
    // Because inner is dumped first and then stored as a string, its quotes end up escaped in the
    // result: ret 1 with {"txID":"ab12"} becomes {"ret":1,"data":"{\"txID\":\"ab12\"}"}. A reader
    // has to parse twice, once for the answer and once for data.
    Json answer = Json::Object();
    answer.Set("ret", ret).Set("data", inner.Dump());
    return answer.Dump();
}

class ScatterServiceTest : public velmora::testing::WalletFixture {
protected:
    void SetUp() override
    {
        WalletFixture::SetUp();
        standIn.emplace();
    }
    void TearDown() override
    {
        standIn.reset();
        WalletFixture::TearDown();
    }
    // The SDK linked through a saved account, so no authorisation runs first.
    ScatterService* LinkedService()
    {
        // All three values must be present and the wallet must be "tp", otherwise Setup would
        // start an authorisation and show the loading overlay.
        SaveAccount("tp", "velmoraplay1", kKey);
        ScatterService* service = ScatterService::Instance();
        // EXPECT and not ASSERT, since a fatal assertion returns without a value and compiles only
        // in functions returning void.
        EXPECT_FALSE(service->Setup().Failed());
        // Setup with a saved account raises "/scatter/setup" at once. Dropping it here lets tests
        // count events from zero for the operation they examine.
        recorder->raised.clear();
        prefChanges.clear();
        return service;
    }
    void Answer(const std::string& handler, const std::string& text)
    {
        // The object name must equal the one the service passes to init, and handler is the name
        // of the method that receives the text. The frame that follows lets the message be
        // delivered before the caller checks anything.
        AndroidBridge::SendMessage("_ScatterService", handler, text);
        Frames(1);
    }
    std::string LastPush() const
    {
        auto pushes = standIn->CallsTo("pushTransaction");
        // The guard matters because back() on an empty vector is undefined. With no push recorded
        // the caller compares against an empty text.
        return pushes.empty() ? std::string {} : TextArg(pushes.back());
    }

    // Optional so that its lifetime is tied to SetUp and TearDown instead of the fixture's
    // constructor, and so that emplace can build it anew for each table row.
    std::optional<TokenPocketStandIn> standIn;
};

TEST_F(ScatterServiceTest, AuthorisationDocumentHasItsMembersInOrderWithAFreshActionId)
{
    ScatterService* service = ScatterService::Instance();
    // With no reply both authorisations stay open, and the second Setup still sends a document of
    // its own instead of waiting for the first.
    standIn->authReply = WalletReply::Silent;
    ASSERT_FALSE(service->Setup().Failed());
    ASSERT_FALSE(service->Setup().Failed());
    const auto auths = standIn->CallsTo("authLogin");
    ASSERT_EQ(auths.size(), 2u);

    const std::string first = auths[0].document["actionId"].AsString();
    // Lower-case hexadecimal in groups of 8, 4, 4, 4 and 12. The version digit is not checked.
    const std::regex uuid("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$");
    EXPECT_TRUE(std::regex_match(first, uuid)) << first;
    EXPECT_NE(first, auths[1].document["actionId"].AsString());

    std::string text = TextArg(auths[0]);
    // The id differs on each run, so it is swapped for a fixed word. The rest can then be compared
    // as one literal text, which also pins the order of the members; comparing parsed documents
    // would not show the order as plainly.
    text.replace(text.find(first), first.size(), "ACTION-ID");
    EXPECT_EQ(text,
        std::string(R"({"protocol":"TokenPocket","version":"1.0","dappName":"Velmora","dappIcon":")") + kIcon
            + R"(","action":"login","actionId":"ACTION-ID","callbackUrl":"","expired":1542392547,"memo":"Velmora TP Connect"})");
}

TEST_F(ScatterServiceTest, PushDocumentsSpellOutEachChainAction)
{
    struct Case {
        const char* name;
        std::function<WalletResult(ScatterService&)> call;
        const char* action; // what Action() names afterwards, and the outcome's suffix
        const char* expected;
    };
    // The rows also fix units and argument order. BuyCP takes whole EOS, so 10 becomes "10.0000
    // EOS" and the other two numbers form the memo "crystal:93|7". Stake and UnStake take units of
    // 0.0001 EOS with CPU first: UnStake(12500, 20000) gives 1.2500 for CPU and 2.0000 for net,
    // although net is written first in the document. Only stake carries the transfer member.
    const Case cases[] = {
        { "login", [](ScatterService& s) { return s.Login(); }, "login",
            R"({"account":"velmoragame1","name":"login","authorization":[{"actor":"velmoraplay1","permission":"active"}],"data":{"username":"velmoraplay1"}})" },
        { "bid", [](ScatterService& s) { return s.Bid("A7f3", 42, "12.5000 EOS"); }, "bid",
            R"({"account":"eosio.token","name":"transfer","authorization":[{"actor":"velmoraplay1","permission":"active"}],"data":{"from":"velmoraplay1","to":"velmoragame1","quantity":"12.5000 EOS","memo":"bid:A7f3|42"}})" },
        { "buycp", [](ScatterService& s) { return s.BuyCP(10, 93, 7); }, "buycp",
            R"({"account":"eosio.token","name":"transfer","authorization":[{"actor":"velmoraplay1","permission":"active"}],"data":{"from":"velmoraplay1","to":"velmoragame1","quantity":"10.0000 EOS","memo":"crystal:93|7"}})" },
        { "stake", [](ScatterService& s) { return s.Stake(5000, 0); }, "stake",
            R"({"account":"eosio","name":"delegatebw","authorization":[{"actor":"velmoraplay1","permission":"active"}],"data":{"from":"velmoraplay1","receiver":"velmoraplay1","stake_net_quantity":"0.0000 EOS","stake_cpu_quantity":"0.5000 EOS","transfer":0}})" },
        { "unstake", [](ScatterService& s) { return s.UnStake(12500, 20000); }, "unstake",
            R"({"account":"eosio","name":"undelegatebw","authorization":[{"actor":"velmoraplay1","permission":"active"}],"data":{"from":"velmoraplay1","receiver":"velmoraplay1","unstake_net_quantity":"2.0000 EOS","unstake_cpu_quantity":"1.2500 EOS"}})" },
        { "zero", [](ScatterService& s) { return s.TransferZero("clear:5f1|3"); }, "zero",
            R"({"account":"eosio.token","name":"transfer","authorization":[{"actor":"velmoraplay1","permission":"active"}],"data":{"from":"velmoraplay1","to":"velmoragame1","quantity":"0.0000 EOS","memo":"clear:5f1|3"}})" },
    };
    ScatterService* service = LinkedService();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const WalletResult result = c.call(*service);
        // The call returns as completed with an empty text as soon as the document is handed over.
        // The wallet's verdict comes later, as an event.
        EXPECT_TRUE(result.IsCompleted());
        EXPECT_EQ(result.Text(), "");
        EXPECT_EQ(service->Action(), c.action);
        EXPECT_TRUE(PopupManager::IsLoadingShown());
        // Here "expired" is a quoted text, while in the authorisation document it is a bare
        // number. Comparing whole texts catches a change of type.
        EXPECT_EQ(LastPush(),
            std::string(R"({"dappName":"Velmora","dappIcon":")") + kIcon + R"(","action":"pushTransaction","actions":[)"
                + c.expected + R"(],"expired":"10000000000000"})");
        Frames(1);
        ASSERT_FALSE(recorder->raised.empty());
        EXPECT_EQ(recorder->raised.back().name, std::string("/scatter/") + c.action);
        EXPECT_EQ(recorder->raised.back().cmd, std::string("/scatter/") + c.action);
        EXPECT_EQ(recorder->raised.back().payload["txID"].AsString(), standIn->lastTransactionId);
    }
}

TEST_F(ScatterServiceTest, AppIconAddressFollowsTheFileServerSetting)
{
    FileServer::SetHost("cdn.example.org");
    // Read while the other host is set and compared only after the default is restored, as the
    // host is static state that other icon checks depend on.
    const std::string icon = ScatterService::DappIcon();
    FileServer::SetHost(std::string(FileServer::kDefaultHost));
    EXPECT_EQ(icon, "https://cdn.example.org/public/icon_app.png");
    EXPECT_EQ(ScatterService::DappIcon(), kIcon);
}

// Units go to the text with integer arithmetic: exact to the last unit at any size.
TEST_F(ScatterServiceTest, EosQuantityWritesTheUnitsWithFourDecimals)
{
    struct Case {
        int64_t value;
        std::string expected;
    };
    // Each row guards a trap. For -2500 the whole part is 0, which has no sign as an integer, so
    // the minus must be written separately. 9876543210987653 is odd and above 2^53, so a double
    // could not hold it. INT64_MIN has no positive counterpart in int64_t, so plain negation would
    // overflow.
    const Case cases[] = {
        { 15000, "1.5000 EOS" },
        { 0, "0.0000 EOS" },
        { 1, "0.0001 EOS" },
        { -2500, "-0.2500 EOS" },
        { 9876543210987653, "987654321098.7653 EOS" },
        { INT64_MAX, "922337203685477.5807 EOS" },
        { INT64_MIN, "-922337203685477.5808 EOS" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScatterService::EosQuantity(c.value), c.expected) << c.value;
}

TEST_F(ScatterServiceTest, SetupWithASavedAccountSkipsAuthorisation)
{
    SaveAccount("tp", "velmoraplay1", kKey);
    // The referrer is not among the saved keys, so Setup has nothing to load for it and must leave
    // the store's value alone.
    store->Account.reffer = "kept";
    ScatterService* service = ScatterService::Instance();
    EXPECT_FALSE(service->Setup().Failed());

    const auto inits = standIn->CallsTo("init");
    ASSERT_EQ(inits.size(), 1u);
    // The name given here is where the SDK addresses its answers, and the same one Answer uses.
    EXPECT_EQ(inits[0].args, (BridgeArgs { AndroidActivity {}, std::string("_ScatterService") }));
    EXPECT_TRUE(standIn->CallsTo("authLogin").empty());
    EXPECT_FALSE(PopupManager::IsLoadingShown());
    EXPECT_EQ(store->Wallet, "tp");
    EXPECT_EQ(store->Account.wallet, "tp");
    EXPECT_EQ(store->Account.name, "velmoraplay1");
    EXPECT_EQ(store->Account.publicKey, kKey);
    EXPECT_EQ(store->Account.reffer, "kept");
    // Loading the account must not write it back: the listener would have recorded a "set" entry.
    EXPECT_TRUE(prefChanges.empty());
    ASSERT_EQ(recorder->raised.size(), 1u);
    EXPECT_EQ(recorder->raised[0].name, "/scatter/setup");
    // No wallet answer exists on this path, so the event has no payload. After a real
    // authorisation it carries the wallet's data, which means listeners must cope with both.
    EXPECT_FALSE(recorder->raised[0].payload.IsValid());

    // Every Setup links anew, saved account or not.
    service->Setup();
    EXPECT_EQ(standIn->CallsTo("init").size(), 2u);
}

TEST_F(ScatterServiceTest, SetupAuthorisesAnewUnlessTheSavedAccountIsAWholeTokenPocketOne)
{
    struct Case {
        const char* name;
        const char* wallet;
        const char* account;
        const char* key;
    };
    // Each row spoils exactly one condition and keeps the other two good, so a check dropped from
    // Setup makes one row fail.
    const Case cases[] = {
        { "another wallet's account", "meetone", "velmoraplay1", kKey },
        { "empty public key", "tp", "velmoraplay1", "" },
        { "empty name", "tp", "", kKey },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        standIn->calls.clear();
        recorder->raised.clear();
        SaveAccount(c.wallet, c.account, c.key);
        ScatterService::Instance()->Setup();
        EXPECT_EQ(standIn->CallsTo("authLogin").size(), 1u);
        EXPECT_TRUE(PopupManager::IsLoadingShown());
        // Nothing is raised during Setup itself. The approval arrives with the next frame, and
        // only then are the event and the saved keys there.
        EXPECT_TRUE(recorder->raised.empty());
        Frames(1);
        ASSERT_EQ(recorder->raised.size(), 1u);
        EXPECT_EQ(PlayerPrefs::GetString(WalletPrefs::kWallet), "tp");
        EXPECT_EQ(PlayerPrefs::GetString(WalletPrefs::kAccountName), standIn->account);
        EXPECT_EQ(PlayerPrefs::GetString(WalletPrefs::kPublicKey), standIn->publicKey);
    }
}

TEST_F(ScatterServiceTest, AuthorisationAnswers)
{
    Json approved = Json::Object();
    // The quote is escaped by the inner dump and again by the outer one. It has to come out as a
    // plain quote in the store, without breaking the parse of data.
    approved.Set("wallet", "player.one").Set("publickey", kKey).Set("ref", "say \"hi\"");
    Json plain = Json::Object();
    plain.Set("wallet", "player.one").Set("publickey", kKey).Set("ref", "tp-app");
    Json escapedOnce = Json(plain.Dump());
    std::string doubleEscaped = escapedOnce.Dump(); // the inner text escaped once more
    doubleEscaped = doubleEscaped.substr(1, doubleEscaped.size() - 2);
    // An approval may lack "ref". The referrer then becomes empty, replacing the earlier "before",
    // whereas a rejected answer leaves it as it was.
    Json noRef = Json::Object();
    noRef.Set("wallet", "player.one").Set("publickey", kKey);

    struct Case {
        const char* name;
        std::string answer;
        bool signedIn;
        const char* reffer; // when signed in
        std::vector<std::string> prefChanges;
        std::vector<std::string> infoTexts;
    };
    // The rows fall into three groups. Approval with a name and key writes the saved keys and
    // signs in; ret may be 1 or "1", data a text or an object. Any other readable code deletes the
    // saved keys, but only 0 opens a dialog, with data as its text. Answers of the wrong shape,
    // including an approval without a key, change no preferences. In the plain-text row data still
    // holds backslashes before the quotes after parsing, and the dialog shows it without them.
    const Case cases[] = {
        { "approved, with an escaped quote in a value", TpAnswer(1, approved), true, "say \"hi\"", kSavedKeysWritten, {} },
        { "approved, data escaped once more", R"({"ret":1,"data":")" + doubleEscaped + R"("})", true, "tp-app",
            kSavedKeysWritten, {} },
        { "approved, data as an object", R"({"ret":1,"data":)" + noRef.Dump() + "}", true, "", kSavedKeysWritten, {} },
        { "ret as a decimal text", R"({"ret":"1","data":)" + noRef.Dump() + "}", true, "", kSavedKeysWritten, {} },
        { "cancelled", TpAnswer(0, Json::Object().Set("message", "user cancelled")), false, "", kSavedKeysDeleted,
            { R"({"message":"user cancelled"})" } },
        { "cancelled with a plain text", R"({"ret":0,"data":"Cancelled \\\"now\\\""})", false, "", kSavedKeysDeleted,
            { "Cancelled \"now\"" } },
        { "failed", TpAnswer(2, Json::Object().Set("message", "boom")), false, "", kSavedKeysDeleted, {} },
        { "other code", TpAnswer(7, Json::Object()), false, "", kSavedKeysDeleted, {} },
        { "not JSON", "{ret:1, data:", false, "", {}, {} },
        { "no data", R"({"ret":1})", false, "", {}, {} },
        { "ret missing", R"({"data":"{}"})", false, "", {}, {} },
        { "an array", R"([1,"{}"])", false, "", {}, {} },
        { "approved without a key", TpAnswer(1, Json::Object().Set("wallet", "player.one")), false, "", {}, {} },
        { "approved with data that is no object", R"({"ret":1,"data":"[1,2]"})", false, "", {}, {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The first row uses the engine that SetUp has just built; later rows start afresh so that
        // no store value or dialog carries over.
        if (&c != cases)
            Restart();
        standIn->authReply = WalletReply::Silent;
        // The empty name and key force Setup to authorise.
        SaveAccount("tp", "", "");
        store->Account.reffer = "before";
        ScatterService::Instance()->Setup();
        ASSERT_TRUE(PopupManager::IsLoadingShown());
        // From here on only changes made by the answer are recorded, in the order they happen.
        prefChanges.clear();

        Answer("onTpAuthLogin", c.answer);
        EXPECT_FALSE(PopupManager::IsLoadingShown());
        EXPECT_EQ(prefChanges, c.prefChanges);
        EXPECT_EQ(InfoDialogTexts(), c.infoTexts);
        if (c.signedIn) {
            ASSERT_EQ(recorder->raised.size(), 1u);
            EXPECT_EQ(recorder->raised[0].name, "/scatter/setup");
            EXPECT_EQ(recorder->raised[0].payload["wallet"].AsString(), "player.one");
            EXPECT_EQ(store->Wallet, "tp");
            EXPECT_EQ(store->Account.wallet, "tp");
            EXPECT_EQ(store->Account.name, "player.one");
            EXPECT_EQ(store->Account.publicKey, kKey);
            EXPECT_EQ(store->Account.reffer, c.reffer);
            EXPECT_EQ(PlayerPrefs::GetString(WalletPrefs::kAccountName), "player.one");
        } else {
            EXPECT_TRUE(recorder->raised.empty());
            EXPECT_EQ(store->Wallet, "GUEST");
            EXPECT_EQ(store->Account.reffer, "before");
        }
    }
}

TEST_F(ScatterServiceTest, PushAnswers)
{
    struct Case {
        const char* name;
        std::string answer;
        bool raised;
        bool overlayHidden;
        bool shownBySdk; // the raw answer handed to the SDK's display
        std::vector<std::string> infoTexts;
    };
    // Taken from the localisation table, so the test does not depend on the wording or the
    // language.
    const std::string cpuText = Localization::Get("cpu_usage_exceeded"); // the player's language
    const std::string cpuRefusal = TpAnswer(2, Json::Object().Set("message", "failed: tx_cpu_usage_exceeded"));
    // The CPU text is looked for before the code is judged: it wins even over ret 1, opens the
    // game's own dialog and suppresses both the event and the SDK's display. Refusals go to that
    // display and keep the overlay up. An approval whose txID is missing, empty or an object is
    // the one outcome that hides the overlay. Unreadable answers, or data that is no object, have
    // no visible effect.
    const Case cases[] = {
        { "approved", TpAnswer(1, Json::Object().Set("txID", "ab12")), true, false, false, {} },
        { "approved with a numeric id", TpAnswer(1, Json::Object().Set("txID", 9876)), true, false, false, {} },
        { "cancelled", TpAnswer(0, Json::Object().Set("message", "user cancelled")), false, false, true, {} },
        { "failed", TpAnswer(2, Json::Object().Set("message", "push failed")), false, false, true, {} },
        { "cpu exceeded", cpuRefusal, false, false, false, { cpuText } },
        { "cpu exceeded although approved", TpAnswer(1, Json::Object().Set("txID", "ab12").Set("note", "tx_cpu_usage_exceeded")),
            false, false, false, { cpuText } },
        { "approved without an id", TpAnswer(1, Json::Object().Set("status", "ok")), false, true, true, {} },
        { "approved with an empty id", TpAnswer(1, Json::Object().Set("txID", "")), false, true, true, {} },
        { "approved with an object as id", TpAnswer(1, Json::Object().Set("txID", Json::Object())), false, true, true, {} },
        { "not JSON", "[not an answer", false, false, false, {} },
        { "approved with data that is no object", R"({"ret":1,"data":"\"ab12\""})", false, false, false, {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (&c != cases)
            Restart();
        standIn->calls.clear();
        standIn->shownMessages.clear();
        standIn->pushReply = WalletReply::Silent;
        ScatterService* service = LinkedService();
        service->Bid("A1", 1, "1.0000 EOS");
        ASSERT_TRUE(PopupManager::IsLoadingShown());

        Answer("onTpPushTransaction", c.answer);
        EXPECT_EQ(PopupManager::IsLoadingShown(), !c.overlayHidden);
        EXPECT_EQ(InfoDialogTexts(), c.infoTexts);
        // The display call receives the answer text exactly as it came in, not a parsed and
        // rewritten copy.
        EXPECT_EQ(standIn->shownMessages, c.shownBySdk ? std::vector<std::string> { c.answer } : std::vector<std::string> {});
        // A refused push does not sign the player out, unlike a refused authorisation, which
        // deletes the saved keys.
        EXPECT_TRUE(prefChanges.empty());
        if (c.raised) {
            ASSERT_EQ(recorder->raised.size(), 1u);
            EXPECT_EQ(recorder->raised[0].name, "/scatter/bid");
            // The payload is the inner object, so the answer is parsed twice. A numeric txID stays
            // a number: 9876 is not turned into "9876".
            EXPECT_EQ(recorder->raised[0].payload, Parse(Parse(c.answer)["data"].AsString()));
        } else {
            EXPECT_TRUE(recorder->raised.empty());
        }
    }
}

TEST_F(ScatterServiceTest, ShowsTheWalletsAnswerThroughTheSdksOwnDisplayCall)
{
    ASSERT_STREQ(TokenPocketLink::kShowMessage, TokenPocketStandIn::kShowMessage);
    standIn->pushReply = WalletReply::Refuse;
    LinkedService()->Login();
    Frames(1);
    const auto shown = standIn->CallsTo(TokenPocketStandIn::kShowMessage);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(Parse(TextArg(shown[0]))["ret"].AsInt(), 0);
}

// Answers do not say which operation they belong to, and the service keeps just the latest action
// name. With a bid and a purchase both open, the two answers are therefore raised as "buycp".
TEST_F(ScatterServiceTest, AnAnswerBelongsToTheMostRecentOperation)
{
    standIn->pushReply = WalletReply::Silent;
    ScatterService* service = LinkedService();
    service->Bid("A1", 1, "1.0000 EOS");
    service->BuyCP(10, 93, 7);
    Answer("onTpPushTransaction", TpAnswer(1, Json::Object().Set("txID", "first")));
    Answer("onTpPushTransaction", TpAnswer(1, Json::Object().Set("txID", "second")));
    ASSERT_EQ(recorder->raised.size(), 2u);
    EXPECT_EQ(recorder->raised[0].name, "/scatter/buycp");
    EXPECT_EQ(recorder->raised[0].payload["txID"].AsString(), "first");
    EXPECT_EQ(recorder->raised[1].name, "/scatter/buycp");
    EXPECT_EQ(service->Action(), "buycp");
}

// Without Setup there is no link to send through, so each call fails at once. The action name is
// already set and the overlay already shown by then, and the failure does not take them back.
TEST_F(ScatterServiceTest, ChainOperationsBeforeAnySetupFailWithoutReachingTheWallet)
{
    struct Case {
        const char* action;
        std::function<WalletResult(ScatterService&)> call;
    };
    const Case cases[] = {
        { "login", [](ScatterService& s) { return s.Login(); } },
        { "bid", [](ScatterService& s) { return s.Bid("A1", 1, "1.0000 EOS"); } },
        { "buycp", [](ScatterService& s) { return s.BuyCP(1, 2, 3); } },
        { "stake", [](ScatterService& s) { return s.Stake(10000, 10000); } },
        { "unstake", [](ScatterService& s) { return s.UnStake(10000, 10000); } },
        { "zero", [](ScatterService& s) { return s.TransferZero("m"); } },
    };
    ScatterService* service = ScatterService::Instance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        const WalletResult result = c.call(*service);
        EXPECT_TRUE(result.IsCompleted());
        EXPECT_TRUE(result.Failed());
        EXPECT_EQ(service->Action(), c.action);
        EXPECT_TRUE(PopupManager::IsLoadingShown());
    }
    EXPECT_TRUE(standIn->calls.empty());
    // Frames are run so that an event raised late would show up as well.
    Frames(2);
    EXPECT_TRUE(recorder->raised.empty());
}

TEST_F(ScatterServiceTest, StakingGoesThroughTokenPocketWhicheverWalletSignedIn)
{
    // Signed in through MeetOne, no TokenPocket link yet: the stake cannot reach any standIn->
    store->Wallet = "meetone";
    store->Account.name = "velmoraplay1";
    EXPECT_TRUE(ScatterService::Instance()->Stake(10000, 20000).Failed());
    EXPECT_TRUE(standIn->calls.empty());

    ScatterService* service = LinkedService();
    // Set after LinkedService, because Setup puts "tp" into the store and would undo it.
    store->Wallet = "meetone";
    EXPECT_FALSE(service->Stake(10000, 20000).Failed());
    EXPECT_EQ(standIn->CallsTo("pushTransaction").size(), 1u);
}

TEST_F(ScatterServiceTest, RefusedBidsNeverReachTheWallet)
{
    struct Case {
        const char* name;
        std::string auctionId;
        std::string price;
    };
    // A price needs a whole part, a point, exactly four decimals, one space and "EOS", and must be
    // above zero. The id may not hold "|", because the memo joins id and number with it: "A1|99"
    // with 42 would read "bid:A1|99|42". The NUL row passes a length of 3, since the literal alone
    // would end at the NUL.
    const Case cases[] = {
        { "short decimals", "A1", "1.5 EOS" },
        { "five decimals", "A1", "1.00000 EOS" },
        { "zero", "A1", "0.0000 EOS" },
        { "negative", "A1", "-1.0000 EOS" },
        { "no whole part", "A1", ".5000 EOS" },
        { "leading blank", "A1", " 1.0000 EOS" },
        { "trailing blank", "A1", "1.0000 EOS " },
        { "comma", "A1", "1,0000 EOS" },
        { "other symbol", "A1", "1.0000 EOX" },
        { "lower-case symbol", "A1", "1.0000 eos" },
        { "a number of units", "A1", "15000" },
        { "empty", "A1", "" },
        { "separator in the id", "A1|99", "1.0000 EOS" },
        { "newline in the id", "A1\n", "1.0000 EOS" },
        { "NUL in the id", std::string("A\0B", 3), "1.0000 EOS" },
        { "empty id", "", "1.0000 EOS" },
    };
    ScatterService* service = LinkedService();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each row, so that the message found below comes from this bid and not an
        // earlier one.
        log->Clear();
        const WalletResult result = service->Bid(c.auctionId, 42, c.price);
        EXPECT_TRUE(result.Failed());
        EXPECT_TRUE(log->Contains("[ScatterService/Bid] - bid refused"));
        EXPECT_FALSE(PopupManager::IsLoadingShown());
    }
    EXPECT_TRUE(standIn->CallsTo("pushTransaction").empty());
    // The refusal comes before the action is set and the overlay shown, so a later answer cannot
    // be credited to a bid that was never sent.
    EXPECT_EQ(service->Action(), "");

    // The accepted side of the limits: a hyphen in the id is fine, and 0.0001 EOS, a single unit,
    // is the smallest price that passes.
    EXPECT_FALSE(service->Bid("5f1a-2b", 42, "0.0001 EOS").Failed());
    EXPECT_FALSE(service->Bid("5f1a-2b", 42, "1000.0000 EOS").Failed());
    EXPECT_EQ(standIn->CallsTo("pushTransaction").size(), 2u);
}

TEST_F(ScatterServiceTest, AnswersOfTheWrongShapeAreLoggedMaskedOrByLength)
{
    standIn->authReply = WalletReply::Silent;
    ScatterService::Instance()->Setup();
    // "yes" is no decimal text, unlike the "1" accepted in the authorisation table, so the shape
    // is wrong although the JSON is valid.
    Answer("onTpAuthLogin", R"({"ret":"yes","data":"{}","signature":"SIG_K1_secretvalue"})");
    Answer("onTpAuthLogin", "{ret:1, data: SIG_K1_secretvalue");
    // Valid JSON is logged with the signature's value replaced by "***". Text that does not parse
    // has no members to mask, so only its length is logged, here 32 characters.
    EXPECT_TRUE(log->Contains(R"([ScatterService/onTpAuthLogin] - answer of an unexpected shape, ignored: {"ret":"yes","data":"{}","signature":"***"})"));
    EXPECT_TRUE(log->Contains("[ScatterService/onTpAuthLogin] - answer of an unexpected shape, ignored: (not JSON, 32 characters)"));
    // Searches each captured line, not just the two above, so the value may not slip out through
    // another message either.
    for (const auto& line : log->Lines())
        EXPECT_EQ(line.text.find("secretvalue"), std::string::npos) << line.text;
}

} // namespace
