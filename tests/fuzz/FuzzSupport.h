#pragma once

#include "platform/Audio.h"
#include "platform/CommandLine.h"
#include "platform/Engine.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/Screen.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>

// What every fuzz target shares: quiet logs, a scratch folder of its own, no way out to the
// network, and the game's resources. A target's findings are crashes, sanitizer reports and
// broken properties (Fail), never log lines.
namespace velmora::fuzz {

inline std::string_view Text(const uint8_t* data, size_t size) { return { reinterpret_cast<const char*>(data), size }; }

// A broken property: reported and aborted, so that libFuzzer keeps the input that broke it.
[[noreturn]] inline void Fail(std::string_view what)
{
    std::fprintf(stderr, "fuzz property broken: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

// A folder under the system's temporary folder, made at first use and removed at exit.
inline const std::filesystem::path& Scratch()
{
    struct Folder {
        std::filesystem::path path;
        Folder()
        {
            std::error_code error;
            std::string pattern = (std::filesystem::temp_directory_path(error) / "velmora-fuzz-XXXXXX").string();
            if (!mkdtemp(pattern.data()))
                Fail("no scratch folder could be made");
            path = pattern;
        }
        ~Folder()
        {
            std::error_code error;
            std::filesystem::remove_all(path, error);
        }
    };
    static const Folder folder;
    return folder.path;
}

// Replaces a file's content whole.
inline void WriteFile(const std::filesystem::path& file, std::string_view bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        Fail("a scratch file could not be written");
}

// The game's resource folder: VELMORA_RESOURCES, else "resources" beside the executable (the
// build folder links it).
inline std::filesystem::path GameResources()
{
    if (const char* env = std::getenv("VELMORA_RESOURCES"); env && *env)
        return env;
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/exe", error).parent_path() / "resources";
}

// A resource root in the scratch folder that shows the game's resources, except the given
// folders, which are empty and the target's own to write in.
inline std::filesystem::path ScratchResources(std::initializer_list<std::string_view> ownFolders)
{
    const std::filesystem::path root = Scratch() / "resources";
    std::error_code error;
    std::filesystem::create_directories(root, error);
    for (const auto& entry : std::filesystem::directory_iterator(GameResources(), error)) {
        const std::string name = entry.path().filename().string();
        bool own = false;
        for (std::string_view folder : ownFolders)
            own = own || name == folder;
        if (own)
            std::filesystem::create_directories(root / name, error);
        else
            std::filesystem::create_directory_symlink(entry.path(), root / name, error);
    }
    return root;
}

// The one file a loader target writes its input to: `folder` of a scratch resource root that
// is made the root, with the rest of the game's resources beside it. A screen of the phone's
// size and no audio device, as the headless game has.
inline std::filesystem::path OwnResourceFile(std::string_view folder, std::string_view file)
{
    const std::filesystem::path root = ScratchResources({ folder });
    if (!platform::Resources::SetRoot(root))
        Fail("the scratch resource folder cannot be used");
    platform::AudioDevice::Set(nullptr);
    platform::Screen::SetSize(1080, 1920);
    return root / folder / file;
}

// Puts the input in the resource file, where the next load finds it instead of a cached copy.
inline void ReplaceResourceFile(const std::filesystem::path& file, std::string_view bytes)
{
    WriteFile(file, bytes);
    platform::Resources::ClearCache();
}

// The set-up of every target, from LLVMFuzzerInitialize.
inline void Start()
{
    // A log line per input would cost more than the code under test and bury libFuzzer's
    // report; VELMORA_FUZZ_LOG=1 keeps it, to see what a target does with one input.
    if (!std::getenv("VELMORA_FUZZ_LOG"))
        platform::Log::SetSink([](platform::LogLevel, std::string_view) {});
    // Whatever a screen or the store starts over HTTP can only reach a closed port of this
    // machine: libcurl sends every transfer through this proxy, and no server list is fetched.
    for (const char* name : { "http_proxy", "https_proxy", "HTTPS_PROXY", "ALL_PROXY", "all_proxy" })
        ::setenv(name, "http://127.0.0.1:9", 1);
    ::unsetenv("NO_PROXY");
    ::unsetenv("no_proxy");
    platform::CommandLine::Set(std::vector<std::string> { "fuzz", "--server-list", "file:///nowhere" });
    // The preferences (the guest sign-in among them) go to the scratch folder, never the user's.
    ::setenv("XDG_CONFIG_HOME", (Scratch() / "config").c_str(), 1);
    platform::PlayerPrefs::SetFile(Scratch() / "prefs.json");
    if (!platform::Resources::SetRoot(GameResources()))
        Fail("the game's resources were not found; set VELMORA_RESOURCES");
}

// Runs one frame with no transfer started before or left after it.
inline void Frame(double seconds = 0)
{
    platform::HttpClient::Instance().CancelAll();
    platform::Engine::Step(seconds);
    platform::HttpClient::Instance().CancelAll();
}

// An empty engine: no objects, no scenes, clocks at 0.
inline void Clear()
{
    platform::HttpClient::Instance().CancelAll();
    platform::Engine::Reset();
    platform::SceneManager::ClearRegistrations();
}

} // namespace velmora::fuzz
