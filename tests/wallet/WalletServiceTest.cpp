#include "wallet/WalletService.h"

#include "support/WalletStandIns.h"
#include "wallet/MeetOneService.h"
#include "wallet/MyKeyService.h"
#include "wallet/NovaService.h"
#include "wallet/ScatterService.h"
#include "wallet/WalletFixture.h"

#include <functional>
#include <optional>

using namespace velmora;
using namespace velmora::platform;
using velmora::test::PluginWallet;
using velmora::test::PluginWalletStandIn;
using velmora::test::TokenPocketStandIn;

namespace {

class WalletServiceTest : public velmora::testing::WalletFixture {
protected:
    void SetUp() override
    {
        WalletFixture::SetUp();
        tokenPocket.emplace();
        meetOne.emplace(PluginWallet::MeetOne);
        myKey.emplace(PluginWallet::MyKey);
        nova.emplace(PluginWallet::Nova);
    }
    void TearDown() override
    {
        tokenPocket.reset();
        meetOne.reset();
        myKey.reset();
        nova.reset();
        WalletFixture::TearDown();
    }

    std::optional<TokenPocketStandIn> tokenPocket;
    std::optional<PluginWalletStandIn> meetOne, myKey, nova;
};

TEST_F(WalletServiceTest, TheWalletKindPicksTheService)
{
    struct Case {
        const char* wallet;
        const char* object; // the service's scene object, or null for none
    };
    // Kinds must match exactly: upper case "TP" and "nova " with a trailing space pick nothing.
    const Case cases[] = {
        { "tp", "_ScatterService" },
        { "mykey", "_MyKeyService" },
        { "meetone", "_MeetOneService" },
        { "nova", "_NovaService" },
        { "GUEST", nullptr },
        { "", nullptr },
        { "TP", nullptr },
        { "scatter", nullptr },
        { "nova ", nullptr },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wallet);
        // Without a fresh start the services made by the first four rows would still be in the
        // scene, and the rows that expect none would find them.
        Restart();
        WalletService* service = WalletService::ForWallet(c.wallet);
        if (c.object) {
            ASSERT_NE(service, nullptr);
            GameObject* object = GameObject::Find(c.object);
            ASSERT_NE(object, nullptr);
            // WalletService is not used as a component type here, so the cast goes across to the
            // Component side of the same object to reach its scene object.
            EXPECT_EQ(dynamic_cast<Component*>(service)->gameObject().name(), c.object);
            EXPECT_EQ(WalletService::ForWallet(c.wallet), service); // one instance
        } else {
            EXPECT_EQ(service, nullptr);
            // A guest makes no service at all.
            for (const char* name : { "_ScatterService", "_MeetOneService", "_MyKeyService", "_NovaService" })
                EXPECT_EQ(GameObject::Find(name), nullptr) << name;
        }
        // ForSignedIn takes the kind from the store and must agree with ForWallet, also where both
        // give null.
        store->Wallet = c.wallet;
        EXPECT_EQ(WalletService::ForSignedIn(), service);
    }
}

// The reverse order of the test above: the service's own instance is asked for first, and the
// chooser must then return that one and not make another.
TEST_F(WalletServiceTest, EachServicesInstanceIsTheOneTheChooserPicks)
{
    struct Case {
        const char* wallet;
        std::function<WalletService*()> instance;
    };
    const Case cases[] = {
        { "tp", [] { return static_cast<WalletService*>(ScatterService::instance()); } },
        { "mykey", [] { return static_cast<WalletService*>(MyKeyService::instance()); } },
        { "meetone", [] { return static_cast<WalletService*>(MeetOneService::instance()); } },
        { "nova", [] { return static_cast<WalletService*>(NovaService::instance()); } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wallet);
        WalletService* made = c.instance();
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(WalletService::ForWallet(c.wallet), made);
        EXPECT_EQ(c.instance(), made);
    }
}

// Destruction is deferred. The stray object is marked at once, while the component is being added,
// but it leaves the scene only when the next frame has run. The first instance stays the current
// one throughout.
TEST_F(WalletServiceTest, ASecondServiceComponentDestroysItsOwnObject)
{
    ScatterService* first = ScatterService::Instance();
    auto* stray = GameObject::Create("Stray");
    stray->AddComponent<ScatterService>();
    EXPECT_TRUE(stray->IsMarkedDestroyed());
    EXPECT_EQ(ScatterService::Instance(), first);
    Frames(1);
    EXPECT_EQ(GameObject::Find("Stray"), nullptr);
}

// The whole sign-in as the intro screen runs it: Setup, "/scatter/setup", Login of the
// service the wallet kind picks, "/scatter/login" with the transaction id. Every call goes
// through the bridge to the wallet app's stand-in, and every answer arrives as a message in
// the next frame.
TEST_F(WalletServiceTest, SignInRunsFromSetupToLoginThroughTheWalletApps)
{
    struct Case {
        const char* wallet;
        std::function<std::vector<test::WalletCall>()> calls;
        std::function<std::string()> transactionId;
    };
    const Case cases[] = {
        { "tp", [this] { return tokenPocket->calls; },
            [this] { return tokenPocket->lastTransactionId; } },
        { "meetone", [this] { return meetOne->calls; },
            [this] { return meetOne->lastTransactionId; } },
        { "mykey", [this] { return myKey->calls; },
            [this] { return myKey->lastTransactionId; } },
        { "nova", [this] { return nova->calls; },
            [this] { return nova->lastTransactionId; } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wallet);
        Restart();
        // Plays the part of the intro screen. It goes through ForSignedIn, so the store must
        // already hold the wallet kind when "/scatter/setup" is raised, or the login would not
        // reach the service under test.
        recorder->then = [](const velmora::testing::RaisedEvent& event) {
            if (event.name == "/scatter/setup")
                WalletService::ForSignedIn()->Login();
        };
        WalletService* service = WalletService::ForWallet(c.wallet);
        ASSERT_NE(service, nullptr);
        EXPECT_FALSE(service->Setup().Failed());
        const size_t afterSetup = c.calls().size(); // TokenPocket: "init" and "authLogin"; plugins: "init"
        EXPECT_EQ(c.calls().back().method, std::string(c.wallet) == "tp" ? "authLogin" : "init");
        // Setup only sends the request; nothing may be raised before a frame has delivered the
        // answer.
        EXPECT_TRUE(recorder->raised.empty());

        Frames(1); // the authorisation arrives; the listener asks to sign "login"
        ASSERT_EQ(recorder->raised.size(), 1u);
        EXPECT_EQ(recorder->raised[0].name, "/scatter/setup");
        EXPECT_EQ(store->Wallet, c.wallet);
        const auto calls = c.calls();
        // Exactly one more call: the third for TokenPocket, the second for a plugin wallet.
        ASSERT_EQ(calls.size(), afterSetup + 1);
        EXPECT_EQ(calls.back().method, std::string(c.wallet) == "tp" ? "pushTransaction" : "login");

        Frames(1); // the signed login arrives
        ASSERT_EQ(recorder->raised.size(), 2u);
        EXPECT_EQ(recorder->raised[1].name, "/scatter/login");
        EXPECT_FALSE(c.transactionId().empty());
        EXPECT_EQ(recorder->raised[1].payload["txID"].AsString(), c.transactionId());
        // No answer is left over that could reach the next row.
        EXPECT_EQ(AndroidBridge::PendingMessages(), 0u);
    }
}

} // namespace
