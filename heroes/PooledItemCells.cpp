/*
 * Fills and empties the list of item cells in a reward dialog. Add takes a cell from the shared
 * pool or builds one from the prefab, and Clear sends each child back to the pool or destroys it,
 * depending on who owns it.
 */
#include "heroes/PooledItemCells.h"

#include "foundation/GameSoundManager.h"
#include "foundation/ItemCellPool.h"
#include "foundation/PopupManager.h"
#include "foundation/PrefabLoader.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ObjectPool.h"
#include "platform/Template.h"

#include <string>
#include <utility>
#include <vector>

namespace velmora {

using platform::GameObject;

wgEquipmentInInventory* PooledItemCells::Add(platform::Transform& content, const platform::Json& itemInfo,
    wgEquipmentInInventory::ActionCallback clickCB, std::string_view owner)
{
    GameObject* made = nullptr;
    platform::ObjectPool* pool = ItemCellPool::Pool();
    // The pool is used only when both it and its prototype exist; otherwise the prefab is tried.
    if (GameObject* prototype = ItemCellPool::Prototype(); pool && prototype)
        made = pool->Spawn(prototype, &content);
    else if (auto prefab = PrefabLoader::GetPrefab("wgEquipmentInInventory"))
        made = prefab->Instantiate(&content);
    wgEquipmentInInventory* cell = made ? made->GetComponent<wgEquipmentInInventory>() : nullptr;
    if (!cell) {
        platform::Log::Error(std::string(owner) + ": no item cell to show a reward in");
        return nullptr;
    }
    cell->SetItem(itemInfo, false);
    // Set even when the callback is empty, so a reused cell cannot keep an earlier one.
    cell->SetClickCallback(std::move(clickCB));
    return cell;
}

void PooledItemCells::Clear(platform::Transform& content)
{
    platform::ObjectPool* pool = ItemCellPool::Pool();
    // Despawning moves a child away, so the children are listed first.
    std::vector<GameObject*> children;
    for (const auto& child : content.children())
        if (!child->IsMarkedDestroyed())
            children.push_back(child.get());
    for (GameObject* child : children) {
        // A child must pass all three tests to be returned; without a pool or its holder, even
        // former pool cells are destroyed.
        if (pool && pool->Holder() && pool->Owns(child)) {
            // The callback names the dialog, which the cell outlives in the pool.
            if (auto* cell = child->GetComponent<wgEquipmentInInventory>())
                cell->SetClickCallback(nullptr);
            pool->Despawn(child);
        } else {
            platform::Destroy(child);
        }
    }
}

void PooledItemCells::ShowItem(platform::Transform& dialog, const platform::Json& itemInfo)
{
    GameSoundManager::PlayButtonSound();
    // A cell without an item still clicks but opens nothing.
    if (!itemInfo.IsNull())
        PopupManager::Instance()->AddModalItemInfo(&dialog, itemInfo, true);
}

} // namespace velmora
