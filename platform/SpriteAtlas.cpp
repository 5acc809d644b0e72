/*
 * Turns a JSON description into an atlas of named sprite rectangles over one PNG image, and copies
 * each sprite's alpha out of that image on request. FromAsset accepts all or nothing: the first
 * bad entry is logged and ends the load with nullptr. The sprites sit in one vector with an index
 * from name to position, which FindSprite uses to hand out pointers into the vector.
 * TakeImageAlpha passes the decoded alpha to every sprite.
 */
#include "platform/SpriteAtlas.h"

#include "platform/Json.h"
#include "platform/Log.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace velmora::platform {

namespace {

// Gives nothing for a value that is not an integer or does not fit an int; the range is checked
// before the cast, which would otherwise change the number.
std::optional<int> ReadInt(const Json& value)
{
    auto number = value.GetInteger();
    if (!number || *number < INT_MIN || *number > INT_MAX)
        return std::nullopt;
    return static_cast<int>(*number);
}

// A file name beside the atlas: no folder part, nothing that leaves the folder.
bool IsPlainPngName(std::string_view name)
{
    // The length test comes first, because size() - 4 would wrap around for a shorter name. A bare
    // ".png" is refused, and so is ".PNG", as case counts.
    if (name.size() <= 4 || name.substr(name.size() - 4) != ".png")
        return false;
    return name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos
        && name.find('\0') == std::string_view::npos && name.find("..") == std::string_view::npos;
}

} // namespace

std::shared_ptr<SpriteAtlas> SpriteAtlas::FromAsset(const Asset& asset)
{
    const std::string where = "[SpriteAtlas] " + asset.file.string() + ": ";
    auto fail = [&](const std::string& why) -> std::shared_ptr<SpriteAtlas> {
        Log::Error(where + why);
        return nullptr;
    };
    if (!asset.json.IsObject())
        return fail("not a JSON object");

    // The constructor is private so that an atlas only exists behind a shared pointer.
    std::shared_ptr<SpriteAtlas> atlas(new SpriteAtlas());
    atlas->mPath = asset.path;

    // Without an "image" member the picture shares the atlas's name: menu.json goes with menu.png.
    // A member that is present but unusable fails the load and does not fall back to this name.
    std::string image = asset.file.stem().string() + ".png";
    if (asset.json.Has("image")) {
        auto named = asset.json["image"].GetString();
        if (!named || !IsPlainPngName(*named))
            return fail("\"image\" must be a .png file name beside the atlas");
        image = *named;
    }
    atlas->mImageFile = asset.file.parent_path() / image;

    Json sprites = asset.json["sprites"];
    if (!sprites.IsArray())
        return fail("\"sprites\" is missing or not an array");

    atlas->mSprites.reserve(sprites.Size());
    for (size_t i = 0; i < sprites.Size(); ++i) {
        Json entry = sprites[i];
        const std::string which = "sprite " + std::to_string(i);
        if (!entry.IsObject())
            return fail(which + " is not an object");
        auto name = entry["name"].GetString();
        if (!name || name->empty())
            return fail(which + " has no name");
        const std::string named = which + " \"" + *name + "\"";

        auto x = ReadInt(entry["x"]);
        auto y = ReadInt(entry["y"]);
        auto w = ReadInt(entry["w"]);
        auto h = ReadInt(entry["h"]);
        if (!x || !y || !w || !h)
            return fail(named + " needs integer x, y, w and h");
        if (*x < 0 || *y < 0 || *w <= 0 || *h <= 0)
            return fail(named + " has a negative position or an empty size");

        Sprite sprite;
        sprite.name = *name;
        sprite.rect = { *x, *y, *w, *h };
        if (entry.Has("border")) {
            Json border = entry["border"];
            std::optional<int> sides[4];
            // Sides are read only from an array of exactly four, and reading stops at the first
            // bad one, so all four hold a value once valid is still true.
            bool valid = border.IsArray() && border.Size() == 4;
            for (int side = 0; valid && side < 4; ++side) {
                sides[side] = ReadInt(border[side]);
                valid = sides[side] && *sides[side] >= 0;
            }
            if (!valid)
                return fail(named + " border must be four non-negative integers [left, bottom, right, top]");
            sprite.border = { *sides[0], *sides[1], *sides[2], *sides[3] };
            // Opposite sides may meet but not overlap: 6 and 6 fit a width of 12, 6 and 7 do not.
            // The sums are 64-bit because two large ints could overflow.
            if (int64_t(sprite.border.left) + sprite.border.right > *w
                || int64_t(sprite.border.bottom) + sprite.border.top > *h)
                return fail(named + " border is larger than the sprite");
        }
        // A plain pointer back to the owner; an owning one would form a cycle and keep the atlas
        // alive for good. A sprite's atlas pointer is therefore good only while the atlas is held.
        sprite.atlas = atlas.get();
        sprite.imageFile = atlas->mImageFile;
        // Stores the position that the push_back below is about to fill, so the two steps must
        // stay together. emplace refuses a name already present, which is how duplicates are
        // found.
        if (!atlas->mIndex.emplace(sprite.name, atlas->mSprites.size()).second)
            return fail(named + " is listed twice");
        atlas->mSprites.push_back(std::move(sprite));
    }
    return atlas;
}

const Sprite* SpriteAtlas::FindSprite(std::string_view name) const
{
    // Names are matched exactly, and an unknown one gives nullptr without logging. The result
    // points into the atlas and must not outlive it.
    auto found = mIndex.find(std::string(name));
    return found == mIndex.end() ? nullptr : &mSprites[found->second];
}

void SpriteAtlas::TakeImageAlpha(const uint8_t* image, int width, int height) const
{
    for (const Sprite& sprite : mSprites)
        sprite.TakeAlpha(image, width, height);
}

void Sprite::TakeAlpha(const uint8_t* image, int width, int height) const
{
    // A rectangle that does not lie wholly inside the image leaves the earlier alpha untouched, as
    // does a null image. The sums are widened so that a large position plus a size cannot overflow
    // and pass the test.
    if (!image || rect.w <= 0 || rect.h <= 0 || rect.x < 0 || rect.y < 0 || int64_t(rect.x) + rect.w > width
        || int64_t(rect.y) + rect.h > height)
        return;
    alpha.resize(static_cast<size_t>(rect.w) * static_cast<size_t>(rect.h));
    for (int row = 0; row < rect.h; ++row) {
        // The image holds one byte per pixel, row after row without padding. For x = 10, y = 2 and
        // an image width of 256, the first row starts at 2 * 256 + 10 = 522 and the next at 778.
        // The bytes are copied, so the image is not needed afterwards.
        const uint8_t* from = image + static_cast<size_t>(rect.y + row) * static_cast<size_t>(width) + static_cast<size_t>(rect.x);
        std::copy(from, from + rect.w, alpha.begin() + static_cast<std::ptrdiff_t>(row) * rect.w);
    }
}

} // namespace velmora::platform
