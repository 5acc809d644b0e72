#pragma once

#include "platform/AndroidBridge.h"
#include "platform/Json.h"

#include <string>
#include <vector>

namespace velmora::test {

// How a wallet-app stand-in answers the next request of a kind.
enum class WalletReply {
    Approve,   // the wallet signs (or authorises) and answers with success
    Refuse,    // the player cancels: TokenPocket "ret" 0, the plugin's status 1
    Fail,      // an error: TokenPocket "ret" 2, the plugin's status 0 with a failure code inside
    Malformed, // a text that is not what the wallet normally sends
    Silent,    // no answer at all
};

// One static call received from the game.
struct WalletCall {
    std::string method;
    platform::BridgeArgs args;
    platform::Json document; // the JSON document of a text argument (TokenPocket), else empty
};

// Stands in for TokenPocket's Android SDK ("com.tokenpocket.opensdk.TPSDK"): records every
// call with its documents and answers through the bridge to the object named at "init",
// as the wallet app would.
class TokenPocketStandIn {
public:
    static constexpr const char* kClassName = "com.tokenpocket.opensdk.TPSDK";
    // The SDK's call that shows a text to the player.
    static constexpr const char* kShowMessage = "showMessage";

    TokenPocketStandIn();  // registers itself with the bridge
    ~TokenPocketStandIn(); // and leaves it
    TokenPocketStandIn(const TokenPocketStandIn&) = delete;
    TokenPocketStandIn& operator=(const TokenPocketStandIn&) = delete;

    WalletReply authReply = WalletReply::Approve;
    WalletReply pushReply = WalletReply::Approve;
    bool cpuExceeded = false; // push answers mention "tx_cpu_usage_exceeded"
    std::string account = "velmoraplay1";
    std::string publicKey = "EOS5placeholderKeyOfTheStandInWallet000000000000000000";
    std::string referrer = "tokenpocket";

    std::vector<WalletCall> calls;
    std::vector<std::string> shownMessages;
    std::string callbackObject = "_ScatterService";
    std::string lastTransactionId;

    std::vector<WalletCall> CallsTo(std::string_view method) const;

private:
    void OnCall(std::string_view method, const platform::BridgeArgs& args);
    void Answer(const std::string& handler, int ret, const platform::Json& inner);
};

enum class PluginWallet { MeetOne, MyKey, Nova };

// Stands in for one class of the maker's wallet plugin ("com.quellin.velmoraapp.MeetOneSDK",
// "...MyKeySDK", "...NovaSDK"): answers "init", "login", "bid" and "buyCP" with the JSON
// arrays [status, payload] that plugin sends, to "_MeetOneService", "_MyKeyService" or
// "_NovaService".
class PluginWalletStandIn {
public:
    explicit PluginWalletStandIn(PluginWallet wallet); // registers itself with the bridge
    ~PluginWalletStandIn();
    PluginWalletStandIn(const PluginWalletStandIn&) = delete;
    PluginWalletStandIn& operator=(const PluginWalletStandIn&) = delete;

    static std::string ClassName(PluginWallet wallet);
    static std::string ObjectName(PluginWallet wallet);

    WalletReply authReply = WalletReply::Approve;
    WalletReply loginReply = WalletReply::Approve;
    WalletReply bidReply = WalletReply::Approve;
    WalletReply buyReply = WalletReply::Approve;
    std::string account = "velmoraplay1";
    std::string publicKey = "EOS5placeholderKeyOfTheStandInWallet000000000000000000";
    std::string referrer = "plugin";

    std::vector<WalletCall> calls;
    std::string lastTransactionId;

    std::vector<WalletCall> CallsTo(std::string_view method) const;

private:
    void OnCall(std::string_view method, const platform::BridgeArgs& args);
    void AnswerAuth();
    void AnswerTransaction(const std::string& handler, WalletReply reply);
    void Send(const std::string& handler, int status, const platform::Json& payload);

    PluginWallet mWallet;
};

// For local play on the desktop: all four wallet apps approve everything, for the rest of
// the run.
void RegisterApprovingWallets();

} // namespace velmora::test
