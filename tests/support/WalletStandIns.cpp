#include "support/WalletStandIns.h"

#include <memory>
#include <random>

namespace velmora::test {

using platform::AndroidBridge;
using platform::BridgeArgs;
using platform::Json;

namespace {

std::string NewTransactionId()
{
    // Seeded once per process and then only advanced, so consecutive ids differ. They also differ
    // between runs, so tests compare with lastTransactionId and not with a fixed text.
    static std::mt19937_64 random { std::random_device {}() };
    static const char* digits = "0123456789abcdef";
    std::string id;
    // 16 divides the engine's 2^64 values evenly, so the remainder favours no digit.
    for (int i = 0; i < 64; ++i)
        id += digits[random() % 16];
    return id;
}

// Copies the matching calls in the order they arrived; no match gives an empty vector.
std::vector<WalletCall> Filter(const std::vector<WalletCall>& calls, std::string_view method)
{
    std::vector<WalletCall> found;
    for (const auto& call : calls)
        if (call.method == method)
            found.push_back(call);
    return found;
}

} // namespace

TokenPocketStandIn::TokenPocketStandIn()
{
    AndroidBridge::RegisterClass(kClassName, [this](std::string_view method, const BridgeArgs& args) { OnCall(method, args); });
}

TokenPocketStandIn::~TokenPocketStandIn() { AndroidBridge::UnregisterClass(kClassName); }

std::vector<WalletCall> TokenPocketStandIn::CallsTo(std::string_view method) const { return Filter(calls, method); }

void TokenPocketStandIn::OnCall(std::string_view method, const BridgeArgs& args)
{
    WalletCall call { std::string(method), args, {} };
    // Every text argument is tried as JSON and the last one that parses wins. A plain text such as
    // an object name does not parse and leaves the document as it was.
    for (const auto& arg : args)
        if (const auto* text = std::get_if<std::string>(&arg))
            if (auto parsed = Json::Parse(*text); parsed.Ok())
                call.document = parsed.value;
    // Recorded before any answer, so calls with a Silent reply or an unhandled method are in the
    // record too.
    calls.push_back(call);

    if (method == "init") {
        // The second argument names the object that receives the answers. If it is absent or not a
        // text, the previous name stays in use.
        if (args.size() >= 2)
            if (const auto* name = std::get_if<std::string>(&args[1]))
                callbackObject = *name;
        return;
    }
    if (method == kShowMessage) {
        if (!args.empty())
            if (const auto* text = std::get_if<std::string>(&args.back()))
                shownMessages.push_back(*text);
        return;
    }
    if (method == "authLogin") {
        switch (authReply) {
        case WalletReply::Approve: {
            Json inner = Json::Object();
            inner.Set("wallet", account).Set("publickey", publicKey).Set("ref", referrer);
            Answer("onTpAuthLogin", 1, inner);
            break;
        }
        case WalletReply::Refuse:
            Answer("onTpAuthLogin", 0, Json::Object().Set("message", "user cancelled"));
            break;
        case WalletReply::Fail:
            Answer("onTpAuthLogin", 2, Json::Object().Set("message", "authorisation failed"));
            break;
        case WalletReply::Malformed:
            // Sent past Answer, which can only produce well-formed JSON: bare member names and a
            // missing end make this text unparsable.
            AndroidBridge::SendMessage(callbackObject, "onTpAuthLogin", "{ret:1, data:");
            break;
        case WalletReply::Silent:
            break;
        }
        return;
    }
    if (method == "pushTransaction") {
        // Checked before pushReply, so the flag wins over every reply setting, Silent included.
        // The code is 2 as for Fail; only the message differs.
        if (cpuExceeded) {
            Answer("onTpPushTransaction", 2,
                Json::Object().Set("message", "transaction failed: tx_cpu_usage_exceeded"));
            return;
        }
        switch (pushReply) {
        case WalletReply::Approve:
            // Stored before the answer goes out, so a test can compare the id it receives with
            // this one. Other replies leave the last id in place.
            lastTransactionId = NewTransactionId();
            Answer("onTpPushTransaction", 1, Json::Object().Set("txID", lastTransactionId));
            break;
        case WalletReply::Refuse:
            Answer("onTpPushTransaction", 0, Json::Object().Set("message", "user cancelled"));
            break;
        case WalletReply::Fail:
            Answer("onTpPushTransaction", 2, Json::Object().Set("message", "push failed"));
            break;
        case WalletReply::Malformed:
            AndroidBridge::SendMessage(callbackObject, "onTpPushTransaction", "[not an answer");
            break;
        case WalletReply::Silent:
            break;
        }
    }
}

void TokenPocketStandIn::Answer(const std::string& handler, int ret, const Json& inner)
{
    // The SDK puts the inner object into "data" as a text.
    Json answer = Json::Object();
    // The inner object is encoded twice: ret 1 with txID ab12 becomes
    // {"ret":1,"data":"{\"txID\":\"ab12\"}"}, and the receiver has to parse "data" once more.
    answer.Set("ret", ret).Set("data", inner.Dump());
    AndroidBridge::SendMessage(callbackObject, handler, answer.Dump());
}

PluginWalletStandIn::PluginWalletStandIn(PluginWallet wallet)
    : mWallet(wallet)
{
    AndroidBridge::RegisterClass(ClassName(wallet), [this](std::string_view method, const BridgeArgs& args) { OnCall(method, args); });
}

PluginWalletStandIn::~PluginWalletStandIn() { AndroidBridge::UnregisterClass(ClassName(mWallet)); }

std::string PluginWalletStandIn::ClassName(PluginWallet wallet)
{
    switch (wallet) {
    case PluginWallet::MeetOne: return "com.quellin.velmoraapp.MeetOneSDK";
    case PluginWallet::MyKey: return "com.quellin.velmoraapp.MyKeySDK";
    case PluginWallet::Nova: return "com.quellin.velmoraapp.NovaSDK";
    }
    // Reached only with a value outside the enum. As the switch has no default label, compilers
    // that check enum switches can warn about a new wallet without a case.
    return {};
}

// The receiver of the answers is fixed for each wallet here, while TokenPocket's is named by the
// game at "init".
std::string PluginWalletStandIn::ObjectName(PluginWallet wallet)
{
    switch (wallet) {
    case PluginWallet::MeetOne: return "_MeetOneService";
    case PluginWallet::MyKey: return "_MyKeyService";
    case PluginWallet::Nova: return "_NovaService";
    }
    return {};
}

std::vector<WalletCall> PluginWalletStandIn::CallsTo(std::string_view method) const { return Filter(calls, method); }

void PluginWalletStandIn::OnCall(std::string_view method, const BridgeArgs& args)
{
    // The document stays empty, since nothing here parses the arguments; tests compare args
    // directly.
    calls.push_back({ std::string(method), args, {} });
    if (method == "init") {
        // NOVA's "init" carries needSetup; with false the plugin only links, no authorisation.
        if (mWallet == PluginWallet::Nova && args.size() >= 2)
            if (const auto* needSetup = std::get_if<bool>(&args[1]); needSetup && !*needSetup)
                return;
        // MeetOne and MyKey get here on every "init", Nova also when the flag is absent or not a
        // bool.
        AnswerAuth();
    } else if (method == "login") {
        AnswerTransaction("OnLogin", loginReply);
    } else if (method == "bid") {
        AnswerTransaction("OnBid", bidReply);
    } else if (method == "buyCP") {
        AnswerTransaction("OnBuyCP", buyReply);
    }
}

// Sends the payload as nested JSON, not as a text inside JSON: status 0 with {"txId":"ab12"} goes
// out as [0,{"txId":"ab12"}].
void PluginWalletStandIn::Send(const std::string& handler, int status, const Json& payload)
{
    Json answer = Json::Array();
    answer.Add(status).Add(payload);
    AndroidBridge::SendMessage(ObjectName(mWallet), handler, answer.Dump());
}

void PluginWalletStandIn::AnswerAuth()
{
    switch (authReply) {
    case WalletReply::Approve: {
        Json payload = Json::Object();
        // The same account takes three shapes: MeetOne nests it under "data" beside a code, MyKey
        // keeps it flat, and Nova sends it with a list of permissions.
        if (mWallet == PluginWallet::MeetOne) {
            Json data = Json::Object();
            data.Set("account", account).Set("publicKey", publicKey).Set("ref", referrer);
            payload.Set("code", 0).Set("data", data);
        } else if (mWallet == PluginWallet::MyKey) {
            payload.Set("account", account).Set("pubKey", publicKey).Set("origin", referrer);
        } else {
            // The key ends up at permissions[0].required_auth.keys[0].key. No referrer is sent, so
            // that field has no effect for Nova.
            Json key = Json::Object();
            key.Set("key", publicKey).Set("weight", 1);
            Json auth = Json::Object();
            auth.Set("threshold", 1).Set("keys", Json::Array().Add(key));
            Json permission = Json::Object();
            permission.Set("perm_name", "active").Set("required_auth", auth);
            payload.Set("account_name", account).Set("permissions", Json::Array().Add(permission));
        }
        Send("OnAuth", 0, payload);
        break;
    }
    case WalletReply::Refuse:
        Send("OnAuth", 1, Json::Object().Set("message", "user cancelled"));
        break;
    case WalletReply::Fail:
        // All three wallets get this same payload. It holds no account, so a service that does not
        // look at "code" still finds nothing to accept.
        Send("OnAuth", 0, Json::Object().Set("code", 5).Set("message", "authorisation failed"));
        break;
    case WalletReply::Malformed:
        AndroidBridge::SendMessage(ObjectName(mWallet), "OnAuth", "{\"status\":");
        break;
    // Tests choose this to hand in their own OnAuth answer without a second one arriving.
    case WalletReply::Silent:
        break;
    }
}

void PluginWalletStandIn::AnswerTransaction(const std::string& handler, WalletReply reply)
{
    switch (reply) {
    case WalletReply::Approve: {
        lastTransactionId = NewTransactionId();
        Json payload = Json::Object();
        // Each plugin has its own place for the id: data.transaction_id for MeetOne, txId for
        // MyKey, a top-level transaction_id for Nova.
        if (mWallet == PluginWallet::MeetOne)
            payload.Set("code", 0).Set("data", Json::Object().Set("transaction_id", lastTransactionId));
        else if (mWallet == PluginWallet::MyKey)
            payload.Set("txId", lastTransactionId);
        else
            payload.Set("transaction_id", lastTransactionId);
        Send(handler, 0, payload);
        break;
    }
    case WalletReply::Refuse:
        Send(handler, 1, Json::Object().Set("message", "user cancelled"));
        break;
    case WalletReply::Fail:
        Send(handler, 0, Json::Object().Set("code", 5).Set("message", "push failed"));
        break;
    case WalletReply::Malformed:
        AndroidBridge::SendMessage(ObjectName(mWallet), handler, "[0,");
        break;
    case WalletReply::Silent:
        break;
    }
}

// Function-local statics are built on the first call only, so a repeated call neither registers
// twice nor resets the reply settings.
void RegisterApprovingWallets()
{
    // Kept for the whole run: local play signs in and pays through these.
    static auto tokenPocket = std::make_unique<TokenPocketStandIn>();
    static auto meetOne = std::make_unique<PluginWalletStandIn>(PluginWallet::MeetOne);
    static auto myKey = std::make_unique<PluginWalletStandIn>(PluginWallet::MyKey);
    static auto nova = std::make_unique<PluginWalletStandIn>(PluginWallet::Nova);
}

} // namespace velmora::test
