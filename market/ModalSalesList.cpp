#include "market/ModalSalesList.h"

#include "foundation/PopupManager.h"
#include "platform/ComponentRegistry.h"

namespace velmora {

using platform::GameObject;
using platform::Transform;

VELMORA_REGISTER_COMPONENT(ModalSalesList)

GameObject* PopupManager::AddModalSalesList(Transform* parent)
{
    return OpenModal(parent, "ModalSalesList");
}

} // namespace velmora
