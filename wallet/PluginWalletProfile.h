#pragma once

#include <string_view>

namespace velmora {

// Everything in which the MeetOne, MyKey and NOVA services differ. Member paths are written
// "a/b/0/c": names step into objects, numbers into arrays.
struct PluginWalletProfile {
    // What Setup does with a saved account of the service's own kind.
    enum class SavedAccount {
        LinkWithoutInit, // bridge without "init"; record from the preferences; "/scatter/setup" at once
        LinkWithInit,    // the same, but the bridge's "init" tells the plugin no authorisation is needed
        Ignored,         // preferences not read: every Setup authorises anew
    };

    std::string_view serviceName; // "MeetOneService": the log prefix
    std::string_view kind;        // "meetone": written to Wallet, the record and "vlm_wallet"
    SavedAccount savedAccount;
    // The payload's "code" must be 0 for a success: the sign-in and login answers carry one,
    // a payment answer only may (without one, its transaction id decides). MeetOne's sign-in
    // and login answers with status 0 and another code also delete the saved account.
    bool payloadCode;
    std::string_view accountPath;   // the account name in an authorisation payload
    std::string_view publicKeyPath; // the public key in an authorisation payload
    std::string_view refferPath;    // the referrer, taken when present; empty: always set to ""
    std::string_view txIdPath;      // the transaction id in a transaction payload
    // Which handlers write every answer to the log (masked).
    bool logAuth, logLogin, logBid, logBuyCP;
};

} // namespace velmora
