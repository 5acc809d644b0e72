#pragma once

#include "platform/Asset.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace velmora::platform {

// A picture: either a file (only its location is known here) or the encoded bytes of one
// held in memory (a download). The desktop backend decodes the pixels and fills in the size;
// headless, nothing is ever decoded.
struct Texture {
    static constexpr std::string_view kAssetKind = "texture";
    // nullptr (logged) unless the asset is a .png file.
    static std::shared_ptr<Texture> FromAsset(const Asset& asset);
    // A picture of PNG or JPEG file bytes kept in memory; name only serves the log and the
    // placeholder. nullptr (logged with the name) when the bytes carry neither signature.
    static std::shared_ptr<Texture> FromEncoded(std::string bytes, std::string name);
    // Whether the bytes start like a PNG or a JPEG file (the content is not checked further).
    static bool HasImageSignature(std::string_view bytes);

    std::string path;                          // the asset path, or the name of an in-memory picture
    std::filesystem::path file;                // empty for an in-memory picture
    std::shared_ptr<const std::string> encoded; // the encoded file bytes; null for a file
    int width = 0;  // 0 until decoded
    int height = 0; // 0 until decoded
};

} // namespace velmora::platform
