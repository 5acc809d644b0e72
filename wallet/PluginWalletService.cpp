/*
 * Runs the sign-in, login, bid and purchase flows shared by the plugin wallets, with the
 * differences taken from mProfile. Requests go out through the bridge that Setup makes, so Setup
 * has to come before the others. A request's result says only whether it was handed over; the
 * outcome arrives later as a message to one of the On... handlers. These check the answer's shape,
 * status and code in turn, then update DataManager and WalletPrefs or raise an event for the rest
 * of the game.
 */
#include "wallet/PluginWalletService.h"

#include "foundation/DataManager.h"
#include "foundation/EventManager.h"
#include "foundation/JsonNumber.h"
#include "foundation/PopupManager.h"
#include "platform/Component.h"
#include "platform/Log.h"
#include "wallet/WalletLog.h"
#include "wallet/WalletPrefs.h"

#include <charconv>
#include <cstdint>
#include <limits>

namespace velmora {

using platform::Json;
using platform::Log;

namespace {

constexpr std::string_view kSetupEvent = "/scatter/setup";

// The event name is passed twice, as the key to trigger and as a text argument for the listeners.
// Setup events carry the default, empty payload.
void Raise(std::string_view event, const Json& payload = {})
{
    EventManager::TriggerEvent(event, std::string(event), payload);
}

} // namespace

// Walks the path one step at a time and gives an empty Json as soon as a step does not fit.
// "keys/0/key" takes member "keys", its element 0, then member "key"; an empty path gives the root
// itself.
Json PluginWalletService::At(const Json& root, std::string_view path)
{
    Json node = root;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view step = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view {} : path.substr(slash + 1);
        size_t index = 0;
        const auto [end, error] = std::from_chars(step.data(), step.data() + step.size(), index);
        // Only a step that is a number to its last character is an index; something like "0key" is
        // looked up as a name.
        if (error == std::errc {} && end == step.data() + step.size()) {
            // A number steps into an array only: an object with a member "0" is another shape.
            if (!node.IsArray() || index >= node.Size())
                return {};
            node = node[index];
        } else if (node.IsObject()) {
            if (!node.Has(step))
                return {};
            node = node[step];
        } else {
            return {};
        }
    }
    return node;
}

// The handlers capture this, so the service must live as long as they can be called. The wallet
// services pass themselves as self, which ties the two lifetimes together.
void PluginWalletService::RegisterHandlers(platform::Component& self)
{
    self.OnMessage("OnAuth", [this](const std::string& text) { OnAuth(text); });
    self.OnMessage("OnLogin", [this](const std::string& text) { OnLogin(text); });
    self.OnMessage("OnBid", [this](const std::string& text) { OnBid(text); });
    self.OnMessage("OnBuyCP", [this](const std::string& text) { OnBuyCP(text); });
}

std::string PluginWalletService::Prefix(std::string_view handler) const
{
    return "[" + std::string(mProfile.serviceName) + "/" + std::string(handler) + "] - ";
}

void PluginWalletService::LogAnswer(std::string_view handler, const std::string& jsonData, bool always) const
{
    if (always)
        WalletLog::Write(Prefix(handler), jsonData);
}

WalletResult PluginWalletService::NoBridge(std::string_view operation) const
{
    const std::string failure = std::string(operation) + " before Setup: no link to the wallet";
    Log::Warning(Prefix(operation) + failure);
    return WalletResult::Failure(failure);
}

// With a usable saved account, sign-in completes within this call; otherwise a bridge is made with
// needSetup true and the sign-in completes in OnAuth.
WalletResult PluginWalletService::Setup()
{
    PopupManager::AddLoading(false);
    if (mProfile.savedAccount != PluginWalletProfile::SavedAccount::Ignored) {
        const WalletPrefs::Saved saved = WalletPrefs::Load();
        if (saved.IsAccountOf(mProfile.kind)) {
            // No answer is awaited on this path, so the overlay opened above is closed at once.
            PopupManager::CloseLoading(false);
            const PluginBridge& bridge = MakeBridge(false);
            DataManager* store = DataManager::Instance();
            store->Wallet = std::string(mProfile.kind);
            store->Account.wallet = std::string(mProfile.kind);
            store->Account.name = saved.name;
            store->Account.publicKey = saved.publicKey;
            // Raised after the store is filled, so that listeners find the account in place.
            Raise(kSetupEvent);
            // MeetOne sends no "init" when needSetup is false, so this can only be true for NOVA,
            // which sends it every time.
            if (bridge.InitFailed())
                return WalletResult::Failure("the wallet plugin is missing");
            return WalletResult::Done();
        }
    }
    const PluginBridge& bridge = MakeBridge(true);
    if (bridge.InitFailed())
        return WalletResult::Failure("the wallet plugin is missing");
    return WalletResult::Done();
}

