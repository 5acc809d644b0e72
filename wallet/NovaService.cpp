/*
 * Sets the NOVA profile: the key is read from the first permission's first key, and transaction
 * answers are logged but sign-in answers are not.
 */
#include "wallet/NovaService.h"

namespace velmora {

const PluginWalletProfile NovaService::kProfile {
    .serviceName = "NovaService",
    .kind = "nova",
    .savedAccount = PluginWalletProfile::SavedAccount::LinkWithInit,
    .payloadCode = false,
    .accountPath = "account_name",
    .publicKeyPath = "permissions/0/required_auth/keys/0/key",
    .refferPath = "",
    .txIdPath = "transaction_id",
    .logAuth = false,
    .logLogin = true,
    .logBid = true,
    .logBuyCP = true,
};

} // namespace velmora
