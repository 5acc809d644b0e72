/*
 * Keeps the saved sign-in in PlayerPrefs and reports each key it changes to one listener shared by
 * the whole process. Save and Delete go through Write and Erase, which change the store first and
 * call the listener second.
 */
#include "wallet/WalletPrefs.h"

#include "platform/PlayerPrefs.h"

namespace velmora {

using platform::PlayerPrefs;

namespace {

// Built on first use and empty until SetChangeListener fills it. Both helpers test it because
// calling an empty std::function throws.
WalletPrefs::ChangeListener& Listener()
{
    static WalletPrefs::ChangeListener listener;
    return listener;
}

void Write(std::string_view key, std::string_view value)
{
    PlayerPrefs::SetString(key, value);
    if (Listener())
        Listener()(key, false);
}

void Erase(std::string_view key)
{
    PlayerPrefs::DeleteKey(key);
    if (Listener())
        Listener()(key, true);
}

} // namespace

WalletPrefs::Saved WalletPrefs::Load()
{
    return { PlayerPrefs::GetString(kWallet, "tp"), PlayerPrefs::GetString(kAccountName, ""),
        PlayerPrefs::GetString(kPublicKey, "") };
}

void WalletPrefs::Save(std::string_view wallet, std::string_view name, std::string_view publicKey)
{
    Write(kWallet, wallet);
    Write(kAccountName, name);
    Write(kPublicKey, publicKey);
}

void WalletPrefs::Delete()
{
    Erase(kAccountName);
    Erase(kPublicKey);
    Erase(kWallet);
}

void WalletPrefs::SetChangeListener(ChangeListener listener) { Listener() = std::move(listener); }

} // namespace velmora
