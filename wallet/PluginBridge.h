#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace velmora {

// The link to one Android class of our wallet plugin. Every call is a static call on that
// class with the current activity first; the plugin answers later as a message to the
// wallet service's scene object. The bridges of the three wallets (MEETONE::MEETONESDK,
// MYKEY::MYKEYSDK, NOVA::NOVASDK) differ only in their class and in how "init" is called.
class PluginBridge {
public:
    // How the constructor calls "init".
    enum class InitCall {
        ActivityWhenNeeded, // "init"(activity), and only when needSetup is true
        ActivityAndFlag,    // "init"(activity, needSetup), always
    };

    // Takes the handle on the class and makes the "init" call that initCall and needSetup ask for.
    PluginBridge(std::string androidClass, InitCall initCall, bool needSetup);
    virtual ~PluginBridge() = default;
    PluginBridge(const PluginBridge&) = delete;
    PluginBridge& operator=(const PluginBridge&) = delete;

    // "login"(activity, userName); false when the Android class is missing.
    bool Login(const std::string& userName);
    // "bid"(activity, userName, auctionId, bidId, bidPrice); false when the class is missing.
    bool Bid(const std::string& userName, const std::string& auctionId, int32_t bidId, const std::string& bidPrice);
    // "buyCP"(activity, userName, cost, cpCode, gatchaId); false when the class is missing.
    bool BuyCP(const std::string& userName, int32_t cost, int32_t cpCode, int64_t gatchaId);

    // Members of the plugin's interface that the game does not use; they do nothing.
    void sign(const std::string&) { }
    void getAccount(const std::string&) { }
    void getTableRows(const std::string&) { }
    void getCurrencyBalance(const std::string&) { }
    void showMessage(const std::string&) { }

    // The Android class every call goes to.
    const std::string& AndroidClass() const { return mAndroidClass; }
    // Whether the constructor's "init" was made and reached the class (false when none was due).
    bool InitSent() const { return mInitSent; }
    // Whether the constructor's "init" was due and could not reach the class.
    bool InitFailed() const { return mInitFailed; }

private:
    std::string mAndroidClass;
    bool mInitSent = false;
    bool mInitFailed = false;
};

} // namespace velmora