WalletResult PluginWalletService::Login()
{
    PopupManager::AddLoading(false);
    PluginBridge* bridge = Bridge();
    if (!bridge)
        return NoBridge("Login");
    if (!bridge->Login(DataManager::Instance()->Account.name))
        return WalletResult::Failure("the wallet plugin is missing");
    return WalletResult::Done();
}

WalletResult PluginWalletService::Bid(const std::string& auctionId, int32_t bidId, const std::string& bidPrice)
{
    // Checked before the overlay opens, so a refused bid leaves none behind and never reaches the
    // plugin.
    if (auto refused = CheckBid(mProfile.serviceName, auctionId, bidPrice))
        return WalletResult::Failure(*refused);
    PopupManager::AddLoading(false);
    PluginBridge* bridge = Bridge();
    if (!bridge)
        return NoBridge("Bid");
    if (!bridge->Bid(DataManager::Instance()->Account.name, auctionId, bidId, bidPrice))
        return WalletResult::Failure("the wallet plugin is missing");
    return WalletResult::Done();
}

WalletResult PluginWalletService::BuyCP(int32_t cost, int32_t cpCode, int64_t gatchaId)
{
    PopupManager::AddLoading(false);
    PluginBridge* bridge = Bridge();
    if (!bridge)
        return NoBridge("BuyCP");
    if (!bridge->BuyCP(DataManager::Instance()->Account.name, cost, cpCode, gatchaId))
        return WalletResult::Failure("the wallet plugin is missing");
    return WalletResult::Done();
}

// An answer is a two-element array, status then payload, such as [0,{...}]. Anything else is
// logged as a warning and gives nothing, and the handlers then stop.
std::optional<PluginWalletService::Answer> PluginWalletService::Read(std::string_view handler,
    const std::string& jsonData) const
{
    auto parsed = Json::Parse(jsonData);
    if (parsed.Ok() && parsed.value.IsArray() && parsed.value.Size() == 2) {
        const auto status = ReadAnswerInteger(parsed.value[size_t { 0 }]);
        // The range is checked before narrowing, as a status like 4294967296 could otherwise turn
        // into 0 and pass for a success.
        if (status && *status >= std::numeric_limits<int>::min() && *status <= std::numeric_limits<int>::max())
            return Answer { static_cast<int>(*status), parsed.value[size_t { 1 }] };
    }
    WalletLog::Write(Prefix(handler) + "answer of an unexpected shape, ignored: ", jsonData, platform::LogLevel::Warning);
    return std::nullopt;
}

// Not a pure test: status 1 also deletes the saved account, whichever handler asked, so the next
// Setup has to authorise again. Other non-zero statuses leave it alone.
bool PluginWalletService::IsSuccessStatus(const Answer& answer) const
{
    if (answer.status == 1)
        WalletPrefs::Delete();
    return answer.status == 0;
}

// Gives 0 for wallets whose profile has no code, so callers can treat all wallets alike. Nothing
// means a code was required but could not be read, which differs from a code that reports failure.
std::optional<int64_t> PluginWalletService::PayloadCode(std::string_view handler, const std::string& jsonData,
    const Json& payload) const
{
    if (!mProfile.payloadCode)
        return 0;
    const auto code = ReadAnswerInteger(payload["code"]);
    if (!code)
        WalletLog::Write(Prefix(handler) + "answer without a result code, ignored: ", jsonData, platform::LogLevel::Warning);
    return code;
}

