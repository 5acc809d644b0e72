#pragma once

#include "platform/Asset.h"
#include "platform/Texture.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace velmora::platform {

class SpriteAtlas;

// One named rectangle of an atlas image, in pixels from the image's top-left corner.
struct Sprite {
    struct Rect {
        int x = 0;
        int y = 0;
        int w = 0;
        int h = 0;
    };
    // Nine-slice margins in pixels; all 0 for a sprite that stretches as a whole.
    struct Border {
        int left = 0;
        int bottom = 0;
        int right = 0;
        int top = 0;
    };

    std::string name;
    Rect rect;
    Border border;
    const SpriteAtlas* atlas = nullptr; // the atlas that owns this sprite
    std::filesystem::path imageFile;    // the atlas image, decoded by the backend
    // A picture of its own instead of an atlas image: the sprite stands for all of it and
    // keeps it alive (rect is the picture's size as far as it was known when made).
    std::shared_ptr<Texture> texture = nullptr;

    // The sprite of a whole picture, named after it; a null texture gives an empty sprite.
    static Sprite FromTexture(std::shared_ptr<Texture> picture)
    {
        Sprite sprite;
        if (picture) {
            sprite.name = picture->path;
            sprite.rect = { 0, 0, picture->width, picture->height };
            sprite.texture = std::move(picture);
        }
        return sprite;
    }
};

// A JSON file {"kind":"atlas", "image":"file.png", "sprites":[{"name","x","y","w","h",
// "border":[l,b,r,t]}]}; "image" is a file name beside the atlas file and defaults to the
// atlas file's own name with .png. Sprites keep a pointer to their atlas, so an atlas
// neither copies nor moves.
class SpriteAtlas {
public:
    static constexpr std::string_view kAssetKind = "atlas";
    // nullptr (logged with the file and the faulty sprite) for a malformed atlas: missing
    // "sprites", a sprite without a name, a negative position, an empty size, a border
    // wider than its sprite, a repeated name, or an image that is not a plain .png name.
    static std::shared_ptr<SpriteAtlas> FromAsset(const Asset& asset);

    SpriteAtlas(const SpriteAtlas&) = delete;
    SpriteAtlas& operator=(const SpriteAtlas&) = delete;

    // The sprite of that name; nullptr when there is none.
    const Sprite* FindSprite(std::string_view name) const;
    const std::vector<Sprite>& Sprites() const { return mSprites; }
    const std::string& Path() const { return mPath; }
    const std::filesystem::path& ImageFile() const { return mImageFile; }

private:
    SpriteAtlas() = default;

    std::string mPath;
    std::filesystem::path mImageFile;
    std::vector<Sprite> mSprites;
    std::unordered_map<std::string, size_t> mIndex;
};

} // namespace velmora::platform
