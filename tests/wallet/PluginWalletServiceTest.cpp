#include "wallet/PluginWalletService.h"

#include "support/WalletStandIns.h"
#include "wallet/MeetOneService.h"
#include "wallet/MyKeyService.h"
#include "wallet/NovaService.h"
#include "wallet/WalletFixture.h"

#include <array>
#include <functional>
#include <optional>
#include <ostream>

using namespace velmora;
using namespace velmora::platform;
using velmora::test::PluginWallet;
using velmora::test::PluginWalletStandIn;
using velmora::test::WalletReply;

namespace {

constexpr const char* kSavedKey = "EOS7keySavedByAnEarlierSignIn00000000000000000000000000";

struct WalletCase {
    const char* label;
    PluginWallet wallet;
    const char* kind;
    const char* serviceName;
    // A getter and not a pointer: the table is filled before any test runs, and the service is
    // fetched only when a test asks for it.
    PluginWalletService* (*service)();
    BridgeArgs freshInit; // the "init" of a Setup without a usable saved account
    std::array<bool, 4> logs; // whether OnAuth, OnLogin, OnBid, OnBuyCP write every answer to the log
};

// The order of the rows matters, because OneWalletFixture picks its wallet by index: 0 is MeetOne,
// 1 MyKey, 2 Nova. Nova's extra true is the needSetup flag, which asks the plugin for an
// authorisation.
const WalletCase kWallets[] = {
    { "MeetOne", PluginWallet::MeetOne, "meetone", "MeetOneService", [] { return static_cast<PluginWalletService*>(MeetOneService::Instance()); },
        { AndroidActivity {} }, { true, true, false, false } },
    { "MyKey", PluginWallet::MyKey, "mykey", "MyKeyService", [] { return static_cast<PluginWalletService*>(MyKeyService::Instance()); },
        { AndroidActivity {} }, { true, false, false, false } },
    { "Nova", PluginWallet::Nova, "nova", "NovaService", [] { return static_cast<PluginWalletService*>(NovaService::Instance()); },
        { AndroidActivity {}, true }, { false, true, true, true } },
};

// GoogleTest finds this through the namespace of the argument and prints the label for a parameter
// instead of its raw bytes.
void PrintTo(const WalletCase& wallet, std::ostream* out) { *out << wallet.label; }

// The fixture with one plugin stand-in; tests of one wallet name it, the shared tests take
// it as their parameter.
class PluginWalletFixture : public velmora::testing::WalletFixture {
protected:
    // Must run before Service, ObjectName or Case, which all dereference mCase. Only the address
    // of the case is kept, so the case has to outlive the test.
    void Start(const WalletCase& wallet)
    {
        mCase = &wallet;
        standIn.emplace(wallet.wallet);
    }
    void TearDown() override
    {
        standIn.reset();
        WalletFixture::TearDown();
    }

    PluginWalletService& Service() const { return *mCase->service(); }
    std::string ObjectName() const { return PluginWalletStandIn::ObjectName(mCase->wallet); }
    const WalletCase& Case() const { return *mCase; }

    // Signs in through the stand-in and forgets what that changed, so a test sees only its own.
    void SignIn()
    {
        ASSERT_FALSE(Service().Setup().Failed());
        // The authorisation answer arrives with this frame; without it the name check below would
        // come too early.
        Frames(1);
        ASSERT_EQ(store->Account.name, standIn->account);
        // Closed so that a test which checks the overlay starts from a hidden one.
        PopupManager::CloseLoading(false);
        // Only the records are cleared. The account stays in the store and in the saved keys, and
        // later checks compare with it.
        recorder->raised.clear();
        prefChanges.clear();
        standIn->calls.clear();
    }
    // Sends the text as if it came from the plugin, whatever the reply settings say, and runs the
    // frame that delivers it.
    void Answer(const std::string& handler, const std::string& text)
    {
        AndroidBridge::SendMessage(ObjectName(), handler, text);
        Frames(1);
    }
    // Builds the text of a plugin answer: status 1 with {"message":"x"} gives [1,{"message":"x"}].
    static std::string Plugin(int status, const Json& payload)
    {
        Json answer = Json::Array();
        answer.Add(status).Add(payload);
        return answer.Dump();
    }
    // A transaction payload with the id where this wallet puts it.
    Json TransactionPayload(const Json& id) const
    {
        // The id may be any JSON value, so tests can also put a number, an object or null where
        // the text belongs.
        switch (mCase->wallet) {
        case PluginWallet::MeetOne: return Json::Object().Set("code", 0).Set("data", Json::Object().Set("transaction_id", id));
        case PluginWallet::MyKey: return Json::Object().Set("txId", id);
        case PluginWallet::Nova: return Json::Object().Set("transaction_id", id);
        }
        return {};
    }

