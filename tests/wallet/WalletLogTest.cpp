/*
 * Checks how wallet answers are masked before they reach the log. One table settles which field
 * names count as secret. A second runs whole answers through Describe, which takes the raw text,
 * and Masked, which takes the parsed value, and expects the same output from both. The last two
 * tests cover a text that does not parse and an answer nested 500 objects deep. The tests share no
 * state.
 */
#include "wallet/WalletLog.h"

#include <gtest/gtest.h>

using velmora::WalletLog;
using velmora::platform::Json;
using velmora::platform::LogCapture;

namespace {

// A secret word counts inside a longer name too, so "x-access-token" and "sessionKey" are masked
// like "key". The public-key spellings are let through whatever their letter case, and an empty
// name is not secret.
TEST(WalletLog, NamesThatCarrySecretsAreMaskedPublicKeysAreNot)
{
    struct Case {
        const char* name;
        bool secret;
    };
    const Case cases[] = {
        { "signature", true },
        { "sign", true },
        { "signedTransaction", true },
        { "accessToken", true },
        { "x-access-token", true },
        { "privateKey", true },
        { "private_key", true },
        { "clientSecret", true },
        { "key", true },
        { "keys", true },
        { "sessionKey", true },
        { "PUBLICKEY", false },
        { "publicKey", false },
        { "publickey", false },
        { "pubKey", false },
        { "public_key", false },
        { "publicKeys", true }, // only the exact public-key spellings are let through
        { "account", false },
        { "txID", false },
        { "transaction_id", false },
        { "wallet", false },
        { "ref", false },
        { "origin", false },
        { "memo", false },
        { "", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(WalletLog::IsSecretName(c.name), c.secret) << c.name;
}

TEST(WalletLog, MaskingWalksTheWholeAnswerAndLeavesItUntouched)
{
    struct Case {
        const char* name;
        const char* answer;
        const char* logged;
    };
    // A secret name hides its whole value, be it text, object or array, while a text that is
    // itself a signature or private key is hidden under any name. Braces further inside a text do
    // not make it a document. The expected texts with a length use R"x(...)x" because they contain
    // )" themselves, which would end a plain raw string.
    const Case cases[] = {
        { "plugin array", R"([0,{"code":0,"data":{"account":"a","publicKey":"EOS6x","signature":"SIG_K1_s"}}])",
            R"([0,{"code":0,"data":{"account":"a","publicKey":"EOS6x","signature":"***"}}])" },
        { "a secret that is an object", R"({"token":{"value":"t","expires":1},"n":2})", R"({"token":"***","n":2})" },
        { "arrays inside arrays", R"([[{"privateKey":"PVT"}],[1,2]])", R"([[{"privateKey":"***"}],[1,2]])" },
        { "NOVA's keys", R"({"account_name":"a","permissions":[{"required_auth":{"keys":[{"key":"EOS6"}]}}]})",
            R"({"account_name":"a","permissions":[{"required_auth":{"keys":"***"}}]})" },
        { "a signature wherever it stands", R"({"memo":"SIG_K1_abc","list":["PVT_K1_def","fine"]})",
            R"({"memo":"***","list":["***","fine"]})" },
        { "JSON held in a text", R"({"ret":1,"data":"{\"wallet\":\"a\",\"sign\":\"s\"}"})",
            R"({"ret":1,"data":"{\"wallet\":\"a\",\"sign\":\"***\"}"})" },
        // A text that looks like a document but is none could hold anything: its length only.
        { "a text that only looks like JSON", R"({"data":"{not json"})", R"x({"data":"(not JSON, 9 characters)"})x" },
        { "a broken document around a signature", R"({"data":"[\"SIG_K1_x\""})",
            R"x({"data":"(not JSON, 11 characters)"})x" },
        // Escaped once more by some SDK builds: read again without the backslashes.
        { "a document escaped twice",
            R"([0,{"code":0,"data":"{\\\"transaction_id\\\":\\\"ab12\\\",\\\"signatures\\\":[\\\"SIG_K1_x\\\"]}"}])",
            R"([0,{"code":0,"data":"{\"transaction_id\":\"ab12\",\"signatures\":\"***\"}"}])" },
        { "a text that is not a document", R"({"message":"no {braces} first"})", R"({"message":"no {braces} first"})" },
        { "scalars", "42", "42" },
        { "a bare secret text", R"("SIG_K1_abc")", R"("***")" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Json answer = Json::Parse(c.answer).value;
        const std::string before = answer.Dump();
        EXPECT_EQ(WalletLog::Describe(c.answer), c.logged);
        EXPECT_EQ(WalletLog::Masked(answer).Dump(), c.logged);
        EXPECT_EQ(answer.Dump(), before); // the handlers go on reading the real answer
    }
}

TEST(WalletLog, AnAnswerThatIsNotJsonIsLoggedOnlyByItsLength)
{
    LogCapture log;
    // The array is never closed, so parsing fails and no field can be masked one by one.
    WalletLog::Write("[MeetOneService/OnAuth] - ", "[0, SIG_K1_leaked");
    EXPECT_EQ(log.Count("[MeetOneService/OnAuth] - (not JSON, 17 characters)"), 1);
    EXPECT_FALSE(log.Contains("leaked"));
}

TEST(WalletLog, DeeplyNestedAnswersAreMaskedAllTheWayDown)
{
    // As deep as the JSON reader accepts.
    std::string deep;
    for (int i = 0; i < 500; ++i)
        deep += R"({"a":)";
    deep += R"({"secret":"s"})";
    for (int i = 0; i < 500; ++i)
        deep += "}";
    const std::string logged = WalletLog::Describe(deep);
    // Searched with its quotes, because a bare s also occurs in "secret".
    EXPECT_EQ(logged.find("\"s\""), std::string::npos);
    // The check above would also pass if the whole answer were replaced by its length; this one
    // proves that the innermost object was reached.
    EXPECT_NE(logged.find(R"({"secret":"***"})"), std::string::npos);
}

} // namespace
