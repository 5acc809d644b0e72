#include "online/ModalEosStake.h"

#include "AccountFixture.h"
#include "platform/InputField.h"
#include "platform/Ui.h"
#include "support/WalletStandIns.h"
#include "wallet/ScatterService.h"
#include "wallet/WalletPrefs.h"

#include <gtest/gtest.h>

#include <optional>

namespace velmora {
namespace {

using platform::GameObject;
using platform::Json;

// Amounts count ten-thousandths, so "1" reads as 10000 and "0.0001" as 1. An empty optional means
// the pair is refused.
struct AmountCase {
    const char* name;
    const char* cpu;
    const char* net;
    std::optional<ModalEosStake::StakeAmounts> amounts;
};

TEST(ModalEosStake, ReadsTypedAmountsExactlyAndRefusesZeroOrNegative)
{
    // A blank field counts as zero, but the pair needs something above zero: blank with 2.5 gives
    // 0 and 25000, while two zeros are refused. One negative side refuses the pair even when the
    // other is positive, and a fifth decimal is refused, not rounded.
    const AmountCase cases[] = {
        { "CpuOnly", "1", "", ModalEosStake::StakeAmounts { 10000, 0 } },
        { "FourDecimals", "1234.5678", "0.0001", ModalEosStake::StakeAmounts { 12345678, 1 } },
        { "BlankIsZero", "  ", "2.5", ModalEosStake::StakeAmounts { 0, 25000 } },
        { "BothEmpty", "", "", std::nullopt },
        { "BothZero", "0", "0.0000", std::nullopt },
        { "NegativeCpu", "-1", "2", std::nullopt },
        { "NegativeNet", "1", "-0.0001", std::nullopt },
        { "NotANumber", "one", "", std::nullopt },
        { "FifthDecimal", "0.00005", "", std::nullopt },
        { "DecimalComma", "1,5", "", std::nullopt },
    };
    for (const auto& c : cases) {
        const auto amounts = ModalEosStake::ReadAmounts(c.cpu, c.net);
        // Stopping on a mismatch lets the test of amounts below stand for both optionals;
        // otherwise c.amounts could be read while empty.
        ASSERT_EQ(amounts.has_value(), c.amounts.has_value()) << c.name;
        if (amounts) {
            EXPECT_EQ(amounts->cpu, c.amounts->cpu) << c.name;
            EXPECT_EQ(amounts->net, c.amounts->net) << c.name;
        }
    }
}

class ModalEosStakeTest : public testing::AccountFixture {
protected:
    // Uses EXPECT because a failing ASSERT cannot return from a function that has a result. On
    // failure the caller gets null and must check it.
    ModalEosStake* Open(Common::STAKE_STATE state)
    {
        GameObject* dialog = popup->AddModalEosStake(&screen->transform(), state);
        EXPECT_NE(dialog, nullptr);
        Frames(1);
        return dialog ? dialog->GetComponent<ModalEosStake>() : nullptr;
    }
    // A TokenPocket player whose saved sign-in lets Setup link without a new authorisation.
    void LinkTokenPocket()
    {
        SignInWallet("tp");
        WalletPrefs::Save("tp", "velmoraplay1", "EOS5placeholderKeyOfTheStandInWallet000000000000000000");
        // A failing ASSERT leaves this helper only, and the calling test runs on.
        ASSERT_FALSE(ScatterService::Instance()->Setup().Failed());
        Frames(2);
    }
    // Reads the object's own flag, whatever its parents' state. An empty reference counts as
    // inactive.
    static bool Active(const platform::Ref<GameObject>& ref) { return ref.Get() && ref.Get()->activeSelf(); }
    static void Type(ModalEosStake& dialog, const char* cpu, const char* net)
    {
        dialog.txtCpu->SetText(cpu);
        dialog.txtNet->SetText(net);
    }
    static Json ActionData(const test::WalletCall& call) { return call.document["actions"][0]["data"]; }
};

TEST_F(ModalEosStakeTest, SetInfoShowsOneMode)
{
    struct ModeCase {
        Common::STAKE_STATE state;
        bool stake;
    };
    for (const ModeCase c : { ModeCase { Common::STAKE_STATE::unstake, false }, ModeCase { Common::STAKE_STATE::stake, true } }) {
        ModalEosStake* dialog = Open(c.state);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(Active(dialog->objPanelStake), c.stake);
        EXPECT_EQ(Active(dialog->objBtnStake), c.stake);
        EXPECT_EQ(Active(dialog->objPanelUnstake), !c.stake);
        EXPECT_EQ(Active(dialog->objBtnUnstake), !c.stake);
        // 7 is neither of the two modes opened here; the flags must stay as the valid mode left
        // them.
        dialog->SetInfo(static_cast<Common::STAKE_STATE>(7));
        EXPECT_EQ(Active(dialog->objBtnStake), c.stake) << "an unknown mode changes nothing";
        popup->CloseModal(&dialog->gameObject());
        Frames(1);
    }
    EXPECT_FALSE(log->Contains("[error]"));
}

// The quantities are the exact strings expected in the action: four decimals and the symbol, so
// "1" becomes "1.0000 EOS" and a blank field "0.0000 EOS".
struct HandOverCase {
    const char* name;
    Common::STAKE_STATE state;
    const char* cpu;
    const char* net;
    const char* action;
    const char* cpuQuantity;
    const char* netQuantity;
};

TEST_F(ModalEosStakeTest, TheWalletGetsTheTypedAmountsToTheUnit)
{
    // In the last case 31843932818600.1 is 318439328186001000 ten-thousandths, far above 2^53
    // (9007199254740992), so a detour through floating point would show in the string.
    const HandOverCase cases[] = {
        { "Stake", Common::STAKE_STATE::stake, "1234.5678", "", "delegatebw", "1234.5678 EOS", "0.0000 EOS" },
        { "StakeCpuOne", Common::STAKE_STATE::stake, "1", "", "delegatebw", "1.0000 EOS", "0.0000 EOS" },
        { "Unstake", Common::STAKE_STATE::unstake, "0.0001", "98765.4321", "undelegatebw", "0.0001 EOS", "98765.4321 EOS" },
        // Past what a double holds to the unit: still the amount typed.
        { "Large", Common::STAKE_STATE::stake, "651398788498.482", "31843932818600.1", "delegatebw",
            "651398788498.4820 EOS", "31843932818600.1000 EOS" },
    };
    for (const auto& c : cases) {
        test::TokenPocketStandIn wallet;
        LinkTokenPocket();
        ModalEosStake* dialog = Open(c.state);
        ASSERT_NE(dialog, nullptr) << c.name;
        Type(*dialog, c.cpu, c.net);
        ASSERT_TRUE(platform::ui::Tap(c.state == Common::STAKE_STATE::stake ? dialog->objBtnStake : dialog->objBtnUnstake)) << c.name;
        const auto pushes = wallet.CallsTo("pushTransaction");
        ASSERT_EQ(pushes.size(), 1u) << c.name;
        EXPECT_EQ(pushes[0].document["actions"][0]["name"].AsString(), c.action) << c.name;
        // The field names follow the mode, for example stake_cpu_quantity or unstake_net_quantity.
        const std::string prefix = c.state == Common::STAKE_STATE::stake ? "stake_" : "unstake_";
        EXPECT_EQ(ActionData(pushes[0])[prefix + "cpu_quantity"].AsString(), c.cpuQuantity) << c.name;
        EXPECT_EQ(ActionData(pushes[0])[prefix + "net_quantity"].AsString(), c.netQuantity) << c.name;

        // The wallet's outcome asks for the account once and closes the dialog.
        const size_t mark = QueueSize();
        // The queue was marked after the tap, so what counts below is what these frames add.
        Frames(2);
        EXPECT_EQ(SentSince(mark), std::vector<std::string> { "/setting/getAccount" }) << c.name;
        EXPECT_EQ(platform::FindObjectOfType<ModalEosStake>(), nullptr) << c.name;
        EXPECT_EQ(popup->ModalCount(), 0) << c.name;
        Restart();
    }
}

TEST_F(ModalEosStakeTest, RefusedAmountsSendNothingAndTheDialogStays)
{
    const std::pair<const char*, const char*> typed[] = { { "", "" }, { "0", "0" }, { "-5", "" }, { "5", "-0.5" }, { "abc", "1" },
        { "1.23456", "" } };
    test::TokenPocketStandIn wallet;
    LinkTokenPocket();
    ModalEosStake* dialog = Open(Common::STAKE_STATE::stake);
    ASSERT_NE(dialog, nullptr);
    // The same dialog takes every pair in turn, so a refusal that closed it would make the next
    // tap fail.
    for (const auto& [cpu, net] : typed) {
        Type(*dialog, cpu, net);
        ASSERT_TRUE(platform::ui::Tap(dialog->objBtnStake)) << cpu << " / " << net;
        Frames(1);
    }
    EXPECT_TRUE(wallet.CallsTo("pushTransaction").empty());
    EXPECT_NE(platform::FindObjectOfType<ModalEosStake>(), nullptr);
}

TEST_F(ModalEosStakeTest, APlayerOfAnotherWalletGetsNoOutcomeAndTheDialogStays)
{
    test::TokenPocketStandIn wallet;
    test::PluginWalletStandIn meetOne(test::PluginWallet::MeetOne);
    SignInWallet("meetone");
    ModalEosStake* dialog = Open(Common::STAKE_STATE::stake);
    ASSERT_NE(dialog, nullptr);
    // Both amounts are valid, so the missing push cannot come from refused input.
    Type(*dialog, "1", "1");
    // Marked before the tap here, so a request queued by the tap itself would also be caught.
    const size_t mark = QueueSize();
    ASSERT_TRUE(platform::ui::Tap(dialog->objBtnStake));
    Frames(3);
    EXPECT_TRUE(wallet.CallsTo("pushTransaction").empty()) << "TokenPocket was never linked in this run";
    EXPECT_TRUE(meetOne.calls.empty());
    EXPECT_TRUE(SentSince(mark).empty());
    EXPECT_NE(platform::FindObjectOfType<ModalEosStake>(), nullptr);
}

} // namespace
} // namespace velmora
