#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmora::platform {

struct Sprite;

// A sprite named by its atlas and its name, as templates write it: "Atlas/atlas_ui:black bar"
// (the atlas path under the resource root, a ':', the sprite's name). An empty reference
// names no sprite.
struct SpriteRef {
    std::string atlas; // the atlas path without extension ("Atlas/atlas_ui")
    std::string name;  // the sprite's name inside the atlas (may hold spaces)

    // Splits "atlas:name" at the first ':'; an empty text gives an empty reference. Nothing
    // when the ':' is missing or either side is empty.
    static std::optional<SpriteRef> Parse(std::string_view text);
    // The "atlas:name" text (empty for an empty reference); Parse(ToString()) gives it back.
    std::string ToString() const;
    bool empty() const { return atlas.empty() && name.empty(); }

    // The sprite through Resources::Load<SpriteAtlas>; null when the reference is empty, the
    // atlas is missing or bad (logged by Resources), or the atlas has no sprite of that name
    // (not logged here: callers that draw every frame would repeat it). The pointer stays
    // valid until Resources::ClearCache().
    const Sprite* Resolve() const;

    bool operator==(const SpriteRef&) const = default;
};

} // namespace velmora::platform
