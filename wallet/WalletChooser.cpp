// The one rule that picks a wallet service by the wallet's name. It is kept apart from
// WalletService.cpp so that the base class never includes its own subclasses.
#include "wallet/WalletService.h"

#include "foundation/DataManager.h"
#include "wallet/MeetOneService.h"
#include "wallet/MyKeyService.h"
#include "wallet/NovaService.h"
#include "wallet/ScatterService.h"

namespace velmora {

WalletService* WalletService::ForWallet(std::string_view wallet)
{
    if (wallet == "tp")
        return ScatterService::Instance();
    if (wallet == "mykey")
        return MyKeyService::Instance();
    if (wallet == "meetone")
        return MeetOneService::Instance();
    if (wallet == "nova")
        return NovaService::Instance();
    return nullptr;
}

WalletService* WalletService::ForSignedIn() { return ForWallet(DataManager::Instance()->Wallet); }

} // namespace velmora
