// The velmora executable: reads its options, finds the resources, registers the scenes,
// starts the first one and runs the frame loop, in a window (the default) or headless.
#include "platform/CommandLine.h"
#include "platform/Engine.h"
#include "platform/FramePacer.h"
#include "platform/LaunchOptions.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/Template.h"
#include "platform/Time.h"

#if VELMORA_HAS_SDL
#include "platform/sdl/DesktopLoop.h"
#endif
#if VELMORA_WALLET_STAND_INS
#include "support/WalletStandIns.h"
#endif

#include <cstdio>
#include <string>
#include <vector>

using namespace velmora::platform;

namespace {

constexpr const char* kProgram = "velmora";

// The scenes in build order; each one's content is the scene file of the same name.
constexpr const char* kSceneNames[] = { "Splash", "Intro", "CreateHero", "Main", "Battle" };

void RegisterScenes()
{
    for (int i = 0; i < static_cast<int>(std::size(kSceneNames)); ++i)
        SceneManager::RegisterScene(i, kSceneNames[i]);
}

// A line for the person at the terminal, outside the log: the program's name and what is wrong.
void Complain(const std::string& line) { std::fprintf(stderr, "%s: %s\n", kProgram, line.c_str()); }

// The resource folder, found or given; false (said) when there is none or it holds no game,
// since a folder without the first scene would start a program that shows nothing.
bool UseResources(const LaunchOptions& options, const char* argv0)
{
    const bool found = options.resources.empty() ? Resources::FindRoot(argv0) : Resources::SetRoot(options.resources);
    if (!found) {
        Complain(options.resources.empty() ? std::string("no resource folder: pass --resources DIR")
                                           : options.resources.string() + " is not a folder");
        return false;
    }
    const std::string firstScene = std::string("Scenes/") + kSceneNames[0];
    if (!Resources::Exists(firstScene)) {
        Complain(Resources::Root().string() + " holds no game resources (no " + firstScene + ".json)");
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    std::string error;
    const auto parsed = LaunchOptions::Parse(arguments, error);
    if (!parsed) {
        Complain(error);
        std::fputs(LaunchOptions::Usage(kProgram).c_str(), stderr);
        return 2;
    }
    const LaunchOptions& options = *parsed;
    if (options.help) {
        std::fputs(LaunchOptions::Usage(kProgram).c_str(), stdout);
        return 0;
    }
#if VELMORA_HAS_SDL
    // Checked before anything starts: an offscreen run nobody sees would go on forever.
    if (!options.headless && !DesktopDisplayAvailable()) {
        Complain(std::string(kNoDisplayMessage));
        return 1;
    }
#endif
    // The services read their settings ("--server-list") from here.
    CommandLine::Set(argc, argv);
    if (!UseResources(options, argc > 0 ? argv[0] : nullptr))
        return 1;

#if VELMORA_WALLET_STAND_INS
    // A desktop has no wallet apps: stand-ins that approve every request answer in their
    // place, so every login button of the intro works in local play.
    velmora::test::RegisterApprovingWallets();
#endif

    Template::InstallSceneLoader();
    RegisterScenes();
    SceneManager::LoadScene(0);

    const int frames = options.frames.value_or(options.headless ? LaunchOptions::kDefaultHeadlessFrames : 0);
#if VELMORA_HAS_SDL
    if (!options.headless || !options.screenshot.empty()) {
        DesktopOptions desktop;
        desktop.headless = options.headless;
        desktop.frames = frames;
        desktop.screenshot = options.screenshot;
        desktop.width = options.width;
        desktop.height = options.height;
        desktop.spriteNames = options.spriteNames;
        const int code = RunDesktop(desktop);
        Engine::Reset();
        return code;
    }
#else
    if (!options.headless || !options.screenshot.empty())
        Log::Warning("[velmora] built without the desktop backend: running headless");
#endif
    // Headless: no window, no sound, paced like a window's frames so the servers' answers
    // arrive while they run.
    FramePacer pacer;
    Engine::RunHeadless(frames > 0 ? frames : LaunchOptions::kDefaultHeadlessFrames, pacer);
    Log::Info("[velmora] ran " + std::to_string(Time::frameCount()) + " frames headless");
    // The scenes go while the engine's services still exist: left to the end of the program,
    // a component with a running sequence would be freed after the sequence scheduler.
    Engine::Reset();
    return 0;
}
