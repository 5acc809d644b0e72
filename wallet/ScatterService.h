#pragma once

#include "foundation/Singleton.h"
#include "platform/Json.h"
#include "wallet/TokenPocketLink.h"
#include "wallet/WalletService.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// The wallet service of the TokenPocket wallet (kind "tp"). Unlike the plugin wallets, the
// game writes every chain action out itself here, as the JSON document it hands the SDK's
// "pushTransaction". It alone offers staking, unstaking and the zero transfer, which always
// go through it whichever wallet signed in. Its scene object "_ScatterService" receives the
// SDK's answers.
//
// The SDK answers with {"ret": code, "data": ...}, "data" a text that holds a JSON object.
// That text is read as JSON first; only when that fails are its backslashes dropped and the
// rest read again, since a blanket removal would break a legitimate escaped quote. A push
// answer that reports success without a transaction id is a failure: nothing is raised, the
// overlay is hidden and the SDK shows the answer. Answers of another shape are logged
// masked and change nothing.
class ScatterService final : public Singleton<ScatterService>, public WalletService {
public:
    static constexpr std::string_view kClassName = "ScatterService";
    // The running service, made on first use on its own scene object.
    static ScatterService* instance() { return Instance(); }
    // Where the SDK sends its answers.
    static constexpr std::string_view kObjectName = "_ScatterService";

    // The operations of WalletService, for TokenPocket: Setup links with "init" every time and
    // asks "authLogin" unless a whole TokenPocket account is saved; the others push a document.
    WalletResult Setup() override;
    WalletResult Login() override;
    WalletResult Bid(const std::string& auctionId, int32_t bidId, const std::string& bidPrice) override;
    WalletResult BuyCP(int32_t cost, int32_t cpCode, int64_t gatchaId) override;
    // Stakes `net` for NET and `cpu` for CPU, both in units of 0.0001 EOS (EosAmount), so the
    // quantities signed are exactly the amounts typed; outcome "/scatter/stake".
    WalletResult Stake(int64_t cpu, int64_t net);
    // Unstakes `net` of NET and `cpu` of CPU, in units of 0.0001 EOS; outcome "/scatter/unstake".
    WalletResult UnStake(int64_t cpu, int64_t net);
    // Transfers 0 EOS to the contract account with the memo unchanged; outcome "/scatter/zero".
    WalletResult TransferZero(const std::string& memo);

    // The answer to "authLogin": the authorised account, or a failure.
    void onTpAuthLogin(const std::string& data);
    // The answer to "pushTransaction": raised as "/scatter/" + the last operation started.
    void onTpPushTransaction(const std::string& data);

    // The last chain operation started ("login", "bid", "buycp", "stake", "unstake", "zero");
    // empty before any. One slot: an answer belongs to the most recent operation.
    const std::string& Action() const { return mAction; }
    // Whether a Setup of this run made the link to the SDK.
    bool HasLink() const { return tpSDK != nullptr; }
    // The game's contract account, receiver of its transfers.
    const std::string& ContractAccount() const { return mContractAccount; }

    // A new login-authorisation document (a fresh "actionId" each time).
    platform::Json AuthLoginDocument() const;
    // Units of 0.0001 EOS written "{0:0.0000} EOS" with integer arithmetic (15000 gives
    // "1.5000 EOS").
    static std::string EosQuantity(int64_t units);
    // The app icon's address: "https://" + the deployment's file server host
    // (FileServer::Host) + "/public/icon_app.png". The wallet app fetches it, so it is never
    // a loopback address.
    static std::string DappIcon();

protected:
    // Registers the SDK's answer handlers on the scene object.
    void SetUp() override;

private:
    WalletResult Push(std::string_view action, const std::string& account, const std::string& name, platform::Json data);
    platform::Json PushDocument(const std::string& account, const std::string& name, platform::Json data) const;
    WalletResult StakeOrUnstake(bool stake, int64_t cpu, int64_t net);

    std::string mContractAccount = "velmoragame1";
    std::string mAction;
    std::unique_ptr<TokenPocketLink> tpSDK;
};

} // namespace velmora