    std::optional<PluginWalletStandIn> standIn;

private:
    const WalletCase* mCase = nullptr;
};

class PluginWalletServiceTest : public PluginWalletFixture, public ::testing::WithParamInterface<WalletCase> {
protected:
    void SetUp() override
    {
        PluginWalletFixture::SetUp();
        // GetParam refers to a value that GoogleTest keeps for the test, so Start may store its
        // address.
        Start(GetParam());
    }
};

// The label ends the test name, as in
// Wallets/PluginWalletServiceTest.SignInStoresTheAccountAndSavesItInOrder/Nova, so it has to be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Wallets, PluginWalletServiceTest, ::testing::ValuesIn(kWallets),
    [](const ::testing::TestParamInfo<WalletCase>& info) { return std::string(info.param.label); });

// Setup by itself only sends "init" and shows the overlay. The store, the saved keys and the event
// follow when the answer comes in.
TEST_P(PluginWalletServiceTest, SignInStoresTheAccountAndSavesItInOrder)
{
    EXPECT_FALSE(Service().Setup().Failed());
    const auto inits = standIn->CallsTo("init");
    ASSERT_EQ(inits.size(), 1u);
    EXPECT_EQ(inits[0].args, Case().freshInit);
    EXPECT_TRUE(PopupManager::IsLoadingShown());
    EXPECT_TRUE(recorder->raised.empty()); // the answer is a message of the next frame

    Frames(1);
    EXPECT_EQ(store->Wallet, Case().kind);
    EXPECT_EQ(store->Account.wallet, Case().kind);
    EXPECT_EQ(store->Account.name, standIn->account);
    EXPECT_EQ(store->Account.publicKey, standIn->publicKey);
    // The comparison covers the sequence of the writes as well as the keys.
    EXPECT_EQ(prefChanges, kSavedKeysWritten);
    EXPECT_EQ(PlayerPrefs::GetString(WalletPrefs::kWallet), Case().kind);
    EXPECT_EQ(PlayerPrefs::GetString(WalletPrefs::kAccountName), standIn->account);
    EXPECT_EQ(PlayerPrefs::GetString(WalletPrefs::kPublicKey), standIn->publicKey);
    ASSERT_EQ(recorder->raised.size(), 1u);
    EXPECT_EQ(recorder->raised[0].name, "/scatter/setup");
    EXPECT_EQ(recorder->raised[0].cmd, "/scatter/setup");
    // The setup event has an empty payload, unlike the transaction events, which carry a txID.
    EXPECT_FALSE(recorder->raised[0].payload.IsValid());
}

