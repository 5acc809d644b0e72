/*
 * Resolves a template name to a shared template and remembers the outcome, hit or miss, in a
 * static map. GetPrefab is the way in: on a name's first request it runs Lookup, builds the
 * template and stores both. Later requests read the stored entry until ResetCache or, for
 * textures, InitPrefab removes it.
 */
#include "foundation/PrefabLoader.h"

#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Template.h"

#include <filesystem>
#include <system_error>

namespace velmora {

using platform::Asset;
using platform::Resources;

namespace {

constexpr std::string_view kMissingPrefab = "NO PREFAB ERROR - PLEASE CHECK THE PREFAB FOLDER(resources/prefabs) : ";

// Whether a file for path exists under the root, probed quietly: the first try (the bare
// name) misses for nearly every template, and Resources would log each such miss.
bool ExistsQuietly(std::string_view path)
{
    // An empty root would turn the probe below into a path relative to the working directory.
    if (!Resources::IsSafePath(path) || Resources::Root().empty())
        return false;
    static constexpr std::string_view kExtensions[] = { ".json", ".txt", ".png", ".ogg", ".wav", ".mp3" };
    for (std::string_view extension : kExtensions) {
        std::error_code ec;
        // With an error code the probe does not throw on a file-system error; that extension just
        // counts as absent.
        if (std::filesystem::is_regular_file(Resources::Root() / (std::string(path) + std::string(extension)), ec))
            return true;
    }
    return false;
}

} // namespace

PrefabLoader& PrefabLoader::Instance()
{
    static PrefabLoader sLoader;
    return sLoader;
}

std::shared_ptr<Asset> PrefabLoader::Lookup(std::string_view name)
{
    std::shared_ptr<Asset> asset;
    if (ExistsQuietly(name))
        asset = Resources::Load(name);
    // With the default single empty folder, "shop" is tried here as "Prefabs/shop".
    for (const std::string& folder : Instance().paths) {
        if (asset)
            break;
        asset = Resources::Load("Prefabs/" + folder + std::string(name));
    }
    return asset;
}

std::shared_ptr<platform::Template> PrefabLoader::GetPrefab(std::string_view name)
{
    auto found = mDicPrefab.find(name);
    if (found == mDicPrefab.end()) {
        Entry entry;
        entry.asset = Lookup(name);
        if (entry.asset && entry.asset->kind == platform::Template::kAssetKind)
            entry.prefab = platform::Template::FromAsset(*entry.asset); // a bad shape is logged there
        // Misses are stored too, so a file added later is not seen until ResetCache.
        found = mDicPrefab.emplace(std::string(name), std::move(entry)).first;
    }
    if (!found->second.asset) {
        platform::Log::Error(std::string(kMissingPrefab) + std::string(name));
        return nullptr;
    }
    return found->second.prefab;
}

void PrefabLoader::InitPrefab()
{
    // Entries with a null asset survive, so known misses stay known.
    std::erase_if(mDicPrefab, [](const auto& item) {
        return item.second.asset && item.second.asset->kind == "texture";
    });
    mDicSprite = {};
}

void PrefabLoader::ResetCache()
{
    mDicPrefab.clear();
    mDicSprite.clear();
}

} // namespace velmora
