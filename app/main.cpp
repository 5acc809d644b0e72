// The velmora executable: finds the resources, registers the scenes, starts the first one
// and runs the frame loop, in a window (the default) or headless.
#include "platform/CommandLine.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/Template.h"

#if VELMORA_HAS_SDL
#include "platform/sdl/DesktopLoop.h"
#endif
#if VELMORA_WALLET_STAND_INS
#include "support/WalletStandIns.h"
#endif

#include <string>

using namespace velmora::platform;

namespace {

// The scenes in build order; each one's content is the scene file of the same name.
void RegisterScenes()
{
    const char* names[] = { "Splash", "Intro", "CreateHero", "Main", "Battle" };
    for (int i = 0; i < 5; ++i)
        SceneManager::RegisterScene(i, names[i]);
}

} // namespace

int main(int argc, char** argv)
{
    CommandLine::Set(argc, argv);

    bool rootFound = false;
    if (auto dir = CommandLine::Value("--resources"))
        rootFound = Resources::SetRoot(*dir);
    else
        rootFound = Resources::FindRoot(argv[0]);
    if (!rootFound) {
        Log::Error("[velmora] no resource folder: pass --resources DIR");
        return 1;
    }

#if VELMORA_WALLET_STAND_INS
    // A desktop has no wallet apps: stand-ins that approve every request answer in their
    // place, so every login button of the intro works in local play.
    velmora::test::RegisterApprovingWallets();
#endif

    Template::InstallSceneLoader();
    RegisterScenes();
    SceneManager::LoadScene(0);

    const bool headless = CommandLine::Has("--headless");
    const bool screenshot = CommandLine::Value("--screenshot").has_value();
#if VELMORA_HAS_SDL
    if (!headless || screenshot) {
        const int code = RunDesktop(DesktopOptions::FromArgs(argc, argv));
        Engine::Reset();
        return code;
    }
#else
    if (!headless || screenshot)
        Log::Warning("[velmora] built without the desktop backend: running headless");
#endif
    // Headless: no window, no sound; a fixed number of frames (two seconds by default).
    const int frames = CommandLine::IntValue("--frames").value_or(120);
    Engine::RunHeadless(frames);
    Log::Info("[velmora] ran " + std::to_string(frames) + " frames headless");
    // The scenes go while the engine's services still exist: left to the end of the program,
    // a component with a running sequence would be freed after the sequence scheduler.
    Engine::Reset();
    return 0;
}
