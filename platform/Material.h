#pragma once

#include "platform/Asset.h"
#include "platform/Json.h"

#include <memory>
#include <string>
#include <string_view>

namespace velmora::platform {

// A JSON file {"kind": "material", "name": "...", ...}: the renderer reads what it needs
// from the properties.
struct Material {
    static constexpr std::string_view kAssetKind = "material";
    // Never refuses a material file; a missing or non-text "name" falls back to the path.
    static std::shared_ptr<Material> FromAsset(const Asset& asset);

    std::string name; // the "name" member, else the last segment of the path
    std::string path;
    Json properties; // the whole document of the file
};

} // namespace velmora::platform
