#pragma once

#include "platform/Asset.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::platform {
class Template;
struct Sprite;
} // namespace velmora::platform

namespace velmora {

// Finds UI templates (dialogs, list rows, widgets) by name in the resource folder and keeps
// them for the whole process, so that any screen can build a template from its name alone.
// A name is tried as a path first, then under "Prefabs/" + each entry of `paths`.
class PrefabLoader {
public:
    // The one loader, made on first use.
    static PrefabLoader& Instance();

    // The template of that name, or null. A name that found nothing is cached as "none" and
    // reported on every request: "NO PREFAB ERROR - PLEASE CHECK THE PREFAB FOLDER(resources/prefabs) : "
    // + name. A name that names some other kind of asset gives null without that line.
    static std::shared_ptr<platform::Template> GetPrefab(std::string_view name);
    // The start-up reset: drops cached textures and empties the sprite cache; templates stay.
    static void InitPrefab();
    // Forgets every cached name (a new resource root, tests).
    static void ResetCache();

    // Sub-folders tried under "Prefabs/", in order; one entry, the empty text.
    std::vector<std::string> paths { "" };

private:
    PrefabLoader() = default;

    // One cached name: the asset found (null for "none") and, for a template, the template.
    struct Entry {
        std::shared_ptr<platform::Asset> asset;
        std::shared_ptr<platform::Template> prefab;
    };

    static std::shared_ptr<platform::Asset> Lookup(std::string_view name);

    static inline std::map<std::string, Entry, std::less<>> mDicPrefab;
    // Sprites by name; nothing in the game fills it, InitPrefab replaces it.
    static inline std::map<std::string, const platform::Sprite*, std::less<>> mDicSprite;
};

} // namespace velmora
