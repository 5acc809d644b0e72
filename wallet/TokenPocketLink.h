#pragma once

#include <string>

namespace velmora {

// The link to the TokenPocket wallet's Android SDK: static calls on its entry class. Making
// a link calls "init" with the activity and the name of the scene object that receives the
// SDK's answers ("onTpAuthLogin", "onTpPushTransaction").
class TokenPocketLink {
public:
    static constexpr const char* kClassName = "com.tokenpocket.opensdk.TPSDK";
    // The SDK's call that shows one text to the player.
    static constexpr const char* kShowMessage = "showMessage";

    // Calls "init"(activity, callbackObject).
    explicit TokenPocketLink(std::string callbackObject);
    TokenPocketLink(const TokenPocketLink&) = delete;
    TokenPocketLink& operator=(const TokenPocketLink&) = delete;

    // Whether "init" reached the SDK.
    bool Linked() const { return mLinked; }
    // "authLogin"(document); false when the SDK is missing.
    bool AuthLogin(const std::string& document);
    // "pushTransaction"(document); false when the SDK is missing.
    bool PushTransaction(const std::string& document);
    // The SDK's message display; false when the SDK is missing.
    bool ShowMessage(const std::string& text);

private:
    bool mLinked = false;
};

} // namespace velmora
