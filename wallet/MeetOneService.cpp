/*
 * Sets the MeetOne profile: account values are read from under "data", a result code is checked,
 * and sign-in and login answers are logged, payments not.
 */
#include "wallet/MeetOneService.h"

namespace velmora {

const PluginWalletProfile MeetOneService::kProfile {
    .serviceName = "MeetOneService",
    .kind = "meetone",
    .savedAccount = PluginWalletProfile::SavedAccount::LinkWithoutInit,
    .payloadCode = true,
    .accountPath = "data/account",
    .publicKeyPath = "data/publicKey",
    .refferPath = "data/ref",
    .txIdPath = "data/transaction_id",
    .logAuth = true,
    .logLogin = true,
    .logBid = false,
    .logBuyCP = false,
};

} // namespace velmora
