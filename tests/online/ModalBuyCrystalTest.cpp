#include "online/ModalBuyCrystal.h"

#include "AccountFixture.h"
#include "foundation/ModalInfo.h"
#include "online/CrystalPurchase.h"
#include "platform/Button.h"
#include "platform/Ui.h"
#include "support/LoopbackServer.h"
#include "support/WalletStandIns.h"
#include "wallet/MeetOneService.h"
#include "wallet/ScatterService.h"
#include "wallet/WalletPrefs.h"

#include <gtest/gtest.h>

#include <string>

namespace velmora {
namespace {

using platform::GameObject;
using platform::Json;
using State = CrystalPurchase::State;

// Codes run from 1 to 5, while the dialog's button array used further down starts at 0. The values
// just outside the range, 0 and 6, and a negative one must give no package.
TEST(CrystalPurchase, PackagesByCode)
{
    struct PackageCase {
        int32_t code;
        int32_t eos;
        int32_t cpCode;
    };
    const PackageCase cases[] = { { 1, 1, 91 }, { 2, 5, 92 }, { 3, 10, 93 }, { 4, 50, 94 }, { 5, 100, 95 } };
    for (const auto& c : cases) {
        const auto package = CrystalPurchase::PackageOf(c.code);
        ASSERT_TRUE(package.has_value()) << c.code;
        EXPECT_EQ(package->eos, c.eos) << c.code;
        EXPECT_EQ(package->cpCode, c.cpCode) << c.code;
    }
    for (const int32_t code : { 0, 6, -1 })
        EXPECT_FALSE(CrystalPurchase::PackageOf(code).has_value()) << code;
}

// The first purchase id the local game hands out, beyond both 32 bits and a double's exact
// integers: any float on its way would change it.
constexpr int64_t kGatchaId = 9007199254740993;
// The id as digits, for searching texts. It is 2^53 + 1, which a double would round to
// 9007199254740992, so a slip shows in the last digit.
constexpr const char* kGatchaIdText = "9007199254740993";

// The real road of a purchase: the dialog from its template, the request queue over HTTP to
// the loopback server answering from the local game model, and the wallet-app stand-ins
// answering through the bridge.
class ModalBuyCrystalTest : public testing::AccountFixture {
protected:
    void SetUp() override
    {
        AccountFixture::SetUp();
        // The game's answers are installed before the client is pointed at the server. A test that
        // wants a different answer for one path sets it afterwards with server.On.
        ServeLocalGame(server);
        ConnectToServer(server);
    }

    // Returns null when the dialog could not be made. A function that returns a value cannot use
    // ASSERT, so the callers assert the pointer themselves.
    ModalBuyCrystal* Open()
    {
        GameObject* dialog = popup->AddModalBuyCrystal(&screen->transform());
        EXPECT_NE(dialog, nullptr);
        Frames(1);
        return dialog ? dialog->GetComponent<ModalBuyCrystal>() : nullptr;
    }
    // A TokenPocket player whose saved sign-in lets Setup link without a new authorisation.
    void LinkTokenPocket()
    {
        SignInWallet("tp");
        WalletPrefs::Save("tp", "velmoraplay1", "EOS5placeholderKeyOfTheStandInWallet000000000000000000");
        ASSERT_FALSE(ScatterService::Instance()->Setup().Failed());
        Frames(2);
    }
    static CrystalPurchase* Purchase() { return CrystalPurchase::Instance(); }
    // A TokenPocket player buys a package, the wallet pays and the server refuses the report.
    ModalBuyCrystal* BuyAndHaveTheReportRefused(size_t package)
    {
        LinkTokenPocket();
        ModalBuyCrystal* dialog = Open();
        if (!dialog)
            return nullptr;
        EXPECT_TRUE(platform::ui::Tap(dialog->btnPackages[package]));
        // A state that is not reached counts as a failure here but does not stop the test, so the
        // callers assert the refused state again.
        EXPECT_TRUE(PumpUntil([] { return Purchase()->state() == State::refused; }));
        return dialog;
    }
    bool Reported() const { return !server.RequestsTo("/shop/buyCP").empty(); }
    // Reads the latest report and needs at least one: back() on an empty list is undefined. The
    // tests wait for a report before calling it.
    Json ReportBody() const { return Parse(server.RequestsTo("/shop/buyCP").back().json); }
    // The first action of the pushed transaction carries the transfer's receiver, quantity and
    // memo.
    static Json Transfer(const test::WalletCall& call) { return call.document["actions"][0]["data"]; }

