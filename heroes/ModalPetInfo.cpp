/*
 * Opens one pet dialog from two entry points, for information or for a purchase, each passing its
 * arguments to a SetItem that ModalPetInfo inherits.
 */
#include "heroes/ModalPetInfo.h"

#include "foundation/PopupManager.h"
#include "platform/ComponentRegistry.h"

namespace velmora {

using platform::GameObject;
using platform::Transform;
using platform::Json;

VELMORA_REGISTER_COMPONENT(ModalPetInfo)

GameObject* PopupManager::AddModalPetInfo(Transform* parent, Json petInfo, bool bOK,
    Common::ENCHANT_RESULT itemResult, bool bBackOnlyEffect)
{
    return OpenDialog<ModalPetInfo>(parent, "ModalPetInfo",
        [&](ModalPetInfo& modal) { modal.SetItem(std::move(petInfo), bOK, itemResult, bBackOnlyEffect); });
}

GameObject* PopupManager::AddModalBuyPetInfo(Transform* parent, Json itemInfo, Callback clickCB, Callback skipCB)
{
    // The lambda moves from the parameters it references, so it must run at most once and before
    // this function returns.
    return OpenDialog<ModalPetInfo>(parent, "ModalPetInfo",
        [&](ModalPetInfo& modal) { modal.SetItem(std::move(itemInfo), std::move(clickCB), std::move(skipCB)); });
}

} // namespace velmora
