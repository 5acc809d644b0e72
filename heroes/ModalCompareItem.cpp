/*
 * Opens the item comparison dialog and moves the given record into it, where it stays as a member.
 */
#include "heroes/ModalCompareItem.h"

#include "foundation/PopupManager.h"
#include "platform/ComponentRegistry.h"

#include <utility>

namespace velmora {

using platform::GameObject;
using platform::Transform;
using platform::Json;

VELMORA_REGISTER_COMPONENT(ModalCompareItem)

void ModalCompareItem::SetItem(platform::Json itemInfo)
{
    mItemInfo = std::move(itemInfo);
}

GameObject* PopupManager::AddModalCompareItem(Transform* parent, Json itemInfo)
{
    // The lambda borrows itemInfo by reference, so it must run before this function returns.
    return OpenDialog<ModalCompareItem>(parent, "ModalCompareItem",
        [&](ModalCompareItem& modal) { modal.SetItem(std::move(itemInfo)); });
}

} // namespace velmora