TEST_P(PluginWalletServiceTest, TransactionsHandThePluginTheirArgumentsAndRaiseTheId)
{
    SignIn();
    // One row for each operation: how to call it, the exact arguments the plugin must receive, and
    // the event its answer raises.
    struct Step {
        const char* method;
        std::function<WalletResult(PluginWalletService&)> call;
        BridgeArgs args;
        const char* event;
    };
    // The account name follows the activity in every call. It comes from the sign-in, as the
    // callers below never pass it.
    const std::string name = standIn->account;
    // Types count as much as values: the arguments are variants, so an int32 10 does not equal an
    // int64 10. The last argument of "buyCP" has to arrive as an int64 although the two before it
    // are int32.
    const Step steps[] = {
        { "login", [](PluginWalletService& s) { return s.Login(); }, { AndroidActivity {}, name }, "/scatter/login" },
        { "bid", [](PluginWalletService& s) { return s.Bid("5f1a", 42, "1.5000 EOS"); },
            { AndroidActivity {}, name, std::string("5f1a"), int32_t { 42 }, std::string("1.5000 EOS") }, "/scatter/bid" },
        { "buyCP", [](PluginWalletService& s) { return s.BuyCP(10, 93, int64_t { 7 }); },
            { AndroidActivity {}, name, int32_t { 10 }, int32_t { 93 }, int64_t { 7 } }, "/scatter/buycp" },
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.method);
        // Each step expects exactly one event, so the one of the step before has to go.
        recorder->raised.clear();
        const WalletResult result = step.call(Service());
        // Completed means that the call was handed over, not that the wallet has answered: the
        // event is still missing until the next frame.
        EXPECT_TRUE(result.IsCompleted());
        EXPECT_FALSE(result.Failed()) << result.Text();
        EXPECT_TRUE(PopupManager::IsLoadingShown());
        const auto calls = standIn->CallsTo(step.method);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].args, step.args);
        EXPECT_TRUE(recorder->raised.empty());
        Frames(1);
        ASSERT_EQ(recorder->raised.size(), 1u);
        EXPECT_EQ(recorder->raised[0].name, step.event);
        EXPECT_EQ(recorder->raised[0].cmd, step.event);
        // Wherever the wallet put the id, the event has the same payload with txID as its one
        // member.
        EXPECT_EQ(recorder->raised[0].payload.Dump(), R"({"txID":")" + standIn->lastTransactionId + R"("})");
    }
    // Approved transactions neither write nor delete a saved key.
    EXPECT_TRUE(prefChanges.empty());
}

TEST_P(PluginWalletServiceTest, ANumericTransactionIdIsRaisedAsAText)
{
    SignIn();
    // Sent as the bare number 12345. The event must hold it in quotes, so listeners meet the same
    // type whatever the plugin sends.
    Answer("OnBid", Plugin(0, TransactionPayload(Json(int64_t { 12345 }))));
    ASSERT_EQ(recorder->raised.size(), 1u);
    EXPECT_EQ(recorder->raised[0].payload.Dump(), R"({"txID":"12345"})");
}

TEST_P(PluginWalletServiceTest, StatusOneDeletesTheSavedAccountAndRaisesNothing)
{
    for (const char* handler : { "OnAuth", "OnLogin", "OnBid", "OnBuyCP" }) {
        SCOPED_TRACE(handler);
        // The answer of the round before deleted the saved keys, so each handler needs a fresh
        // sign-in to have something to delete.
        SignIn();
        Answer(handler, Plugin(1, Json::Object().Set("message", "user cancelled")));
        EXPECT_EQ(prefChanges, kSavedKeysDeleted);
        EXPECT_FALSE(HasAnySavedKey());
        EXPECT_TRUE(recorder->raised.empty());
        EXPECT_EQ(store->Account.name, standIn->account); // the record of this run stays
    }
}

TEST_P(PluginWalletServiceTest, OtherStatusesChangeNothing)
{
    SignIn();
    // A marker: Nova's sign-in empties this field, so an answer that was applied would show here
    // even without a referrer in it.
    store->Account.reffer = "before";
    // Carries an account under the member names of each plugin, so a service that looked past the
    // status would find one to take.
    const Json approvedAuth = Json::Object()
                                  .Set("code", 0)
                                  .Set("data", Json::Object().Set("account", "other").Set("publicKey", "K"))
                                  .Set("account", "other")
                                  .Set("account_name", "other")
                                  .Set("pubKey", "K");
    for (const int status : { 2, -1, 99 }) {
        for (const char* handler : { "OnAuth", "OnLogin", "OnBid", "OnBuyCP" }) {
            SCOPED_TRACE(std::string(handler) + " status " + std::to_string(status));
            Answer(handler, Plugin(status, std::string_view(handler) == "OnAuth" ? approvedAuth : TransactionPayload("ab12")));
            EXPECT_TRUE(prefChanges.empty());
            EXPECT_TRUE(recorder->raised.empty());
            EXPECT_EQ(store->Account.name, standIn->account);
            EXPECT_EQ(store->Account.reffer, "before");
        }
    }
    EXPECT_EQ(PlayerPrefs::GetString(WalletPrefs::kAccountName), standIn->account);
}

