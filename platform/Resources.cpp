/*
 * Turns "/" separated paths into files under one process-wide root and keeps what it finds, misses
 * included, in a cache keyed by path. Load checks the path, tries the cache, then probes the
 * extensions and lets BuildAsset fill in the asset. LoadTyped sits on top of Load and stores the
 * built object on the asset itself, so both are forgotten together. Root and cache share one mutex
 * in State(), and a root has to be set through SetRoot or FindRoot before anything can be loaded.
 */
#include "platform/Resources.h"

#include "platform/Log.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iterator>
#include <mutex>
#include <sstream>
#include <unordered_map>

namespace velmora::platform {

namespace fs = std::filesystem;

namespace {

struct ResourceState {
    // Recursive: a FromAsset builder may load the assets it refers to.
    std::recursive_mutex mutex;
    // Empty means no root: Load, Exists and ReadTextFile test for that before they build a file
    // path from it.
    fs::path root;
    // nullptr marks a path already looked up and not found.
    std::unordered_map<std::string, std::shared_ptr<Asset>> cache;
};

// The function-local static is built on first use, so calls made during static initialisation of
// other files find it ready.
ResourceState& State()
{
    static ResourceState state;
    return state;
}

// Extensions in lookup order, and the kind a non-JSON file gets.
struct Extension {
    const char* suffix;
    const char* kind;
};
constexpr std::array<Extension, 6> kExtensions { {
    { ".json", nullptr },
    { ".txt", "text" },
    { ".png", "texture" },
    { ".ogg", "audio" },
    { ".wav", "audio" },
    { ".mp3", "audio" },
} };

// Paths come from content and server codes: escape control bytes before they reach the log.
std::string Printable(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    // The loop variable must be unsigned: where char is signed, UTF-8 bytes from 0x80 up would be
    // negative, pass the < 0x20 test and be escaped. A newline comes out as the four characters
    // \x0a.
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7f) {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\x%02x", c);
            out += buffer;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// Binary mode keeps the bytes as they are on disk. An empty file counts as a success with empty
// text, because the failed insertion marks content and not in; out is left untouched on failure.
bool ReadWholeFile(const fs::path& file, std::string& out)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad())
        return false;
    out = std::move(content).str();
    return true;
}

// Returns null only when a text or JSON file can't be read. Malformed JSON still yields an asset
// of kind "text" with its raw text, and a JSON object with a non-empty "kind" string takes that
// string as its kind, which LoadTyped later compares.
std::shared_ptr<Asset> BuildAsset(std::string_view path, const fs::path& file, const Extension& ext)
{
    auto asset = std::make_shared<Asset>();
    asset->path = std::string(path);
    asset->file = file;
    // The null test must come first, since a string_view can't be made from the null kind of the
    // .json entry.
    if (ext.kind != nullptr && std::string_view(ext.kind) != "text") {
        // Pixels and samples are decoded by the backend; only the file is recorded here.
        asset->kind = ext.kind;
        return asset;
    }
    if (!ReadWholeFile(file, asset->text)) {
        Log::Error("[Resources] cannot read " + file.string());
        return nullptr;
    }
    asset->kind = "text";
    if (ext.kind != nullptr)
        return asset;

    auto parsed = Json::Parse(asset->text);
    if (!parsed.Ok()) {
        Log::Error("[Resources] malformed JSON in " + file.string() + ": " + parsed.error
            + "; loaded as text");
        return asset;
    }
    asset->json = parsed.value;
    if (asset->json.IsObject()) {
        if (auto kind = asset->json["kind"].GetString(); kind && !kind->empty())
            asset->kind = *kind;
    }
    return asset;
}

} // namespace

// The cache goes before the folder is checked, so a failed call also drops it and leaves no root
// instead of the previous one.
bool Resources::SetRoot(const fs::path& root)
{
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.cache.clear();
    std::error_code ec;
    if (root.empty() || !fs::is_directory(root, ec)) {
        Log::Error("[Resources] resource root " + root.string() + " is not a folder");
        state.root.clear();
        return false;
    }
    // Made absolute so that a later change of working directory doesn't move the root; if that
    // fails, the path is kept as given.
    fs::path absolute = fs::absolute(root, ec);
    state.root = ec ? root : absolute;
    return true;
}

fs::path Resources::Root()
{
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.root;
}

bool Resources::FindRoot(const char* argv0)
{
    std::error_code ec;
    if (const char* env = std::getenv("VELMORA_RESOURCES"); env != nullptr && *env != '\0') {
        if (fs::is_directory(env, ec)) {
            Log::Info(std::string("[Resources] root ") + env + " (from VELMORA_RESOURCES)");
            return SetRoot(env);
        }
        Log::Warning(std::string("[Resources] VELMORA_RESOURCES=") + env
            + " is not a folder; looking beside the executable");
    }

    // Linux link to the running executable. On failure the result is an empty path, which the
    // checks below rely on.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // Without a slash, argv0 is a bare command name that the shell found through PATH, so
    // resolving it against the working directory could name the wrong folder.
    if (ec && argv0 != nullptr && std::string_view(argv0).find('/') != std::string_view::npos)
        exe = fs::absolute(argv0, ec);
    if (!exe.empty()) {
        fs::path beside = exe.parent_path() / "resources";
        if (fs::is_directory(beside, ec)) {
            Log::Info("[Resources] root " + beside.string());
            return SetRoot(beside);
        }
    }

    Log::Error("[Resources] no resource folder found: pass --resources DIR, set VELMORA_RESOURCES,"
               " or put a \"resources\" folder beside the executable "
        + (exe.empty() ? std::string("(its location is unknown)") : exe.string()));
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.root.clear();
    state.cache.clear();
    return false;
}

