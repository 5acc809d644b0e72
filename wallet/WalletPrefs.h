#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace velmora {

// The saved wallet sign-in, three text preferences that let Setup skip a new
// authorisation. They are written together after every successful authorisation and
// deleted together on a wallet's failure answers and at logout, always in a fixed order.
class WalletPrefs {
public:
    static constexpr std::string_view kWallet = "vlm_wallet";
    static constexpr std::string_view kAccountName = "vlm_account_name";
    static constexpr std::string_view kPublicKey = "vlm_public_key";

    struct Saved {
        std::string wallet;    // "tp" when nothing is saved
        std::string name;      // empty when nothing is saved
        std::string publicKey; // empty when nothing is saved
        // Whether it is a usable account of that wallet kind: kind matches, name and key set.
        bool IsAccountOf(std::string_view kind) const
        {
            return wallet == kind && !name.empty() && !publicKey.empty();
        }
    };

    // Reads the three keys with their defaults ("tp", "", "").
    static Saved Load();
    // Writes wallet kind, account name, public key, in this order.
    static void Save(std::string_view wallet, std::string_view name, std::string_view publicKey);
    // Deletes account name, public key, wallet kind, in this order.
    static void Delete();

    // Told of every key written (`deleted` false) or deleted, in order, after PlayerPrefs
    // has it; the order is part of the contract, so tests watch it here. Null to stop.
    using ChangeListener = std::function<void(std::string_view key, bool deleted)>;
    static void SetChangeListener(ChangeListener listener);
};

} // namespace velmora