TEST_P(PluginWalletServiceTest, AnswersOfTheWrongShapeAreLoggedAndChangeNothing)
{
    struct Shape {
        const char* name;
        const char* text;
        const char* logged; // what the warning shows of it
    };
    // Only an array of two elements with a numeric status counts as an answer. The warning shows
    // the text with its secrets masked, or just its length if it does not parse: "[0," is reported
    // as 3 characters.
    const Shape shapes[] = {
        { "not JSON", "[0,", "(not JSON, 3 characters)" },
        { "an object", R"({"status":1})", R"({"status":1})" },
        { "one element", "[1]", "[1]" },
        { "three elements", R"([1,{},{}])", R"([1,{},{}])" },
        { "status not a number", R"(["ok",{}])", R"(["ok",{}])" },
        { "status null", R"([null,{}])", R"([null,{}])" },
        { "a secret in it", R"({"token":"abc","sessionKey":"def"})", R"({"token":"***","sessionKey":"***"})" },
    };
    SignIn();
    for (const char* handler : { "OnAuth", "OnLogin", "OnBid", "OnBuyCP" }) {
        for (const auto& shape : shapes) {
            SCOPED_TRACE(std::string(handler) + ": " + shape.name);
            log->Clear();
            // The overlay has to be up beforehand to show that an ignored answer does not hide it.
            PopupManager::AddLoading(false);
            Answer(handler, shape.text);
            EXPECT_TRUE(prefChanges.empty());
            EXPECT_TRUE(recorder->raised.empty());
            EXPECT_TRUE(PopupManager::IsLoadingShown());
            EXPECT_TRUE(log->Contains("[" + std::string(Case().serviceName) + "/" + handler
                + "] - answer of an unexpected shape, ignored: " + shape.logged));
        }
    }
    EXPECT_EQ(PlayerPrefs::GetString(WalletPrefs::kAccountName), standIn->account);
}

TEST_P(PluginWalletServiceTest, AnOutcomeWithoutATransactionIdIsAFailure)
{
    struct IdCase {
        const char* name;
        Json id; // an empty handle leaves the member out
    };
    const IdCase ids[] = {
        { "missing", Json {} },
        { "empty", Json("") },
        { "an object", Json::Object() },
        { "null", Json::Null() },
    };
    SignIn();
    for (const char* handler : { "OnLogin", "OnBid", "OnBuyCP" }) {
        for (const auto& id : ids) {
            SCOPED_TRACE(std::string(handler) + ": " + id.name);
            Json payload = TransactionPayload("placeholder");
            // The test relies on Json being a handle: Set and Remove through holder change payload
            // itself, which is what gets sent. For MeetOne the id lives one level down, in "data".
            Json holder = Case().wallet == PluginWallet::MeetOne ? payload["data"] : payload;
            const std::string member = Case().wallet == PluginWallet::MyKey ? "txId" : "transaction_id";
            // An invalid handle and Json::Null() are different cases: the first removes the
            // member, the second writes it as null.
            if (id.id.IsValid())
                holder.Set(member, id.id);
            else
                holder.Remove(member);
            PopupManager::AddLoading(false);
            Answer(handler, Plugin(0, payload));
            EXPECT_TRUE(recorder->raised.empty());
            // Unlike an answer of the wrong shape, this one ends the operation: the overlay goes
            // away, while no event is raised and the saved keys stay.
            EXPECT_FALSE(PopupManager::IsLoadingShown());
            EXPECT_TRUE(prefChanges.empty());
        }
    }
}

