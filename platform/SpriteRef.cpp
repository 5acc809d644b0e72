#include "platform/SpriteRef.h"

#include "platform/Resources.h"
#include "platform/SpriteAtlas.h"

namespace velmora::platform {

std::optional<SpriteRef> SpriteRef::Parse(std::string_view text)
{
    if (text.empty())
        return SpriteRef {};
    // Atlas paths never hold a ':', sprite names may: split at the first one.
    size_t colon = text.find(':');
    if (colon == std::string_view::npos || colon == 0 || colon + 1 == text.size())
        return std::nullopt;
    return SpriteRef { std::string(text.substr(0, colon)), std::string(text.substr(colon + 1)) };
}

std::string SpriteRef::ToString() const
{
    if (empty())
        return {};
    return atlas + ":" + name;
}

const Sprite* SpriteRef::Resolve() const
{
    if (atlas.empty() || name.empty())
        return nullptr;
    // The cache keeps the atlas alive, which is what keeps the returned pointer valid.
    auto loaded = Resources::Load<SpriteAtlas>(atlas);
    return loaded ? loaded->FindSprite(name) : nullptr;
}

} // namespace velmora::platform
