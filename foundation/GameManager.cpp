/*
 * Sets up prefabs once; the flag precedes InitPrefab, so a nested Init returns early.
 */
#include "foundation/GameManager.h"

#include "foundation/PrefabLoader.h"
#include "platform/Log.h"

namespace velmora {

void GameManager::Init()
{
    platform::Log::Info("[GameManager::Init]");
    if (isInitialized)
        return;
    isInitialized = true;
    PrefabLoader::InitPrefab();
}

} // namespace velmora
