#pragma once

#include "foundation/Singleton.h"
#include "foundation/Subscriptions.h"
#include "platform/Json.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// The one crystal purchase under way, kept outside the purchase dialog so that a payment the
// wallet has made is always reported: the dialog may be closed, or its scene unloaded, while
// the player is in the wallet app. A purchase runs in four steps: a package is chosen and the
// game server asked for a purchase id ("/shop/getGatchaId"); the signed-in wallet pays the
// price to the contract account; its transaction id goes to the game server ("/shop/buyCP");
// that answer carries the new crystal count.
//
// Made on first use ("_CrystalPurchase", kept across loads). The purchase id is an exact
// 64-bit integer from the answer to the memo and the report.
class CrystalPurchase : public Singleton<CrystalPurchase> {
public:
    static constexpr std::string_view kClassName = "CrystalPurchase";
    // Real seconds after which a payment the wallet never answered stops holding off a new
    // purchase (a wallet failure raises nothing). Until a new one starts, the old one is
    // still reported when its answer comes.
    static constexpr double kPendingTimeout = 300;

    enum class State {
        idle,      // nothing under way
        chosen,    // a package chosen, waiting for the purchase id
        paying,    // the wallet asked to pay, waiting for its transaction id
        reporting, // the transaction id sent, waiting for "/shop/buyCP"
        refused,   // paid, but the server refused the report: the next tap reports it again
    };

    // A package the buttons offer: its price in whole EOS and the code the transfer carries.
    struct Package {
        int32_t eos = 0;
        int32_t cpCode = 0;
    };
    // Packages 1 to 5: 1, 5, 10, 50 and 100 EOS with the codes 91 to 95; nothing for another code.
    static std::optional<Package> PackageOf(int32_t code);

    // Chooses package `code` and asks for a purchase id. False, and nothing sent, for an
    // unknown code or while a payment is being made or reported (choosing again while only
    // waiting for the id replaces the choice). After the server refused the report of a
    // payment the wallet made, a tap of any package reports that payment again instead of
    // paying anew.
    bool Choose(int32_t code);
    // Whether a payment is being made or reported and has not timed out: taps are ignored.
    bool IsPending() const;

    State state() const { return mState; }
    int64_t GatchaId() const { return mGatcahId; }
    int32_t EOS() const { return mEOS; }
    int32_t CPCode() const { return mCPCode; }
    // The transaction the wallet paid for the purchase under way; empty before it has paid.
    const std::string& TxId() const { return mTxId; }

    // "/shop/getGatchaId": with "result" true while a package is chosen, keeps the id, shows
    // the loading overlay and has the signed-in wallet pay.
    void OnGetGatchaId(const std::string& cmd, const platform::Json& json);
    // "/scatter/buycp": with a payment under way and a transaction id, sends "/shop/buyCP".
    void OnScatterBuyCP(const std::string& cmd, const platform::Json& json);
    // "/shop/buyCP": with "result" true the purchase is over and another may start; a refusal
    // shows the server's message and keeps the paid transaction for the next tap.
    void OnBuyCP(const std::string& cmd, const platform::Json& json);

protected:
    // Subscribes the three listeners.
    void SetUp() override;
    void OnDestroy() override;

private:
    void Clear();
    // Sends the paid transaction to the server.
    void Report();

    State mState = State::idle;
    int64_t mGatcahId = 0;
    int32_t mEOS = 0;
    int32_t mCPCode = 0;
    std::string mTxId;
    double mPendingSince = 0; // real seconds since start, when paying began
    Subscriptions mSubscriptions;
};

} // namespace velmora
