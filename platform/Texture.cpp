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

} // namespace velmora::platform