std::shared_ptr<Asset> Resources::Load(std::string_view path)
{
    if (!IsSafePath(path)) {
        Log::Error("[Resources] refused asset path \"" + Printable(path) + "\"");
        return nullptr;
    }
    auto& state = State();
    std::lock_guard lock(state.mutex);
    if (state.root.empty()) {
        Log::Error("[Resources] no resource root; cannot load \"" + std::string(path) + "\"");
        return nullptr;
    }
    std::string key(path);
    // A hit may hold null, a remembered failure, which is returned without a new log line.
    if (auto found = state.cache.find(key); found != state.cache.end())
        return found->second;

    std::shared_ptr<Asset> asset;
    bool seen = false;
    for (const auto& ext : kExtensions) {
        // The suffix is appended, not substituted, so a dot in the name survives: "maps/v1.2" is
        // tried as "maps/v1.2.json".
        fs::path file = state.root / (key + ext.suffix);
        std::error_code ec;
        if (!fs::is_regular_file(file, ec))
            continue;
        seen = true;
        // The first file that exists decides, even if it then can't be read; later extensions
        // aren't tried. With both a.json and a.png present, "a" is the JSON file.
        asset = BuildAsset(path, file, ext);
        break;
    }
    if (!seen)
        Log::Warning("[Resources] no asset \"" + key + "\" (.json, .txt, .png, .ogg, .wav, .mp3) under "
            + state.root.string());
    // Null is stored as well, so a file added after a miss is seen only once ClearCache or SetRoot
    // has emptied the cache.
    state.cache.emplace(std::move(key), asset);
    return asset;
}

bool Resources::Exists(std::string_view path)
{
    if (!IsSafePath(path))
        return false;
    auto& state = State();
    std::lock_guard lock(state.mutex);
    if (state.root.empty())
        return false;
    // The cache answers first, to agree with what Load would return: a remembered miss or
    // unreadable file counts as absent. A disk lookup here adds nothing to the cache.
    if (auto found = state.cache.find(std::string(path)); found != state.cache.end())
        return found->second != nullptr;
    return std::any_of(kExtensions.begin(), kExtensions.end(), [&](const Extension& ext) {
        std::error_code ec;
        return fs::is_regular_file(state.root / (std::string(path) + ext.suffix), ec);
    });
}

// Holds the lock across Load and build, so two threads can't build the same asset at once; Load
// and nested builds lock it again, which the recursive mutex allows.
std::shared_ptr<void> Resources::LoadTyped(std::string_view path, std::string_view kind,
    const std::type_info& type, const Builder& build)
{
    auto& state = State();
    std::lock_guard lock(state.mutex);
    auto asset = Load(path);
    if (!asset)
        return nullptr;
    if (asset->kind != kind) {
        Log::Warning("[Resources] \"" + std::string(path) + "\" is a " + asset->kind + " asset, not "
            + std::string(kind));
        return nullptr;
    }
    bool mine = asset->typedType != nullptr && *asset->typedType == type;
    if (mine && asset->typed)
        return asset->typed;
    // A refused build is remembered, so the same type gets null without running its builder again.
    if (mine && asset->typedFailed)
        return nullptr;

    std::shared_ptr<void> built;
    // An exception derived from std::exception becomes a null result, recorded below like a
    // builder that returned null.
    try {
        built = build(*asset);
    } catch (const std::exception& error) {
        Log::Error("[Resources] building " + std::string(kind) + " \"" + std::string(path)
            + "\" failed: " + error.what());
        built = nullptr;
    }
    // The first type to ask keeps the cache; another type for the same kind gets its own
    // copy on every call rather than a wrong cast.
    if (asset->typedType == nullptr) {
        asset->typedType = &type;
        asset->typed = built;
        asset->typedFailed = !built;
    }
    return built;
}

// Assets that callers still hold stay alive through their shared_ptr; the next Load makes a
// separate Asset and its typed object is built anew.
void Resources::ClearCache()
{
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.cache.clear();
}

bool Resources::IsSafePath(std::string_view path)
{
    // A leading slash would make the path absolute, and joining an absolute path to the root with
    // operator/ discards the root.
    if (path.empty() || path.front() == '/')
        return false;
    if (path.find('\0') != std::string_view::npos || path.find('\\') != std::string_view::npos
        || path.find("..") != std::string_view::npos)
        return false;
    size_t start = 0;
    // The <= gives a trailing slash one more pass: for "a/" start reaches 2, the size, and the
    // empty last segment is refused. For "a/b" start ends at 4 and the loop stops.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos)
            end = path.size();
        std::string_view segment = path.substr(start, end - start);
        if (segment.empty() || segment == ".")
            return false;
        start = end + 1;
    }
    return true;
}

bool Resources::IsDigitsOnly(std::string_view text)
{
    if (text.empty())
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// Bypasses the cache and reads the disk on every call. Root() copies the root under the lock,
// which is no longer held during the read. An empty file gives an empty string, not nullopt.
std::optional<std::string> Resources::ReadTextFile(std::string_view path)
{
    if (!IsSafePath(path)) {
        Log::Error("[Resources] refused file path \"" + Printable(path) + "\"");
        return std::nullopt;
    }
    fs::path root = Root();
    if (root.empty()) {
        Log::Error("[Resources] no resource root; cannot read \"" + std::string(path) + "\"");
        return std::nullopt;
    }
    std::string text;
    fs::path file = root / std::string(path);
    std::error_code ec;
    if (!fs::is_regular_file(file, ec) || !ReadWholeFile(file, text)) {
        Log::Warning("[Resources] cannot read " + file.string());
        return std::nullopt;
    }
    return text;
}

} // namespace velmora::platform
