/*
 * Turns each wallet operation into a JSON document for the TokenPocket SDK and turns the SDK's
 * answers into "/scatter/..." events. An operation builds its action data and goes through Push,
 * which shows the loading overlay, notes the operation in mAction and hands the document to the
 * link; the answer arrives at onTpPushTransaction, which names the event after mAction. Sign-in
 * runs from Setup to onTpAuthLogin, or ends within Setup when a saved account is found. Setup has
 * to come first, as it makes the link that Push needs.
 */
#include "wallet/ScatterService.h"

#include "foundation/Common.h"
#include "foundation/DataManager.h"
#include "foundation/EventManager.h"
#include "foundation/JsonNumber.h"
#include "foundation/PopupManager.h"
#include "foundation/net/FileServer.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "wallet/EmbeddedJson.h"
#include "wallet/EosAmount.h"
#include "wallet/WalletLog.h"
#include "wallet/WalletPrefs.h"


namespace velmora {

using platform::Json;
using platform::Log;
using platform::LogLevel;

namespace {

constexpr std::string_view kAuthHandler = "[ScatterService/onTpAuthLogin] - ";
constexpr std::string_view kPushHandler = "[ScatterService/onTpPushTransaction] - ";
constexpr std::string_view kCpuExceeded = "tx_cpu_usage_exceeded";

// An SDK answer taken apart: "ret", the inner object of "data" when it holds one, and the
// "data" text as the player would read it.
struct TpAnswer {
    int64_t ret = 0;
    std::optional<Json> inner;
    std::string dataText;
};

// Gives nothing, after a log line, unless "ret" reads as an integer and "data" is text or an
// object. For {"ret":1,"data":"{\"txID\":\"ab\"}"} the result has ret 1 and inner {"txID":"ab"};
// for {"ret":0,"data":"cancelled"} inner stays empty and only dataText is filled.
std::optional<TpAnswer> ReadAnswer(std::string_view prefix, const std::string& text)
{
    auto parsed = Json::Parse(text);
    const Json& outer = parsed.value;
    std::optional<int64_t> ret;
    if (parsed.Ok() && outer.IsObject())
        ret = ReadAnswerInteger(outer["ret"]);
    // Without a usable "ret" the outer value may not even be an object, so it is not asked for
    // "data".
    const Json data = ret ? outer["data"] : Json {};
    if (!ret || !(data.IsString() || data.IsObject())) {
        WalletLog::Write(std::string(prefix) + "answer of an unexpected shape, ignored: ", text, LogLevel::Warning);
        return std::nullopt;
    }
    TpAnswer answer;
    answer.ret = *ret;
    if (data.IsObject()) {
        answer.inner = data;
        answer.dataText = data.Dump();
        return answer;
    }
    EmbeddedJson embedded = EmbeddedJson::Read(data.AsString());
    if (embedded.document && embedded.document->IsObject())
        answer.inner = *embedded.document;
    answer.dataText = std::move(embedded.text);
    return answer;
}

void Raise(std::string_view event, const Json& payload = {})
{
    EventManager::TriggerEvent(event, std::string(event), payload);
}

void ShowInfo(const std::string& text)
{
    PopupManager::Instance()->AddModalInfo(nullptr, text);
}

} // namespace

void ScatterService::SetUp()
{
    OnMessage("onTpAuthLogin", [this](const std::string& text) { onTpAuthLogin(text); });
    OnMessage("onTpPushTransaction", [this](const std::string& text) { onTpPushTransaction(text); });
}

std::string ScatterService::DappIcon() { return "https://" + FileServer::Host() + "/public/icon_app.png"; }

std::string ScatterService::EosQuantity(int64_t units) { return EosAmount::Format(units) + " EOS"; }

Json ScatterService::AuthLoginDocument() const
{
    Json document = Json::Object();
    document.Set("protocol", "TokenPocket")
        .Set("version", "1.0")
        .Set("dappName", "Velmora")
        .Set("dappIcon", DappIcon())
        .Set("action", "login")
        .Set("actionId", Common::GetUUID())
        .Set("callbackUrl", "")
        .Set("expired", 1542392547)
        .Set("memo", "Velmora TP Connect");
    return document;
}

// Wraps one contract action, signed with the "active" permission of the account signed in at this
// moment. `account` is the contract that holds the action, such as "eosio.token", not the player.
Json ScatterService::PushDocument(const std::string& account, const std::string& name, Json data) const
{
    Json authorization = Json::Object();
    authorization.Set("actor", DataManager::Instance()->Account.name).Set("permission", "active");
    Json action = Json::Object();
    action.Set("account", account)
        .Set("name", name)
        .Set("authorization", Json::Array().Add(authorization))
        .Set("data", std::move(data));
    Json document = Json::Object();
    document.Set("dappName", "Velmora")
        .Set("dappIcon", DappIcon())
        .Set("action", "pushTransaction")
        .Set("actions", Json::Array().Add(action))
        .Set("expired", "10000000000000");
    return document;
}

// Success means only that the request went out or that a saved account was taken over; a fresh
// authorisation is finished by onTpAuthLogin.
WalletResult ScatterService::Setup()
{
    PopupManager::AddLoading(false);
    tpSDK.reset(); // the old link goes before the new one says "init"
    tpSDK = std::make_unique<TokenPocketLink>(std::string(kObjectName));
    if (!tpSDK->Linked())
        return WalletResult::Failure("the TokenPocket SDK is missing");

    const WalletPrefs::Saved saved = WalletPrefs::Load();
    // No "authLogin" is sent on this path, so no answer will follow and the overlay is hidden and
    // the event raised here. This event has no payload, unlike the one from onTpAuthLogin, so a
    // listener has to take the account from DataManager, which is filled first.
    if (saved.IsAccountOf("tp")) {
        PopupManager::CloseLoading(false);
        DataManager* store = DataManager::Instance();
        store->Wallet = "tp";
        store->Account.wallet = "tp";
        store->Account.name = saved.name;
        store->Account.publicKey = saved.publicKey;
        Raise("/scatter/setup");
        return WalletResult::Done();
    }
    if (!tpSDK->AuthLogin(AuthLoginDocument().Dump()))
        return WalletResult::Failure("the TokenPocket SDK is missing");
    return WalletResult::Done();
}

WalletResult ScatterService::Push(std::string_view action, const std::string& account, const std::string& name, Json data)
{
    PopupManager::AddLoading(false);
    // Noted before the document is sent, so the answer finds it set however soon it comes.
    mAction = std::string(action);
    if (!tpSDK) {
        Log::Warning("[ScatterService] - " + mAction + " before Setup: no link to the wallet");
        return WalletResult::Failure(mAction + " before Setup: no link to the wallet");
    }
    if (!tpSDK->PushTransaction(PushDocument(account, name, std::move(data)).Dump()))
        return WalletResult::Failure("the TokenPocket SDK is missing");
    return WalletResult::Done();
}

WalletResult ScatterService::Login()
{
    Json data = Json::Object();
    data.Set("username", DataManager::Instance()->Account.name);
    return Push("login", mContractAccount, "login", data);
}

WalletResult ScatterService::Bid(const std::string& auctionId, int32_t bidId, const std::string& bidPrice)
{
    // A refused bid returns before Push, so mAction still names the earlier operation.
    if (auto refused = CheckBid(kClassName, auctionId, bidPrice))
        return WalletResult::Failure(*refused);
    // The price goes into "quantity" as given, without a unit being added, whereas BuyCP appends
    // its own.
    Json data = Json::Object();
    data.Set("from", DataManager::Instance()->Account.name)
        .Set("to", mContractAccount)
        .Set("quantity", bidPrice)
        .Set("memo", BidMemo(auctionId, bidId));
    return Push("bid", "eosio.token", "transfer", data);
}

// `cost` counts whole EOS: cost 5, cpCode 3 and gatchaId 12 give the quantity "5.0000 EOS" and the
// memo "crystal:3|12".
WalletResult ScatterService::BuyCP(int32_t cost, int32_t cpCode, int64_t gatchaId)
{
    Json data = Json::Object();
    data.Set("from", DataManager::Instance()->Account.name)
        .Set("to", mContractAccount)
        .Set("quantity", std::to_string(cost) + ".0000 EOS")
        .Set("memo", "crystal:" + std::to_string(cpCode) + "|" + std::to_string(gatchaId));
    return Push("buycp", "eosio.token", "transfer", data);
}

// With cpu 15000 and net 5000, staking sends "stake_net_quantity" as "0.5000 EOS" and
// "stake_cpu_quantity" as "1.5000 EOS" to "delegatebw"; unstaking sends the same amounts under
// "unstake_" names to "undelegatebw". The player's account is on both sides.
WalletResult ScatterService::StakeOrUnstake(bool stake, int64_t cpu, int64_t net)
{
    const std::string& account = DataManager::Instance()->Account.name;
    const std::string prefix = stake ? "stake_" : "unstake_";
    Json data = Json::Object();
    // NET comes before CPU in the action, although both operations take cpu first.
    data.Set("from", account)
        .Set("receiver", account)
        .Set(prefix + "net_quantity", EosQuantity(net))
        .Set(prefix + "cpu_quantity", EosQuantity(cpu));
    // Only "delegatebw" takes a "transfer" field; 0 leaves the staked tokens with the account that
    // paid them.
    if (stake)
        data.Set("transfer", 0);
    return Push(stake ? "stake" : "unstake", "eosio", stake ? "delegatebw" : "undelegatebw", data);
}

WalletResult ScatterService::Stake(int64_t cpu, int64_t net) { return StakeOrUnstake(true, cpu, net); }
WalletResult ScatterService::UnStake(int64_t cpu, int64_t net) { return StakeOrUnstake(false, cpu, net); }

WalletResult ScatterService::TransferZero(const std::string& memo)
{
    Json data = Json::Object();
    data.Set("from", DataManager::Instance()->Account.name)
        .Set("to", mContractAccount)
        .Set("quantity", "0.0000 EOS")
        .Set("memo", memo);
    return Push("zero", "eosio.token", "transfer", data);
}

// The overlay goes first, whatever the answer holds. An unreadable answer, or a ret of 1 without a
// name or a key, leaves the saved and the current account as they are.
void ScatterService::onTpAuthLogin(const std::string& data)
{
    PopupManager::CloseLoading(false);
    const auto answer = ReadAnswer(kAuthHandler, data);
    if (!answer)
        return;
    if (answer->ret == 1) {
        const std::string name = answer->inner ? TextOf((*answer->inner)["wallet"]) : std::string {};
        const std::string publicKey = answer->inner ? TextOf((*answer->inner)["publickey"]) : std::string {};
        if (name.empty() || publicKey.empty()) {
            WalletLog::Write(std::string(kAuthHandler) + "authorisation without an account or a key, ignored: ", data,
                LogLevel::Warning);
            return;
        }
        // A non-empty name proves that inner holds an object, so it is dereferenced below without
        // another test.
        DataManager* store = DataManager::Instance();
        store->Account.wallet = "tp";
        store->Account.name = name;
        store->Account.publicKey = publicKey;
        store->Account.reffer = TextOf((*answer->inner)["ref"]);
        store->Wallet = "tp";
        WalletPrefs::Save("tp", name, publicKey);
        // Raised last, so that listeners find the account already stored and saved.
        Raise("/scatter/setup", *answer->inner);
        return;
    }
    // Reached for any ret but 1. With the saved account gone, the next Setup asks for "authLogin"
    // again; only a ret of 0 also shows its text to the player.
    WalletPrefs::Delete();
    if (answer->ret == 0)
        ShowInfo(answer->dataText);
}

void ScatterService::onTpPushTransaction(const std::string& data)
{
    // Tested on the raw text before any parsing, so the player gets the localised message even
    // when the answer has a shape that ReadAnswer would reject.
    if (data.find(kCpuExceeded) != std::string::npos) {
        ShowInfo(platform::Localization::Get("cpu_usage_exceeded"));
        return;
    }
    const auto answer = ReadAnswer(kPushHandler, data);
    if (!answer)
        return;
    auto showRaw = [this, &data] {
        if (!tpSDK || !tpSDK->ShowMessage(data))
            Log::Warning(std::string(kPushHandler) + "no link to show the wallet's answer");
    };
    if (answer->ret != 1) {
        showRaw();
        return;
    }
    if (!answer->inner) {
        WalletLog::Write(std::string(kPushHandler) + "success without a result object, ignored: ", data, LogLevel::Warning);
        return;
    }
    // Push sets mAction and nothing clears it, so this stops only answers that come before the
    // first operation of the run.
    if (mAction.empty()) {
        WalletLog::Write(std::string(kPushHandler) + "answer while no operation was started, ignored: ", data,
            LogLevel::Warning);
        return;
    }
    if (TextOf((*answer->inner)["txID"]).empty()) {
        // Reporting a payment without its transaction would tell the server nothing it can check.
        Log::Warning(std::string(kPushHandler) + "the wallet answered without a transaction id; nothing is raised");
        PopupManager::CloseLoading(false);
        showRaw();
        return;
    }
    Raise("/scatter/" + mAction, *answer->inner);
}

} // namespace velmora
