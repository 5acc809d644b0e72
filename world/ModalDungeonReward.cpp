#include "world/ModalDungeonReward.h"

#include "foundation/PopupManager.h"
#include "platform/ComponentRegistry.h"

#include <utility>

namespace velmora {

using platform::GameObject;
using platform::Transform;
using platform::Json;

VELMORA_REGISTER_COMPONENT(ModalDungeonReward)

void ModalDungeonReward::SetClearData(platform::Json json)
{
    mClearData = std::move(json);
}

GameObject* PopupManager::AddModalDungeonReward(Transform* parent, Json json)
{
    return OpenDialog<ModalDungeonReward>(parent, "ModalDungeonReward",
        [&](ModalDungeonReward& modal) { modal.SetClearData(std::move(json)); });
}

} // namespace velmora