TEST_P(PluginWalletServiceTest, OperationsBeforeAnySetupFailWithoutReachingThePlugin)
{
    const std::function<WalletResult(PluginWalletService&)> calls[] = {
        [](PluginWalletService& s) { return s.Login(); },
        [](PluginWalletService& s) { return s.Bid("A1", 1, "1.0000 EOS"); },
        [](PluginWalletService& s) { return s.BuyCP(1, 2, 3); },
    };
    for (const auto& call : calls) {
        const WalletResult result = call(Service());
        EXPECT_TRUE(result.IsCompleted());
        EXPECT_TRUE(result.Failed());
        // These calls show the overlay although they fail, and it stays up. A bid refused for its
        // arguments after a sign-in leaves it hidden.
        EXPECT_TRUE(PopupManager::IsLoadingShown());
    }
    EXPECT_TRUE(standIn->calls.empty());
    // One frame more, so that an answer queued against expectation would be delivered and noticed.
    Frames(1);
    EXPECT_TRUE(recorder->raised.empty());
}

TEST_P(PluginWalletServiceTest, RefusedBidsNeverReachThePlugin)
{
    SignIn();
    // Each row breaks one rule: 1.5 EOS lacks the four decimals, 0.0000 EOS pays nothing, and the
    // last two have a bar or a tab in the auction id.
    for (const auto& [auctionId, price] : std::vector<std::pair<std::string, std::string>> {
             { "A1", "1.5 EOS" }, { "A1", "0.0000 EOS" }, { "A1|2", "1.0000 EOS" }, { "A\t1", "1.0000 EOS" } }) {
        SCOPED_TRACE(auctionId + " " + price);
        EXPECT_TRUE(Service().Bid(auctionId, 7, price).Failed());
        EXPECT_TRUE(log->Contains("[" + std::string(Case().serviceName) + "/Bid] - bid refused"));
    }
    EXPECT_TRUE(standIn->CallsTo("bid").empty());
    EXPECT_FALSE(PopupManager::IsLoadingShown());
}

TEST_P(PluginWalletServiceTest, EverySetupMakesANewBridge)
{
    SignIn();
    PluginBridge* first = Service().Bridge();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->AndroidClass(), PluginWalletStandIn::ClassName(Case().wallet));
    // SignIn cleared the recorded calls, so the count below belongs to this second Setup alone.
    // Nova counts 1 although it skips the authorisation, because it still links through "init".
    Service().Setup();
    // The saved account skips authorisation for MeetOne and NOVA; MyKey authorises again.
    const size_t inits = standIn->CallsTo("init").size();
    EXPECT_EQ(inits, Case().wallet == PluginWallet::MeetOne ? 0u : 1u);
}

// ---- What sets each wallet apart ----

// The fixture of the tests of one wallet: the plugin of kWallets[Index] stands in.
template <size_t Index>
class OneWalletFixture : public PluginWalletFixture {
protected:
    void SetUp() override
    {
        PluginWalletFixture::SetUp();
        Start(kWallets[Index]);
    }
};

using MeetOneServiceTest = OneWalletFixture<0>;

TEST_F(MeetOneServiceTest, SavedAccountSkipsTheInitCall)
{
    SaveAccount("meetone", "saved.player", kSavedKey);
    store->Account.reffer = "kept";
    EXPECT_FALSE(MeetOneService::Instance()->Setup().Failed());
    EXPECT_TRUE(standIn->calls.empty());
    EXPECT_FALSE(PopupManager::IsLoadingShown());
    EXPECT_EQ(store->Wallet, "meetone");
    EXPECT_EQ(store->Account.wallet, "meetone");
    EXPECT_EQ(store->Account.name, "saved.player");
    EXPECT_EQ(store->Account.publicKey, kSavedKey);
    EXPECT_EQ(store->Account.reffer, "kept");
    // Raised within Setup itself, without a frame in between, as there is no plugin answer to wait
    // for.
    ASSERT_EQ(recorder->raised.size(), 1u);
    EXPECT_EQ(recorder->raised[0].name, "/scatter/setup");

    // The plugin's first call of the run is "login".
    MeetOneService::Instance()->Login();
    ASSERT_EQ(standIn->calls.size(), 1u);
    EXPECT_EQ(standIn->calls[0].method, "login");
    EXPECT_EQ(standIn->calls[0].args, (BridgeArgs { AndroidActivity {}, std::string("saved.player") }));
}

