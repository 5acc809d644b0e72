#pragma once

#include "platform/Json.h"
#include "platform/Log.h"

#include <string>
#include <string_view>

namespace velmora {

// How the wallet services write a wallet's answer to the log without leaking what signs.
//
// The rule: a member is masked when its name, compared without regard to case, contains
// "sign", "token", "private", "secret" or "key", unless the whole name is one of the
// public-key spellings "publicKey", "publickey", "pubKey" or "public_key" (any case). A
// masked member keeps its name and gets the text "***" whatever it held, so a "keys" list
// is masked as a whole. Apart from names, a text that starts with "SIG_" or "PVT_" (a chain
// signature or private key wherever it stands) is masked too, and a text that itself holds a
// JSON object or array (read as EmbeddedJson does: as sent, else without backslashes) is
// masked inside and kept as masked JSON text; a text that looks like one ("{" or "[" first)
// but does not parse either way shows only its length. An answer that is not JSON at all is
// logged only by its length.
class WalletLog {
public:
    static constexpr std::string_view kMask = "***";

    // Whether a member of that name is masked.
    static bool IsSecretName(std::string_view name);
    // A deep copy of the answer with the rule applied; the answer itself is left as it is.
    static platform::Json Masked(const platform::Json& answer);
    // What the log shows of an answer text: the masked JSON, or "(not JSON, N characters)".
    static std::string Describe(std::string_view answer);
    // One log line: prefix followed by Describe(answer).
    static void Write(std::string_view prefix, std::string_view answer,
        platform::LogLevel level = platform::LogLevel::Info);
};

} // namespace velmora
