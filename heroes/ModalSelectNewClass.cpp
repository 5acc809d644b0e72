#include "heroes/ModalSelectNewClass.h"

#include "foundation/PopupManager.h"
#include "platform/ComponentRegistry.h"

namespace velmora {

using platform::GameObject;
using platform::Transform;

VELMORA_REGISTER_COMPONENT(ModalSelectNewClass)

GameObject* PopupManager::AddModalSelectNewClass(Transform* parent)
{
    return OpenModal(parent, "ModalSelectNewClass");
}

} // namespace velmora