TEST_F(MeetOneServiceTest, SavedAccountsThatAreNotWholeMeetOneOnesAuthoriseAnew)
{
    // Each row fails one condition: another wallet's kind, no name, no key. A saved account is
    // used only when all three are in order.
    const std::array<std::array<const char*, 3>, 3> saved { { { "tp", "saved.player", kSavedKey },
        { "meetone", "", kSavedKey }, { "meetone", "saved.player", "" } } };
    for (const auto& [wallet, name, key] : saved) {
        SCOPED_TRACE(std::string(wallet) + "/" + name + "/" + key);
        standIn->calls.clear();
        SaveAccount(wallet, name, key);
        MeetOneService::Instance()->Setup();
        EXPECT_EQ(standIn->CallsTo("init").size(), 1u);
    }
}

TEST_F(MeetOneServiceTest, AuthorisationWithoutRefLeavesTheReferrer)
{
    store->Account.reffer = "kept";
    standIn->authReply = WalletReply::Silent;
    MeetOneService::Instance()->Setup();
    Answer("OnAuth", Plugin(0, Parse(R"({"code":0,"data":{"account":"a.player","publicKey":"K1"}})")));
    EXPECT_EQ(store->Account.name, "a.player");
    EXPECT_EQ(store->Account.publicKey, "K1");
    EXPECT_EQ(store->Account.reffer, "kept");
    EXPECT_EQ(prefChanges, kSavedKeysWritten);

    // A further answer is applied without a new Setup, this time with a ref to store.
    Answer("OnAuth", Plugin(0, Parse(R"({"code":0,"data":{"account":"a.player","publicKey":"K1","ref":"meetone-app"}})")));
    EXPECT_EQ(store->Account.reffer, "meetone-app");
}

TEST_F(MeetOneServiceTest, ResultCodeOfThePayload)
{
    struct Case {
        const char* handler;
        const char* payload;
        std::vector<std::string> prefChanges;
        bool raised;
        bool overlayHidden;
    };
    // The handlers treat the code differently. For OnAuth and OnLogin a failure code deletes the
    // saved account, even when it comes as the text "5", and a missing code changes nothing. For
    // OnBid and OnBuyCP a failure code only ends the payment, and with a missing or null code the
    // id decides.
    const Case cases[] = {
        // A refused authorisation hides the overlay, as every wallet failure does.
        { "OnAuth", R"({"code":5,"message":"authorisation failed"})", kSavedKeysDeleted, false, true },
        { "OnAuth", R"({"code":"5"})", kSavedKeysDeleted, false, true },
        { "OnAuth", R"({"data":{"account":"a","publicKey":"k"}})", {}, false, false },
        { "OnLogin", R"({"code":5,"data":{"transaction_id":"ab12"}})", kSavedKeysDeleted, false, true },
        { "OnLogin", R"({"data":{"transaction_id":"ab12"}})", {}, false, false },
        // A bid the wallet reports as failed has not been paid, whatever id comes with it.
        { "OnBid", R"({"code":5,"data":{"transaction_id":"ab12"}})", {}, false, true },
        { "OnBuyCP", R"({"code":3,"data":{"transaction_id":"ab12"}})", {}, false, true },
        { "OnBid", R"({"code":0,"data":{"transaction_id":"ab12"}})", {}, true, false },
        // A payment answer without a code is judged by its transaction id alone.
        { "OnBid", R"({"data":{"transaction_id":"ab12"}})", {}, true, false },
        { "OnBuyCP", R"({"data":{"transaction_id":"ab12"}})", {}, true, false },
        { "OnBuyCP", R"({"code":null,"data":{"transaction_id":"ab12"}})", {}, true, false },
        { "OnBuyCP", R"({"data":{}})", {}, false, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.handler) + " " + c.payload);
        // The first case runs on what SetUp prepared. The others share its test body, so each
        // begins with a Restart; comparing addresses tells which one is first.
        if (&c != cases)
            Restart();
        SignIn();
        PopupManager::AddLoading(false);
        Answer(c.handler, Plugin(0, Parse(c.payload)));
        EXPECT_EQ(prefChanges, c.prefChanges);
        ASSERT_EQ(recorder->raised.size(), c.raised ? 1u : 0u);
        // A setup event would have no payload to look into.
        if (c.raised && std::string_view(c.handler) != "OnAuth") {
            EXPECT_EQ(recorder->raised[0].payload["txID"].AsString(), "ab12");
        }
        EXPECT_EQ(PopupManager::IsLoadingShown(), !c.overlayHidden);
    }
}

