#include "world/ModalRanking.h"

#include "foundation/PopupManager.h"
#include "platform/ComponentRegistry.h"

namespace velmora {

using platform::GameObject;
using platform::Transform;

VELMORA_REGISTER_COMPONENT(ModalRanking)

GameObject* PopupManager::AddModalRanking(Transform* parent)
{
    return OpenModal(parent, "ModalRanking");
}

} // namespace velmora
