/*
 * Offers two ways into the same dialog and template, one for showing an item and one for a
 * purchase; the SetItem overload each calls decides the mode.
 */
#include "heroes/ModalEquipItem.h"

#include "foundation/PopupManager.h"
#include "platform/ComponentRegistry.h"

namespace velmora {

using platform::GameObject;
using platform::Transform;
using platform::Json;

VELMORA_REGISTER_COMPONENT(ModalEquipItem)

GameObject* PopupManager::AddModalEquipItem(Transform* parent, Json itemInfo, bool bOK,
    Common::ENCHANT_RESULT itemResult, bool bBackOnlyEffect)
{
    return OpenDialog<ModalEquipItem>(parent, "ModalEquipItem",
        [&](ModalEquipItem& modal) { modal.SetItem(std::move(itemInfo), bOK, itemResult, bBackOnlyEffect); });
}

GameObject* PopupManager::AddModalBuyItemInfo(Transform* parent, Json itemInfo, Callback clickCB, Callback skipCB)
{
    // Three arguments select the purchase overload; both callbacks are moved into the dialog along
    // with the record.
    return OpenDialog<ModalEquipItem>(parent, "ModalEquipItem",
        [&](ModalEquipItem& modal) { modal.SetItem(std::move(itemInfo), std::move(clickCB), std::move(skipCB)); });
}

} // namespace velmora
