#include "platform/Material.h"

#include "platform/Log.h"

namespace velmora::platform {

std::shared_ptr<Material> Material::FromAsset(const Asset& asset)
{
    auto material = std::make_shared<Material>();
    material->path = asset.path;
    material->properties = asset.json;
    if (auto name = asset.json["name"].GetString(); name && !name->empty()) {
        material->name = *name;
    } else {
        if (asset.json.Has("name"))
            Log::Warning("[Material] " + asset.file.string() + ": \"name\" is not a text; using the path");
        auto slash = asset.path.rfind('/');
        material->name = slash == std::string::npos ? asset.path : asset.path.substr(slash + 1);
    }
    return material;
}

} // namespace velmora::platform
