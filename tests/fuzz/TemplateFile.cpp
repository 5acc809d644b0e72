// A UI template file as the resource folder may hold it: read, copied into the scene with
// whatever components it names, and run for a frame.
#include "FuzzSupport.h"

#include "platform/Audio.h"
#include "platform/Screen.h"
#include "platform/Template.h"

using velmora::platform::Template;

namespace {
std::filesystem::path gFile;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    velmora::fuzz::Start();
    const std::filesystem::path root = velmora::fuzz::ScratchResources({ "Prefabs" });
    gFile = root / "Prefabs" / "Fuzz.json";
    velmora::platform::Resources::SetRoot(root);
    velmora::platform::AudioDevice::Set(nullptr);
    velmora::platform::Screen::SetSize(1080, 1920);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    velmora::fuzz::WriteFile(gFile, velmora::fuzz::Text(data, size));
    velmora::platform::Resources::ClearCache();
    velmora::fuzz::Clear();
    if (const auto fuzzed = Template::Load("Fuzz")) {
        fuzzed->Instantiate();
        velmora::fuzz::Frame();
    }
    velmora::fuzz::Clear();
    return 0;
}