void PluginWalletService::OnAuth(const std::string& jsonData)
{
    LogAnswer("OnAuth", jsonData, mProfile.logAuth);
    const auto answer = Read("OnAuth", jsonData);
    if (!answer || !IsSuccessStatus(*answer))
        return;

    const Json& payload = answer->payload;
    const auto code = PayloadCode("OnAuth", jsonData, payload);
    if (!code)
        return;
    if (*code != 0) {
        // A refused authorisation is a failure like any other: no sign-in follows to hide the
        // overlay, so it goes now.
        WalletPrefs::Delete();
        Log::Warning(Prefix("OnAuth") + "the wallet reported failure code " + std::to_string(*code));
        PopupManager::CloseLoading(false);
        return;
    }
    const std::string name = TextOf(At(payload, mProfile.accountPath));
    const std::string publicKey = TextOf(At(payload, mProfile.publicKeyPath));
    // Tested before the store is touched, so an incomplete answer leaves the current account as it
    // was.
    if (name.empty() || publicKey.empty()) {
        WalletLog::Write(Prefix("OnAuth") + "authorisation without an account or a key, ignored: ", jsonData,
            platform::LogLevel::Warning);
        return;
    }

    DataManager* store = DataManager::Instance();
    store->Wallet = std::string(mProfile.kind);
    store->Account.wallet = std::string(mProfile.kind);
    store->Account.name = name;
    store->Account.publicKey = publicKey;
    // Three outcomes: a profile without a path clears the referrer, a path found in the payload
    // replaces it, and a path not found keeps the earlier value.
    if (mProfile.refferPath.empty())
        store->Account.reffer.clear();
    else if (const Json ref = At(payload, mProfile.refferPath); ref.IsValid())
        store->Account.reffer = TextOf(ref);
    // Saved for every wallet, MyKey included, although MyKey's own Setup does not read it back.
    WalletPrefs::Save(store->Account.wallet, store->Account.name, store->Account.publicKey);
    Raise(kSetupEvent);
}

void PluginWalletService::OnLogin(const std::string& jsonData) { OnTransaction(Transaction::Login, jsonData); }
void PluginWalletService::OnBid(const std::string& jsonData) { OnTransaction(Transaction::Bid, jsonData); }
void PluginWalletService::OnBuyCP(const std::string& jsonData) { OnTransaction(Transaction::BuyCP, jsonData); }

// Shared by the three transaction handlers. The kind selects the log prefix, the event and the
// logging flag, and makes the login stricter about its code than the payments.
void PluginWalletService::OnTransaction(Transaction kind, const std::string& jsonData)
{
    std::string_view handler;
    std::string_view event;
    bool logged = false;
    switch (kind) {
    case Transaction::Login: handler = "OnLogin", event = "/scatter/login", logged = mProfile.logLogin; break;
    case Transaction::Bid: handler = "OnBid", event = "/scatter/bid", logged = mProfile.logBid; break;
    case Transaction::BuyCP: handler = "OnBuyCP", event = "/scatter/buycp", logged = mProfile.logBuyCP; break;
    }
    LogAnswer(handler, jsonData, logged);
    const auto answer = Read(handler, jsonData);
    if (!answer || !IsSuccessStatus(*answer))
        return;

    const Json& payload = answer->payload;
    // A payment is known by its transaction id: its code is read only when the wallet sends
    // one, and a code other than 0 then says the wallet did not pay. The login needs its code.
    std::optional<int64_t> code = 0;
    if (kind == Transaction::Login || payload["code"]) {
        // Where the profile has payloadCode false this gives 0 whatever the payload holds, so for
        // MyKey and NOVA the transaction id alone decides.
        code = PayloadCode(handler, jsonData, payload);
        if (!code)
            return;
    }
    if (*code != 0) {
        // A wallet that reports a failure has not paid, whatever id it may carry.
        if (kind == Transaction::Login)
            WalletPrefs::Delete();
        Log::Warning(Prefix(handler) + "the wallet reported failure code " + std::to_string(*code));
        PopupManager::CloseLoading(false);
        return;
    }
    const std::string txId = TextOf(At(payload, mProfile.txIdPath));
    if (txId.empty()) {
        // Reporting a payment without its transaction would tell the server nothing it can check.
        Log::Warning(Prefix(handler) + "the wallet answered without a transaction id; nothing is raised");
        PopupManager::CloseLoading(false);
        return;
    }
    // Listeners get a small object of one member, {"txID": ...}, whatever path the wallet used for
    // the id.
    Json outcome = Json::Object();
    outcome.Set("txID", txId);
    Raise(event, outcome);
}

} // namespace velmora
