#include "market/ModalBuyItems.h"

#include "foundation/PopupManager.h"
#include "platform/ComponentRegistry.h"

#include <utility>

namespace velmora {

using platform::GameObject;
using platform::Transform;
using platform::Json;

VELMORA_REGISTER_COMPONENT(ModalBuyItems)

void ModalBuyItems::SetItem(platform::Json items)
{
    mItems = std::move(items);
}

GameObject* PopupManager::AddModalBuyItem(Transform* parent, Json items)
{
    return OpenDialog<ModalBuyItems>(parent, "ModalBuyItems",
        [&](ModalBuyItems& modal) { modal.SetItem(std::move(items)); });
}

} // namespace velmora
