#pragma once

#include "platform/Asset.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace velmora::platform {

// A picture file. Only its location is known here: the desktop backend decodes the pixels
// and fills in the size.
struct Texture {
    static constexpr std::string_view kAssetKind = "texture";
    // nullptr (logged) unless the asset is a .png file.
    static std::shared_ptr<Texture> FromAsset(const Asset& asset);

    std::string path;
    std::filesystem::path file;
    int width = 0;  // 0 until decoded
    int height = 0; // 0 until decoded
};

} // namespace velmora::platform
