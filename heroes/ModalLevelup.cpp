#include "heroes/ModalLevelup.h"

#include "foundation/PopupManager.h"
#include "platform/ComponentRegistry.h"

namespace velmora {

using platform::GameObject;
using platform::Transform;

VELMORA_REGISTER_COMPONENT(ModalLevelup)

GameObject* PopupManager::AddModalLevelup(Transform* parent)
{
    return OpenModal(parent, "ModalLevelup");
}

} // namespace velmora