    test::LoopbackServer server;
};

TEST_F(ModalBuyCrystalTest, APurchaseIsPaidByTheWalletAndReportedWithTheExactId)
{
    test::TokenPocketStandIn wallet;
    LinkTokenPocket();
    ModalBuyCrystal* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    // Button 3 stands for package code 4, hence 50 EOS and code 94 below.
    ASSERT_TRUE(platform::ui::Tap(dialog->btnPackages[3]));
    EXPECT_EQ(dialog->EOS(), 50);
    EXPECT_EQ(dialog->CPCode(), 94);
    ASSERT_TRUE(PumpUntil([this] { return Reported(); }));

    const auto pushes = wallet.CallsTo("pushTransaction");
    ASSERT_EQ(pushes.size(), 1u);
    EXPECT_EQ(Transfer(pushes[0])["quantity"].AsString(), "50.0000 EOS");
    EXPECT_EQ(Transfer(pushes[0])["to"].AsString(), "velmoragame1");
    // The memo ties the payment to the purchase: the package's code, a bar, then the id with all
    // its digits.
    EXPECT_EQ(Transfer(pushes[0])["memo"].AsString(), std::string("crystal:94|") + kGatchaIdText);
    const Json body = ReportBody();
    EXPECT_EQ(body["gatchaId"].GetInteger(), kGatchaId);
    EXPECT_EQ(body["txId"].AsString(), wallet.lastTransactionId);
    // The raw body is searched as well, so the digits are checked as they were sent and not just
    // after parsing.
    EXPECT_NE(server.RequestsTo("/shop/buyCP").back().json.find(kGatchaIdText), std::string::npos) << "written as an integer";

    // The server having the report does not mean that its answer has been handled. The balance is
    // right once the purchase is idle again.
    ASSERT_TRUE(PumpUntil([] { return Purchase()->state() == State::idle; }));
    EXPECT_EQ(store->UserInfo["crystal"].AsInt(), 1500) << "the answer's remainCrystal: the account's 500 and 1000 bought";
    EXPECT_EQ(dialog->GatchaId(), 0);

    // Another package without reopening the dialog, with a purchase id of its own.
    ASSERT_TRUE(platform::ui::Tap(dialog->btnPackages[0]));
    // Waits for a count of two, since Reported() is already true from the first purchase.
    ASSERT_TRUE(PumpUntil([this] { return server.RequestsTo("/shop/buyCP").size() == 2; }));
    EXPECT_EQ(Transfer(wallet.CallsTo("pushTransaction").back())["quantity"].AsString(), "1.0000 EOS");
    EXPECT_EQ(ReportBody()["gatchaId"].GetInteger(), kGatchaId + 1);
    ASSERT_TRUE(PumpUntil([] { return Purchase()->state() == State::idle; }));
    // The model adds 1000 for this package too: 1500 + 1000 = 2500.
    EXPECT_EQ(store->UserInfo["crystal"].AsInt(), 2500) << "the server adds to what it holds";
}

TEST_F(ModalBuyCrystalTest, ClosingTheDialogWhileTheWalletPaysLosesNothing)
{
    test::TokenPocketStandIn wallet;
    LinkTokenPocket();
    ModalBuyCrystal* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(platform::ui::Tap(dialog->btnPackages[1]));
    // The wallet has been asked; its answer comes with the next frame.
    ASSERT_TRUE(PumpUntil([&wallet] { return !wallet.CallsTo("pushTransaction").empty(); }));
    // The pump stopped as soon as the wallet was called, before its answer, so the dialog is
    // closed in the middle of the payment.
    EXPECT_EQ(Purchase()->state(), State::paying);
    ASSERT_TRUE(platform::ui::Tap(dialog->btnClose));
    Frames(1);
    // With the dialog gone, the report awaited below has to come from the shared purchase.
    ASSERT_EQ(platform::FindObjectOfType<ModalBuyCrystal>(), nullptr);

    ASSERT_TRUE(PumpUntil([this] { return Reported(); }));
    EXPECT_EQ(ReportBody()["gatchaId"].GetInteger(), kGatchaId);
    EXPECT_EQ(ReportBody()["txId"].AsString(), wallet.lastTransactionId);
    ASSERT_TRUE(PumpUntil([] { return Purchase()->state() == State::idle; }));
    EXPECT_EQ(store->UserInfo["crystal"].AsInt(), 1500);
}

TEST_F(ModalBuyCrystalTest, TapsWhileAPaymentIsUnderWayAreIgnored)
{
    test::TokenPocketStandIn wallet;
    // A silent wallet keeps the payment open, so the extra taps surely fall while it is under way.
    wallet.pushReply = test::WalletReply::Silent;
    LinkTokenPocket();
    ModalBuyCrystal* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(platform::ui::Tap(dialog->btnPackages[0]));
    ASSERT_TRUE(PumpUntil([&wallet] { return !wallet.CallsTo("pushTransaction").empty(); }));
    // One tap repeats the package being paid and the other picks a different one. Both reach their
    // buttons, yet neither may start a purchase.
    for (const size_t package : { size_t { 0 }, size_t { 4 } })
        ASSERT_TRUE(platform::ui::Tap(dialog->btnPackages[package]));
    Frames(10);
    // The counts are taken once no request is in flight, so that one sent by the extra taps would
    // have been noticed.
    ASSERT_TRUE(PumpUntil([] { return platform::HttpClient::Instance().InFlight() == 0; }));
    EXPECT_EQ(server.RequestsTo("/shop/getGatchaId").size(), 1u);
    EXPECT_EQ(wallet.CallsTo("pushTransaction").size(), 1u);
    EXPECT_EQ(Purchase()->EOS(), 1) << "the first package is the one being paid";
    EXPECT_EQ(Purchase()->GatchaId(), kGatchaId);

    // The wallet's late answer is still reported, once.
    EventManager::TriggerEvent("/scatter/buycp", "/scatter/buycp", Parse(R"({"txID":"late0001"})"));
    // The same answer comes again before a frame has passed. The single report counted below shows
    // that the duplicate is dropped.
    EventManager::TriggerEvent("/scatter/buycp", "/scatter/buycp", Parse(R"({"txID":"late0001"})"));
    ASSERT_TRUE(PumpUntil([this] { return Reported(); }));
    ASSERT_TRUE(PumpUntil([] { return Purchase()->state() == State::idle; }));
    EXPECT_EQ(server.RequestsTo("/shop/buyCP").size(), 1u);
    EXPECT_EQ(ReportBody()["txId"].AsString(), "late0001");
}

TEST_F(ModalBuyCrystalTest, APaymentTheWalletNeverAnswersStopsHoldingOffAfterItsTimeLimit)
{
    test::TokenPocketStandIn wallet;
    wallet.pushReply = test::WalletReply::Refuse; // a failure raises nothing
    LinkTokenPocket();
    ModalBuyCrystal* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(platform::ui::Tap(dialog->btnPackages[0]));
    ASSERT_TRUE(PumpUntil([&wallet] { return !wallet.CallsTo("pushTransaction").empty(); }));
    Frames(2);
    EXPECT_TRUE(Purchase()->IsPending());
    // One step as long as the whole limit lets the game's time run out without the test waiting
    // for it.
    platform::Engine::Step(CrystalPurchase::kPendingTimeout);
    EXPECT_FALSE(Purchase()->IsPending());
    ASSERT_TRUE(platform::ui::Tap(dialog->btnPackages[2]));
    // With no transaction known from the first attempt, this tap starts a payment of its own, for
    // 10 EOS, instead of repeating a report.
    ASSERT_TRUE(PumpUntil([&wallet] { return wallet.CallsTo("pushTransaction").size() == 2; }));
    EXPECT_EQ(Transfer(wallet.CallsTo("pushTransaction").back())["quantity"].AsString(), "10.0000 EOS");
    EXPECT_TRUE(log->Contains("no answer from the wallet or the server in time"));
}

// The wallet has paid; the server refuses the report. The player is told what the server
// says, and the next package tap sends the same payment again rather than paying anew.
TEST_F(ModalBuyCrystalTest, ARefusedReportIsShownAndTheNextTapReportsThePaymentAgain)
{
    // The handler holds this flag by reference, so clearing it further down changes the answer to
    // the next report.
    bool refuse = true;
    server.On("/shop/buyCP", [&refuse](const test::LoopbackServer::Request&) {
        return refuse ? std::string(R"({"result":false,"message":"The transaction is not on the chain yet."})")
                      : std::string(R"({"result":true,"remainCrystal":1500})");
    });
    test::TokenPocketStandIn wallet;
    ModalBuyCrystal* dialog = BuyAndHaveTheReportRefused(2);
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(Purchase()->state(), State::refused);
    EXPECT_EQ(InfoDialogTexts(), std::vector<std::string> { "The transaction is not on the chain yet." });
    EXPECT_FALSE(Purchase()->IsPending()) << "the packages answer taps again";
    // The transaction id outlives the refusal, because the repeated report needs it.
    EXPECT_EQ(Purchase()->TxId(), wallet.lastTransactionId);
    EXPECT_FALSE(PopupManager::IsLoadingShown());
    // The player reads it and closes it.
    auto* info = platform::FindObjectOfType<ModalInfo>();
    ASSERT_NE(info, nullptr);
    ASSERT_TRUE(platform::ui::Tap(info->btnOK));
    Frames(1);

    refuse = false;
    // The tap is on package 0 although package 2 was paid: the unreported payment comes before
    // whatever is tapped. In all there is one id, one payment and two reports.
    ASSERT_TRUE(platform::ui::Tap(dialog->btnPackages[0]));
    ASSERT_TRUE(PumpUntil([] { return Purchase()->state() == State::idle; }));
    EXPECT_EQ(server.RequestsTo("/shop/getGatchaId").size(), 1u) << "no new purchase";
    EXPECT_EQ(wallet.CallsTo("pushTransaction").size(), 1u) << "nothing paid twice";
    ASSERT_EQ(server.RequestsTo("/shop/buyCP").size(), 2u);
    EXPECT_EQ(ReportBody()["gatchaId"].GetInteger(), kGatchaId);
    EXPECT_EQ(ReportBody()["txId"].AsString(), wallet.lastTransactionId);
    EXPECT_EQ(store->UserInfo["crystal"].AsInt(), 1500);
}

TEST_F(ModalBuyCrystalTest, ARefusalWithoutAMessageIsToldInTheGamesWords)
{
    server.On("/shop/buyCP", [](const test::LoopbackServer::Request&) { return std::string(R"({"result":false})"); });
    test::TokenPocketStandIn wallet;
    ASSERT_NE(BuyAndHaveTheReportRefused(0), nullptr);
    ASSERT_EQ(Purchase()->state(), State::refused);
    EXPECT_EQ(InfoDialogTexts(), std::vector<std::string> { platform::Localization::Get("buycrystal_refused") });
}

TEST_F(ModalBuyCrystalTest, APluginWalletGetsTheExactIdAndThePurchaseIsReported)
{
    test::PluginWalletStandIn meetOne(test::PluginWallet::MeetOne);
    SignInWallet("meetone");
    ASSERT_FALSE(MeetOneService::Instance()->Setup().Failed());
    Frames(2);
    ModalBuyCrystal* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(platform::ui::Tap(dialog->btnPackages[4]));
    ASSERT_TRUE(PumpUntil([this] { return Reported(); }));
    const auto calls = meetOne.CallsTo("buyCP");
    ASSERT_EQ(calls.size(), 1u);
    ASSERT_EQ(calls[0].args.size(), 5u);
    EXPECT_EQ(std::get<int32_t>(calls[0].args[2]), 100);
    EXPECT_EQ(std::get<int32_t>(calls[0].args[3]), 95);
    // std::get also checks the type, so this fails unless the id travels to the plugin as a 64-bit
    // integer.
    EXPECT_EQ(std::get<int64_t>(calls[0].args[4]), kGatchaId);
    EXPECT_EQ(ReportBody()["txId"].AsString(), meetOne.lastTransactionId);
}

TEST_F(ModalBuyCrystalTest, GuestsAreToldAndNothingIsSent)
{
    SignInGuest();
    ModalBuyCrystal* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(platform::ui::Tap(dialog->btnPackages[0]));
    // A few frames give a wrongly sent request the time to show up before the server's list is
    // checked.
    Frames(5);
    EXPECT_EQ(InfoDialogTexts(), std::vector<std::string> { platform::Localization::Get("no_guest_user") });
    // If the text were missing and the key came back in its place, the comparison above would
    // still hold; this line rules that out.
    EXPECT_NE(platform::Localization::Get("no_guest_user"), "no_guest_user");
    EXPECT_TRUE(server.RequestsTo("/shop/getGatchaId").empty());
    EXPECT_EQ(Purchase()->state(), State::idle);
}

TEST_F(ModalBuyCrystalTest, AWalletThatCannotBeAskedLeavesThePackagesFree)
{
    // A TokenPocket sign-in from an earlier run, with no link made in this one.
    SignInWallet("tp");
    ModalBuyCrystal* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(platform::ui::Tap(dialog->btnPackages[0]));
    // The purchase is idle before it starts as well, so the id request is awaited first to know
    // that the tap did begin one.
    ASSERT_TRUE(PumpUntil([this] { return !server.RequestsTo("/shop/getGatchaId").empty(); }));
    ASSERT_TRUE(PumpUntil([] { return Purchase()->state() == State::idle; }));
    EXPECT_TRUE(log->Contains("the wallet was not asked to pay"));
    ASSERT_TRUE(platform::ui::Tap(dialog->btnPackages[1]));
    // A second id request shows that the packages are free at once, without the pending time limit
    // having to run out.
    ASSERT_TRUE(PumpUntil([this] { return server.RequestsTo("/shop/getGatchaId").size() == 2; }));
}

} // namespace
} // namespace velmora
