#pragma once

#include "platform/Asset.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>

namespace velmora::platform {

// The resource folder: assets are loaded by a "/" separated path relative to its root,
// without extension, and cached by that path until ClearCache().
//
// A type T joins the typed loads by declaring
//     static constexpr std::string_view kAssetKind = "...";
//     static std::shared_ptr<T> FromAsset(const Asset& asset); // nullptr (logged) on bad content
// with no edit here.
class Resources {
public:
    // Sets the root folder and empties the cache. False (logged) when it is not a folder.
    static bool SetRoot(const std::filesystem::path& root);
    // The current root; empty when none was set or found.
    static std::filesystem::path Root();
    // Finds the root when no --resources flag was given (the app calls SetRoot for that):
    // $VELMORA_RESOURCES, else a "resources" folder beside the executable. False (logged)
    // when neither exists; the root is then left empty.
    static bool FindRoot(const char* argv0);

    // The asset at path ("Localization/en"), trying .json, .txt, .png, .ogg, .wav, .mp3 in
    // that order. nullptr (logged) for a refused path or a missing file; a miss is cached too.
    static std::shared_ptr<Asset> Load(std::string_view path);
    // The asset as T, built once and kept with the asset; nullptr when the asset is
    // missing, of another kind than T::kAssetKind, or T::FromAsset refused it.
    template<class T>
    static std::shared_ptr<T> Load(std::string_view path);
    // Whether an asset file exists at path (any of the extensions Load tries), looked up
    // without loading it and without a log line: for assets the repository may not ship.
    static bool Exists(std::string_view path);
    // Forgets every cached asset (hits and misses).
    static void ClearCache();

    // Whether path may be looked up: relative, "/" separated, no empty or "." segment, no
    // "..", backslash or NUL anywhere, so that it cannot reach outside the root.
    static bool IsSafePath(std::string_view path);
    // True for a non-empty text of ASCII decimal digits only (server codes used in paths).
    static bool IsDigitsOnly(std::string_view text);
    // The content of a file under the root, path with its extension; nothing (logged)
    // when the path is refused or the file cannot be read.
    static std::optional<std::string> ReadTextFile(std::string_view path);

private:
    using Builder = std::function<std::shared_ptr<void>(const Asset&)>;
    static std::shared_ptr<void> LoadTyped(std::string_view path, std::string_view kind,
        const std::type_info& type, const Builder& build);
};

template<class T>
std::shared_ptr<T> Resources::Load(std::string_view path)
{
    auto typed = LoadTyped(path, T::kAssetKind, typeid(T),
        [](const Asset& asset) -> std::shared_ptr<void> { return T::FromAsset(asset); });
    return std::static_pointer_cast<T>(typed);
}

} // namespace velmora::platform
