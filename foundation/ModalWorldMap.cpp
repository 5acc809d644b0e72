/*
 * Registers the world map dialog component and keeps its field data, clear data and choice
 * callback; the callback is only stored here.
 */
#include "foundation/ModalWorldMap.h"

#include "platform/ComponentRegistry.h"

#include <utility>

namespace velmora {

VELMORA_REGISTER_COMPONENT(ModalWorldMap)

void ModalWorldMap::OpenWorldMap(platform::Json fieldInfo, platform::Json json, WorldMapCallback worldMapCB)
{
    mFieldInfo = std::move(fieldInfo);
    mClearFields = std::move(json);
    mWorldMapCB = std::move(worldMapCB);
}

} // namespace velmora
