#pragma once

#include "platform/Json.h"
#include "wallet/PluginBridge.h"
#include "wallet/PluginWalletProfile.h"
#include "wallet/WalletService.h"

#include <optional>
#include <string>
#include <string_view>

namespace velmora::platform {
class Component;
}

namespace velmora {

// The one implementation behind MeetOneService, MyKeyService and NovaService, driven by
// their PluginWalletProfile. The plugin answers each kind of request through its own
// handler with a JSON array [status, payload]: status 0 is success, 1 failure (the saved
// account is deleted), anything else is ignored. No handler hides the loading overlay on
// an ordinary answer, and none shows the player a message.
//
// Deviations from a plain reading of the plugin's answers, because they would be faults:
// a transaction answer without a transaction id (or, for MeetOne, with a "code" other than
// 0) is a failure, so nothing is raised and the overlay is hidden; an answer of the wrong
// shape (not JSON, not a two-element array, a needed member missing) is logged masked and
// changes nothing.
class PluginWalletService : public WalletService {
public:
    // The operations of WalletService, handed to the plugin through the wallet's bridge.
    WalletResult Setup() override;
    WalletResult Login() override;
    WalletResult Bid(const std::string& auctionId, int32_t bidId, const std::string& bidPrice) override;
    WalletResult BuyCP(int32_t cost, int32_t cpCode, int64_t gatchaId) override;

    // The answer to "init": the authorised account, or a failure.
    void OnAuth(const std::string& jsonData);
    // The answer to "login": "/scatter/login" with {"txID": id} on success.
    void OnLogin(const std::string& jsonData);
    // The answer to "bid": "/scatter/bid" with {"txID": id} on success.
    void OnBid(const std::string& jsonData);
    // The answer to "buyCP": "/scatter/buycp" with {"txID": id} on success.
    void OnBuyCP(const std::string& jsonData);

    // What sets this wallet apart.
    const PluginWalletProfile& Profile() const { return mProfile; }
    // The bridge made by the last Setup of the run, or null before any.
    virtual PluginBridge* Bridge() = 0;

    // The member at a "a/0/b" path (names step into objects, numbers into arrays only); an
    // empty handle when any step is missing or meets another kind of value.
    static platform::Json At(const platform::Json& root, std::string_view path);

protected:
    // `profile` outlives the service (each wallet's is a static constant).
    explicit PluginWalletService(const PluginWalletProfile& profile)
        : mProfile(profile)
    {
    }
    // Sends the plugin's four answer handlers on `self`'s scene object to this service.
    void RegisterHandlers(platform::Component& self);
    // Replaces the bridge with a new one (whose constructor makes the "init" call).
    virtual PluginBridge& MakeBridge(bool needSetup) = 0;

private:
    enum class Transaction { Login, Bid, BuyCP };
    struct Answer {
        int status = 0;
        platform::Json payload;
    };

    // The answer parsed as [status, payload]; logs and gives nothing for another shape.
    std::optional<Answer> Read(std::string_view handler, const std::string& jsonData) const;
    // Status 1 deletes the saved sign-in; only status 0 goes on. Other statuses change nothing.
    bool IsSuccessStatus(const Answer& answer) const;
    // The "code" of a status-0 payload for wallets that send one (0 for the others); nothing,
    // with a log line, when such a wallet left it out.
    std::optional<int64_t> PayloadCode(std::string_view handler, const std::string& jsonData,
        const platform::Json& payload) const;
    void OnTransaction(Transaction kind, const std::string& jsonData);
    void LogAnswer(std::string_view handler, const std::string& jsonData, bool always) const;
    std::string Prefix(std::string_view handler) const;
    WalletResult NoBridge(std::string_view operation) const;

    const PluginWalletProfile& mProfile;
};

} // namespace velmora
