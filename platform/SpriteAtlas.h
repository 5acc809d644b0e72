#pragma once

#include "platform/Asset.h"
#include "platform/Texture.h"

#include <algorithm>
#include <cstdint>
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
    // The opacity of the sprite's pixels, row by row from the top, one byte (0 to 255) per
    // pixel of rect; empty while no pixels are known (headless, nothing is decoded), and then
    // the sprite counts as opaque everywhere. The backend fills it when it decodes the atlas
    // image, which it reaches only through sprites it draws, so it may be set on a const
    // sprite: it is what the image says, known late, not a change of the sprite.
    mutable std::vector<uint8_t> alpha {};

    // The opacity (0 to 1) at a point given in fractions of the sprite from its bottom-left
    // corner; 1 without pixels or outside the sprite.
    float AlphaAt(float u, float v) const
    {
        if (rect.w <= 0 || rect.h <= 0 || alpha.size() != static_cast<size_t>(rect.w) * static_cast<size_t>(rect.h)
            || u < 0 || u > 1 || v < 0 || v > 1)
            return 1;
        const int px = std::min(rect.w - 1, static_cast<int>(u * static_cast<float>(rect.w)));
        const int row = std::min(rect.h - 1, static_cast<int>((1 - v) * static_cast<float>(rect.h)));
        return static_cast<float>(alpha[static_cast<size_t>(row) * static_cast<size_t>(rect.w) + static_cast<size_t>(px)]) / 255.0f;
    }

    // Takes the sprite's opacity out of its decoded image's: one byte per pixel, `width` x
    // `height`, row by row from the top. A rect that does not lie inside the image takes
    // none and stays opaque.
    void TakeAlpha(const uint8_t* image, int width, int height) const;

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
    // Every sprite takes its opacity out of the decoded atlas image's (Sprite::TakeAlpha).
    void TakeImageAlpha(const uint8_t* image, int width, int height) const;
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
