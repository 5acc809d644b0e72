// A scene file as the resource folder may hold it: loaded as the game loads its scenes, with
// whatever objects and components it names, and run for a frame.
#include "FuzzSupport.h"

#include "platform/Audio.h"
#include "platform/Screen.h"
#include "platform/Template.h"

using velmora::platform::SceneManager;

namespace {
std::filesystem::path gFile;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    velmora::fuzz::Start();
    const std::filesystem::path root = velmora::fuzz::ScratchResources({ "Scenes" });
    gFile = root / "Scenes" / "Fuzz.json";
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
    velmora::platform::Template::InstallSceneLoader();
    SceneManager::RegisterScene(0, "Fuzz");
    SceneManager::LoadScene("Fuzz");
    velmora::fuzz::Frame();
    velmora::fuzz::Frame();
    velmora::fuzz::Clear();
    return 0;
}
