// A scene file as the resource folder may hold it: loaded as the game loads its scenes, with
// whatever objects and components it names, and run for a frame.
#include "FuzzSupport.h"

#include "platform/Template.h"

using velmora::platform::SceneManager;

namespace {
std::filesystem::path gFile;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    velmora::fuzz::Start();
    gFile = velmora::fuzz::OwnResourceFile("Scenes", "Fuzz.json");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    velmora::fuzz::ReplaceResourceFile(gFile, velmora::fuzz::Text(data, size));
    velmora::fuzz::Clear();
    velmora::platform::Template::InstallSceneLoader();
    SceneManager::RegisterScene(0, "Fuzz");
    SceneManager::LoadScene("Fuzz");
    velmora::fuzz::Frame();
    velmora::fuzz::Frame();
    velmora::fuzz::Clear();
    return 0;
}