using MyKeyServiceTest = OneWalletFixture<1>;

TEST_F(MyKeyServiceTest, SetupIgnoresTheSavedAccount)
{
    SaveAccount("mykey", "saved.player", kSavedKey);
    MyKeyService::Instance()->Setup();
    ASSERT_EQ(standIn->CallsTo("init").size(), 1u);
    EXPECT_EQ(standIn->CallsTo("init")[0].args, (BridgeArgs { AndroidActivity {} }));
    EXPECT_TRUE(recorder->raised.empty());
    // The saved name is not shown even for the time being: the store stays empty until the wallet
    // answers.
    EXPECT_EQ(store->Account.name, "");
    EXPECT_TRUE(PopupManager::IsLoadingShown());
    Frames(1);
    EXPECT_EQ(store->Account.name, standIn->account);
    EXPECT_EQ(store->Account.publicKey, standIn->publicKey);
    EXPECT_EQ(store->Account.reffer, standIn->referrer); // from "origin"
    EXPECT_EQ(PlayerPrefs::GetString(WalletPrefs::kAccountName), standIn->account);
}

TEST_F(MyKeyServiceTest, AuthorisationWithoutOriginLeavesTheReferrer)
{
    store->Account.reffer = "kept";
    standIn->authReply = WalletReply::Silent;
    MyKeyService::Instance()->Setup();
    Answer("OnAuth", Plugin(0, Parse(R"({"account":"a.player","pubKey":"K1"})")));
    EXPECT_EQ(store->Account.name, "a.player");
    EXPECT_EQ(store->Account.reffer, "kept");
    // A failure code inside the payload means nothing to MyKey: no account, so nothing changes.
    prefChanges.clear();
    Answer("OnAuth", Plugin(0, Parse(R"({"code":5})")));
    EXPECT_TRUE(prefChanges.empty());
    EXPECT_EQ(store->Account.name, "a.player");
}

using NovaServiceTest = OneWalletFixture<2>;

TEST_F(NovaServiceTest, SavedAccountStillLinksWithInitWithoutSetup)
{
    SaveAccount("nova", "saved.player", kSavedKey);
    EXPECT_FALSE(NovaService::Instance()->Setup().Failed());
    ASSERT_EQ(standIn->CallsTo("init").size(), 1u);
    EXPECT_EQ(standIn->CallsTo("init")[0].args, (BridgeArgs { AndroidActivity {}, false }));
    EXPECT_FALSE(PopupManager::IsLoadingShown());
    EXPECT_EQ(store->Wallet, "nova");
    EXPECT_EQ(store->Account.name, "saved.player");
    EXPECT_EQ(store->Account.publicKey, kSavedKey);
    ASSERT_EQ(recorder->raised.size(), 1u);
    Frames(1);
    EXPECT_EQ(recorder->raised.size(), 1u); // the plugin does not authorise again
}

TEST_F(NovaServiceTest, PublicKeyComesFromTheFirstKeyOfTheFirstPermission)
{
    store->Account.reffer = "before";
    standIn->authReply = WalletReply::Silent;
    NovaService::Instance()->Setup();
    // With two keys and two permissions in the answer, a service that took the last key or the
    // owner's would be noticed.
    Answer("OnAuth", Plugin(0, Parse(R"({"account_name":"a.player","permissions":[
        {"perm_name":"active","required_auth":{"keys":[{"key":"K-first"},{"key":"K-second"}]}},
        {"perm_name":"owner","required_auth":{"keys":[{"key":"K-owner"}]}}]})")));
    EXPECT_EQ(store->Account.name, "a.player");
    EXPECT_EQ(store->Account.publicKey, "K-first");
    EXPECT_EQ(store->Account.reffer, ""); // always emptied
    EXPECT_EQ(prefChanges, kSavedKeysWritten);
}

