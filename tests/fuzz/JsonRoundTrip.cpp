// The JSON reader and writer: whatever parses is written back to a text that parses to the
// same tree, and writing that tree again gives the same text.
#include "FuzzSupport.h"

#include "platform/Json.h"

using velmora::platform::Json;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    velmora::fuzz::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const Json::ParseResult first = Json::Parse(velmora::fuzz::Text(data, size));
    if (!first.Ok()) {
        if (first.value.IsValid())
            velmora::fuzz::Fail("a malformed text gave a value");
        return 0;
    }
    const std::string text = first.value.Dump();
    const Json::ParseResult second = Json::Parse(text);
    if (!second.Ok())
        velmora::fuzz::Fail("the written text does not parse: " + second.error);
    if (!(second.value == first.value))
        velmora::fuzz::Fail("the written text parses to another tree");
    if (second.value.Dump() != text)
        velmora::fuzz::Fail("writing the tree again gives another text");
    if (!(first.value.Clone() == first.value))
        velmora::fuzz::Fail("a deep copy differs from its original");
    return 0;
}
