/*
 * Opens the enchant dialog and moves the item's record into it, where it stays as a member.
 */
#include "heroes/ModalEnchantItem.h"

#include "foundation/PopupManager.h"
#include "platform/ComponentRegistry.h"

#include <utility>

namespace velmora {

using platform::GameObject;
using platform::Transform;
using platform::Json;

VELMORA_REGISTER_COMPONENT(ModalEnchantItem)

void ModalEnchantItem::SetItem(platform::Json itemInfo)
{
    mItemInfo = std::move(itemInfo);
}

GameObject* PopupManager::AddModalEnchantItemInfo(Transform* parent, Json itemInfo)
{
    // The lambda holds a reference to the parameter, so it must not outlive this call.
    return OpenDialog<ModalEnchantItem>(parent, "ModalEnchantItem",
        [&](ModalEnchantItem& modal) { modal.SetItem(std::move(itemInfo)); });
}

} // namespace velmora
