/*
 * Passes wallet requests to static methods of one Android class, the current activity first. The
 * returned flag tells only whether the call reached the class; the wallet's own answer arrives
 * later by another way.
 */
#include "wallet/PluginBridge.h"

#include "platform/AndroidBridge.h"

#include <utility>

namespace velmora {

using platform::AndroidBridge;
using platform::BridgeArgs;

PluginBridge::PluginBridge(std::string androidClass, InitCall initCall, bool needSetup)
    : mAndroidClass(std::move(androidClass))
{
    BridgeArgs args { AndroidBridge::CurrentActivity() };
    if (initCall == InitCall::ActivityAndFlag)
        args.emplace_back(needSetup);
    else if (!needSetup)
        return;
    mInitSent = AndroidBridge::CallStatic(mAndroidClass, "init", std::move(args));
    mInitFailed = !mInitSent;
}

bool PluginBridge::Login(const std::string& userName)
{
    return AndroidBridge::CallStatic(mAndroidClass, "login", { AndroidBridge::CurrentActivity(), userName });
}

bool PluginBridge::Bid(const std::string& userName, const std::string& auctionId, int32_t bidId, const std::string& bidPrice)
{
    return AndroidBridge::CallStatic(mAndroidClass, "bid",
        { AndroidBridge::CurrentActivity(), userName, auctionId, bidId, bidPrice });
}

bool PluginBridge::BuyCP(const std::string& userName, int32_t cost, int32_t cpCode, int64_t gatchaId)
{
    return AndroidBridge::CallStatic(mAndroidClass, "buyCP",
        { AndroidBridge::CurrentActivity(), userName, cost, cpCode, gatchaId });
}

} // namespace velmora
