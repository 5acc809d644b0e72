/*
 * Sets the MyKey profile: values are read from the payload's top level, no result code is checked,
 * and only sign-in answers are logged.
 */
#include "wallet/MyKeyService.h"

namespace velmora {

const PluginWalletProfile MyKeyService::kProfile {
    .serviceName = "MyKeyService",
    .kind = "mykey",
    .savedAccount = PluginWalletProfile::SavedAccount::Ignored,
    .payloadCode = false,
    .accountPath = "account",
    .publicKeyPath = "pubKey",
    .refferPath = "origin",
    .txIdPath = "txId",
    .logAuth = true,
    .logLogin = false,
    .logBid = false,
    .logBuyCP = false,
};

} // namespace velmora
