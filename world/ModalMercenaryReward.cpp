#include "world/ModalMercenaryReward.h"

#include "foundation/PopupManager.h"
#include "platform/ComponentRegistry.h"

#include <utility>

namespace velmora {

using platform::GameObject;
using platform::Transform;
using platform::Json;

VELMORA_REGISTER_COMPONENT(ModalMercenaryReward)

void ModalMercenaryReward::SetData(platform::Json json)
{
    mData = std::move(json);
}

GameObject* PopupManager::AddModalMercenaryReward(Transform* parent, Json json)
{
    return OpenDialog<ModalMercenaryReward>(parent, "ModalMercenaryReward",
        [&](ModalMercenaryReward& modal) { modal.SetData(std::move(json)); });
}

} // namespace velmora
