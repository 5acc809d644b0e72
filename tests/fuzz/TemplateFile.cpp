// A UI template file as the resource folder may hold it: read, copied into the scene with
// whatever components it names, and run for a frame.
#include "FuzzSupport.h"

#include "platform/Template.h"

using velmora::platform::Template;

namespace {
std::filesystem::path gFile;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    velmora::fuzz::Start();
    gFile = velmora::fuzz::OwnResourceFile("Prefabs", "Fuzz.json");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    velmora::fuzz::ReplaceResourceFile(gFile, velmora::fuzz::Text(data, size));
    velmora::fuzz::Clear();
    if (const auto fuzzed = Template::Load("Fuzz")) {
        fuzzed->Instantiate();
        velmora::fuzz::Frame();
    }
    velmora::fuzz::Clear();
    return 0;
}
