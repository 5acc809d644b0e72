#include "world/ModalWorldMap.h"

#include "foundation/PopupManager.h"
#include "platform/ComponentRegistry.h"

#include <utility>

namespace velmora {

using platform::GameObject;
using platform::Transform;
using platform::Json;

VELMORA_REGISTER_COMPONENT(ModalWorldMap)

void ModalWorldMap::OpenWorldMap(platform::Json fieldInfo, platform::Json json, WorldMapCallback worldMapCB)
{
    mFieldInfo = std::move(fieldInfo);
    mClearFields = std::move(json);
    mWorldMapCB = std::move(worldMapCB);
}

GameObject* PopupManager::AddModalWorldMap(Transform* parent, Json fieldInfo, Json json, WorldMapCallback worldMapCB)
{
    return OpenDialog<ModalWorldMap>(parent, "ModalWorldMap", [&](ModalWorldMap& modal) {
        modal.OpenWorldMap(std::move(fieldInfo), std::move(json), std::move(worldMapCB));
    });
}

} // namespace velmora
