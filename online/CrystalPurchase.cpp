/*
 * Runs one crystal purchase as a state machine that the server's and the wallet's answers drive
 * forward. Choose stores the package and asks for an id, OnGetGatchaId has the wallet pay under
 * that id, OnScatterBuyCP passes the transaction to Report, and OnBuyCP ends the purchase or parks
 * it as refused. Each handler acts only in the state that waits for its answer, so answers that
 * come in another state are dropped.
 */
#include "online/CrystalPurchase.h"

#include "foundation/EventManager.h"
#include "foundation/JsonFlag.h"
#include "foundation/net/APIService.h"
#include "foundation/PopupManager.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "wallet/WalletService.h"

namespace velmora {

using platform::Json;
using platform::Log;

namespace {

double Now() { return platform::Time::realtimeSinceStartup(); }

} // namespace

std::optional<CrystalPurchase::Package> CrystalPurchase::PackageOf(int32_t code)
{
    static constexpr int32_t kPrices[] = { 1, 5, 10, 50, 100 };
    if (code < 1 || code > 5)
        return std::nullopt;
    // The check above keeps the index inside the table: code 3 reads kPrices[2] and gives 10 EOS
    // with cpCode 93.
    return Package { kPrices[code - 1], code + 90 };
}

void CrystalPurchase::SetUp()
{
    mSubscriptions.Listen("/shop/getGatchaId", this, &CrystalPurchase::OnGetGatchaId);
    mSubscriptions.Listen("/scatter/buycp", this, &CrystalPurchase::OnScatterBuyCP);
    mSubscriptions.Listen("/shop/buyCP", this, &CrystalPurchase::OnBuyCP);
}

void CrystalPurchase::OnDestroy() { mSubscriptions.Reset(); }

bool CrystalPurchase::IsPending() const
{
    if (mState != State::paying && mState != State::reporting)
        return false;
    // Report starts this clock again, so a payment answered after 200 seconds still leaves the
    // server a full 300 for its own answer. Passing the limit changes no state; only this test
    // turns false.
    return Now() - mPendingSince < kPendingTimeout;
}

bool CrystalPurchase::Choose(int32_t code)
{
    const auto package = PackageOf(code);
    if (!package)
        return false;
    if (IsPending()) {
        Log::Info("[CrystalPurchase] a purchase is being paid; the package tap is ignored");
        return false;
    }
    // The wallet has paid and the server refused the report: paying again would charge the
    // player twice, so the tap reports the payment made.
    if (mState == State::refused) {
        Log::Info("[CrystalPurchase] purchase " + std::to_string(mGatcahId) + " is paid; the package tap reports it again");
        Report();
        return true;
    }
    if (mState == State::paying || mState == State::reporting)
        Log::Warning("[CrystalPurchase] purchase " + std::to_string(mGatcahId)
            + " had no answer from the wallet or the server in time; a new one starts");
    // State and package are set before the request goes out, since OnGetGatchaId drops an answer
    // that finds no chosen package.
    mState = State::chosen;
    mGatcahId = 0;
    mEOS = package->eos;
    mCPCode = package->cpCode;
    APIService::GetGatchaId();
    return true;
}

void CrystalPurchase::OnGetGatchaId(const std::string&, const Json& json)
{
    // Choosing twice before the id arrives sends two requests. The first successful answer leaves
    // the chosen state, so the second ends here and cannot start another payment.
    if (!AnswerSucceeded(json) || mState != State::chosen || mEOS == 0 || mCPCode == 0)
        return;
    // Exact: a number above 2^53 or a decimal text keeps every digit.
    const auto gatchaId = json["gatchaId"].GetInteger();
    // 0 is turned away like a missing id because mGatcahId uses 0 for no purchase, and
    // OnScatterBuyCP would then ignore the payment's answer.
    if (!gatchaId || *gatchaId == 0) {
        Log::Warning("[CrystalPurchase] the purchase id is missing or not an integer; nothing is paid");
        Clear();
        return;
    }
    PopupManager::AddLoading(false);
    WalletService* wallet = WalletService::ForSignedIn();
    if (!wallet) {
        Log::Warning("[CrystalPurchase] no wallet is signed in; nothing is paid");
        Clear();
        return;
    }
    // Id, state and time are in place before the wallet is called, so an answer finds them however
    // soon it comes.
    mGatcahId = *gatchaId;
    mState = State::paying;
    mPendingSince = Now();
    if (const WalletResult result = wallet->BuyCP(mEOS, mCPCode, mGatcahId); result.Failed()) {
        // Nothing reached the wallet, so nothing can have been paid.
        Log::Warning("[CrystalPurchase] the wallet was not asked to pay: " + result.Text());
        Clear();
    }
}

void CrystalPurchase::OnScatterBuyCP(const std::string&, const Json& json)
{
    // Once reported, a repeated wallet answer must not report the purchase twice.
    if (mState != State::paying || mGatcahId == 0)
        return;
    const std::string txId = json["txID"].AsString();
    // The state stays paying here, so a later answer that does carry an id is still accepted.
    if (txId.empty()) {
        Log::Warning("[CrystalPurchase] the wallet's answer holds no transaction id; purchase " + std::to_string(mGatcahId)
            + " is not reported");
        return;
    }
    mTxId = txId;
    Report();
}

// Runs for the first report and again from Choose after a refusal, with the same id and
// transaction. Entering reporting is what lets OnBuyCP accept the answer.
void CrystalPurchase::Report()
{
    mState = State::reporting;
    mPendingSince = Now();
    APIService::BuyCP(mGatcahId, mTxId);
}

void CrystalPurchase::OnBuyCP(const std::string&, const Json& json)
{
    if (mState != State::reporting)
        return;
    if (!AnswerSucceeded(json)) {
        Log::Warning("[CrystalPurchase] the server refused purchase " + std::to_string(mGatcahId)
            + "; the paid transaction is kept for the next tap");
        // IsPending does not count refused, so the next tap reaches the repeated report in Choose
        // without waiting for the timeout.
        mState = State::refused;
        const Json message = json["message"];
        PopupManager::Instance()->AddModalInfo(nullptr,
            message.IsString() && !message.AsString().empty() ? message.AsString()
                                                              : platform::Localization::Get("buycrystal_refused"));
        return;
    }
    Clear();
}

// mPendingSince may keep its old value: IsPending reads it only in paying and reporting, and both
// are entered with a fresh time.
void CrystalPurchase::Clear()
{
    mState = State::idle;
    mGatcahId = 0;
    mEOS = 0;
    mCPCode = 0;
    mTxId.clear();
}

} // namespace velmora
