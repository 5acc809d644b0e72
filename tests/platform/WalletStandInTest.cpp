#include "platform/AndroidBridge.h"
#include "platform/GameObject.h"
#include "support/WalletStandIns.h"

#include "BridgeFixture.h"

using namespace velmora::platform;
using namespace velmora::test;

namespace {

// Catches what a wallet answers, the way a wallet service object would.
class Catcher : public Component {
public:
    std::vector<std::pair<std::string, std::string>> got;
    void Awake() override
    {
        // The lambda keeps the bare pointer to the handler's name, which stays valid because the
        // names are string literals.
        for (const char* handler : { "onTpAuthLogin", "onTpPushTransaction", "OnAuth", "OnLogin", "OnBid", "OnBuyCP" })
            OnMessage(handler, [this, handler](const std::string& text) { got.emplace_back(handler, text); });
    }
};

using WalletStandInTest = velmora::testing::BridgeFixture;

} // namespace

TEST_F(WalletStandInTest, TokenPocketAnswersAuthorisationAndPushWithDataAsAJsonText)
{
    TokenPocketStandIn wallet;
    auto* service = GameObject::Create("_ScatterService")->AddComponent<Catcher>();
    // The name passed here is that of the object created above, which is where the answers arrive.
    AndroidBridge::CallStatic(TokenPocketStandIn::kClassName, "init", { AndroidActivity {}, std::string("_ScatterService") });
    AndroidBridge::CallStatic(TokenPocketStandIn::kClassName, "authLogin", { std::string(R"({"action":"login"})") });
    EXPECT_EQ(wallet.CallsTo("authLogin").at(0).document["action"].AsString(), "login");
    // Answers are not delivered inside the call; they need a frame to pass, so reading them before
    // Frames would find nothing.
    EXPECT_TRUE(service->got.empty());
    Frames(1);
    ASSERT_EQ(service->got.size(), 1u);
    EXPECT_EQ(service->got[0].first, "onTpAuthLogin");
    Json answer = Json::Parse(service->got[0].second).value;
    EXPECT_EQ(answer["ret"].AsInt(), 1);
    // The data field is a string that itself contains JSON, so it takes a second parse to reach
    // the wallet's account.
    ASSERT_TRUE(answer["data"].IsString());
    EXPECT_EQ(Json::Parse(answer["data"].AsString()).value["wallet"].AsString(), wallet.account);

    // The login answer stays in the record, so the refusal is read from the back.
    wallet.pushReply = WalletReply::Refuse;
    AndroidBridge::CallStatic(TokenPocketStandIn::kClassName, "pushTransaction", { std::string("{}") });
    Frames(1);
    EXPECT_EQ(Json::Parse(service->got.back().second).value["ret"].AsInt(), 0);
}

TEST_F(WalletStandInTest, PluginWalletsAnswerInTheirOwnShapes)
{
    struct Case {
        PluginWallet wallet;
        const char* accountPath; // where the account name stands in the payload
        const char* txPath;
    };
    const Case cases[] = {
        { PluginWallet::MeetOne, "data/account", "data/transaction_id" },
        { PluginWallet::MyKey, "account", "txId" },
        { PluginWallet::Nova, "account_name", "transaction_id" },
    };
    // Follows a path one key at a time: "data/account" reads node["data"] and then ["account"].
    // Without a slash, substr takes the whole remainder as the key and the path becomes empty,
    // which ends the loop.
    auto at = [](Json node, std::string_view path) {
        while (!path.empty()) {
            const auto slash = path.find('/');
            node = node[path.substr(0, slash)];
            path = slash == std::string_view::npos ? std::string_view {} : path.substr(slash + 1);
        }
        return node;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(PluginWalletStandIn::ClassName(c.wallet));
        PluginWalletStandIn wallet(c.wallet);
        auto* service = GameObject::Create(PluginWalletStandIn::ObjectName(c.wallet))->AddComponent<Catcher>();
        AndroidBridge::CallStatic(PluginWalletStandIn::ClassName(c.wallet), "init", { AndroidActivity {}, true });
        AndroidBridge::CallStatic(PluginWalletStandIn::ClassName(c.wallet), "bid",
            { AndroidActivity {}, wallet.account, std::string("A1"), int32_t { 42 }, std::string("1.0000 EOS") });
        Frames(1);
        // One frame delivers both answers in the order of the calls, authorisation first. Each
        // payload is an array with a code at 0 and the wallet's own object at 1.
        ASSERT_EQ(service->got.size(), 2u);
        Json auth = Json::Parse(service->got[0].second).value;
        EXPECT_EQ(service->got[0].first, "OnAuth");
        EXPECT_EQ(auth[0].AsInt(), 0);
        EXPECT_EQ(at(auth[1], c.accountPath).AsString(), wallet.account);
        Json bid = Json::Parse(service->got[1].second).value;
        EXPECT_EQ(service->got[1].first, "OnBid");
        EXPECT_EQ(at(bid[1], c.txPath).AsString(), wallet.lastTransactionId);
        Destroy(&service->gameObject());
        Frames(1);
    }
}

TEST_F(WalletStandInTest, NovaLinkWithoutSetupDoesNotAuthorise)
{
    PluginWalletStandIn wallet(PluginWallet::Nova);
    auto* service = GameObject::Create("_NovaService")->AddComponent<Catcher>();
    AndroidBridge::CallStatic(PluginWalletStandIn::ClassName(PluginWallet::Nova), "init", { AndroidActivity {}, false });
    Frames(1);
    EXPECT_TRUE(service->got.empty());
    // The call did reach the wallet, so the silence comes from the false argument, in contrast to
    // the true passed in the test above.
    EXPECT_EQ(wallet.CallsTo("init").size(), 1u);
}
