#include "platform/Texture.h"

#include "platform/Log.h"

namespace velmora::platform {

std::shared_ptr<Texture> Texture::FromAsset(const Asset& asset)
{
    // A JSON file may claim the kind; only a picture file can be decoded as one.
    if (asset.file.extension() != ".png") {
        Log::Error("[Texture] " + asset.file.string() + " is not a .png file");
        return nullptr;
    }
    auto texture = std::make_shared<Texture>();
    texture->path = asset.path;
    texture->file = asset.file;
    return texture;
}

std::shared_ptr<Texture> Texture::FromEncoded(std::string bytes, std::string name)
{
    if (!HasImageSignature(bytes)) {
        Log::Error("[Texture] " + name + " is neither a PNG nor a JPEG picture (" + std::to_string(bytes.size())
            + " bytes)");
        return nullptr;
    }
    auto texture = std::make_shared<Texture>();
    texture->path = std::move(name);
    texture->encoded = std::make_shared<const std::string>(std::move(bytes));
    return texture;
}

bool Texture::HasImageSignature(std::string_view bytes)
{
    // The signatures every PNG file and every JPEG file begins with.
    constexpr std::string_view png("\x89PNG\r\n\x1a\n", 8);
    constexpr std::string_view jpeg("\xFF\xD8\xFF", 3);
    return bytes.starts_with(png) || bytes.starts_with(jpeg);
}

} // namespace velmora::platform
