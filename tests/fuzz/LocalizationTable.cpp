// A localisation table as the resource folder may hold it: every term of it is looked up,
// and so are terms it lacks.
#include "FuzzSupport.h"

#include "platform/Json.h"
#include "platform/Localization.h"

using velmora::platform::Json;
using velmora::platform::Localization;

namespace {
std::filesystem::path gFile;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    velmora::fuzz::Start();
    gFile = velmora::fuzz::OwnResourceFile("Localization", "fz.json");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text = velmora::fuzz::Text(data, size);
    velmora::fuzz::ReplaceResourceFile(gFile, text);
    Localization::Reset();
    Localization::SetLanguage("Fuzz", "fz");
    const Json::ParseResult parsed = Json::Parse(text);
    for (const std::string& term : parsed.value.Keys())
        Localization::Get(term);
    Localization::Get("networkRetry");
    Localization::Get("");
    return 0;
}
