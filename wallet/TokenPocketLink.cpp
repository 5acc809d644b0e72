/*
 * Forwards each request as one static Android call on the SDK's class and returns whether that
 * call got through; the wallet's own answer comes separately, to the scene object named in the
 * constructor.
 */
#include "wallet/TokenPocketLink.h"

#include "platform/AndroidBridge.h"

#include <utility>

namespace velmora {

using platform::AndroidBridge;

TokenPocketLink::TokenPocketLink(std::string callbackObject)
{
    mLinked = AndroidBridge::CallStatic(kClassName, "init", { AndroidBridge::CurrentActivity(), std::move(callbackObject) });
}

bool TokenPocketLink::AuthLogin(const std::string& document)
{
    return AndroidBridge::CallStatic(kClassName, "authLogin", { document });
}

bool TokenPocketLink::PushTransaction(const std::string& document)
{
    return AndroidBridge::CallStatic(kClassName, "pushTransaction", { document });
}

bool TokenPocketLink::ShowMessage(const std::string& text)
{
    return AndroidBridge::CallStatic(kClassName, kShowMessage, { text });
}

} // namespace velmora
