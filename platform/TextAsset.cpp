/*
 * Copies an asset's path, text and JSON into a new shared object, without checking them.
 */
#include "platform/TextAsset.h"

namespace velmora::platform {

std::shared_ptr<TextAsset> TextAsset::FromAsset(const Asset& asset)
{
    auto text = std::make_shared<TextAsset>();
    text->path = asset.path;
    text->text = asset.text;
    text->json = asset.json;
    return text;
}

} // namespace velmora::platform