TEST_F(NovaServiceTest, AKeyPathThatRunsShortChangesNothing)
{
    // The key is read from permissions[0].required_auth.keys[0].key, and each payload but the last
    // breaks that path at one point. The one with an object in place of the list has a member
    // named "0", which must not pass for the first element. The last payload has the key but no
    // account.
    const char* payloads[] = {
        R"({"account_name":"a.player","permissions":[]})",
        R"({"account_name":"a.player","permissions":[{"required_auth":{"keys":[]}}]})",
        R"({"account_name":"a.player","permissions":[{"required_auth":{}}]})",
        R"({"account_name":"a.player","permissions":[{"required_auth":{"keys":[{"weight":1}]}}]})",
        R"({"account_name":"a.player","permissions":{"0":{"required_auth":{"keys":[{"key":"K"}]}}}})",
        R"({"account_name":"a.player"})",
        R"({"permissions":[{"required_auth":{"keys":[{"key":"K"}]}}]})",
    };
    standIn->authReply = WalletReply::Silent;
    NovaService::Instance()->Setup();
    // An accepted Nova authorisation empties the referrer, so finding this text afterwards shows
    // that nothing was applied halfway.
    store->Account.reffer = "before";
    for (const char* payload : payloads) {
        SCOPED_TRACE(payload);
        log->Clear();
        Answer("OnAuth", Plugin(0, Parse(payload)));
        EXPECT_TRUE(prefChanges.empty());
        EXPECT_TRUE(recorder->raised.empty());
        EXPECT_EQ(store->Account.name, "");
        EXPECT_EQ(store->Account.reffer, "before");
        // Setup alone does not select the wallet; that happens only with an accepted
        // authorisation.
        EXPECT_EQ(store->Wallet, "GUEST");
        EXPECT_TRUE(log->Contains("[NovaService/OnAuth] - authorisation without an account or a key, ignored: "));
    }
}

// ---- The answers in the log ----

TEST_P(PluginWalletServiceTest, LoggedAnswersAreMasked)
{
    // The flags of a WalletCase stand in this order of handlers: OnAuth, OnLogin, OnBid, OnBuyCP.
    const struct {
        const char* handler;
        bool logged;
    } handlers[] = { { "OnAuth", Case().logs[0] }, { "OnLogin", Case().logs[1] }, { "OnBid", Case().logs[2] },
        { "OnBuyCP", Case().logs[3] } };
    Service(); // made on first use, like every service
    // Status 2 changes nothing in any handler, which leaves the log as the thing to observe.
    // "memo" is an ordinary member name, so it can be masked only for its value, which begins like
    // an EOS private key; the account and the public key stay readable.
    const std::string answer = R"([2,{"account":"a.player","publicKey":"EOS6pub","signature":"SIG_K1_abc","accessToken":"t0k3n","memo":"PVT_K1_xyz"}])";
    for (const auto& h : handlers) {
        SCOPED_TRACE(h.handler);
        log->Clear();
        Answer(h.handler, answer);
        const std::string prefix = "[" + std::string(Case().serviceName) + "/" + h.handler + "] - ";
        // Compared with the flag in both directions: a handler that is not meant to log every
        // answer must leave no such line.
        EXPECT_EQ(log->Contains(prefix + R"([2,{"account":"a.player","publicKey":"EOS6pub","signature":"***","accessToken":"***","memo":"***"}])"),
            h.logged);
        // Checked for every handler, logging or not, since the raw text could also get out through
        // another message.
        for (const auto& line : log->Lines()) {
            EXPECT_EQ(line.text.find("SIG_K1_abc"), std::string::npos) << line.text;
            EXPECT_EQ(line.text.find("t0k3n"), std::string::npos) << line.text;
            EXPECT_EQ(line.text.find("PVT_K1"), std::string::npos) << line.text;
        }
    }
}

} // namespace
