#include "battle/ModalFieldClearReward.h"

#include "foundation/PopupManager.h"
#include "platform/ComponentRegistry.h"

#include <utility>

namespace velmora {

using platform::GameObject;
using platform::Transform;
using platform::Json;

VELMORA_REGISTER_COMPONENT(ModalFieldClearReward)

void ModalFieldClearReward::SetClearData(platform::Json clearData)
{
    mClearData = std::move(clearData);
}

GameObject* PopupManager::AddModalFieldClearReward(Transform* parent, Json clearData)
{
    return OpenDialog<ModalFieldClearReward>(parent, "ModalFieldClearReward",
        [&](ModalFieldClearReward& modal) { modal.SetClearData(std::move(clearData)); });
}

} // namespace velmora
