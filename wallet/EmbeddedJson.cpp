/*
 * Reads a wallet's embedded document in up to two passes; the text {\"a\":1} fails the first and
 * parses as {"a":1} in the second.
 */
#include "wallet/EmbeddedJson.h"

namespace velmora {

EmbeddedJson EmbeddedJson::Read(std::string_view sent)
{
    EmbeddedJson embedded;
    embedded.text = std::string(sent);
    if (auto parsed = platform::Json::Parse(embedded.text); parsed.Ok()) {
        embedded.document = parsed.value;
        return embedded;
    }
    std::erase(embedded.text, '\\');
    if (auto parsed = platform::Json::Parse(embedded.text); parsed.Ok())
        embedded.document = parsed.value;
    return embedded;
}

} // namespace velmora
