/*
 * Opens the pet comparison dialog and hands it the candidate's record, which SetItem stores
 * without drawing anything.
 */
#include "heroes/ModalComparePet.h"

#include "foundation/PopupManager.h"
#include "platform/ComponentRegistry.h"

#include <utility>

namespace velmora {

using platform::GameObject;
using platform::Transform;
using platform::Json;

VELMORA_REGISTER_COMPONENT(ModalComparePet)

void ModalComparePet::SetItem(platform::Json itemInfo)
{
    mItemInfo = std::move(itemInfo);
}

GameObject* PopupManager::AddModalComparePet(Transform* parent, Json itemInfo)
{
    // The record is moved out, so the set-up can run only once per opening.
    return OpenDialog<ModalComparePet>(parent, "ModalComparePet",
        [&](ModalComparePet& modal) { modal.SetItem(std::move(itemInfo)); });
}

} // namespace velmora
