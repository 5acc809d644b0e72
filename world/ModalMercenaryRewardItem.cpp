#include "world/ModalMercenaryRewardItem.h"

#include "foundation/PopupManager.h"
#include "platform/ComponentRegistry.h"

#include <utility>

namespace velmora {

using platform::GameObject;
using platform::Transform;
using platform::Json;

VELMORA_REGISTER_COMPONENT(ModalMercenaryRewardItem)

void ModalMercenaryRewardItem::SetInfo(platform::Json json)
{
    mData = std::move(json);
}

GameObject* PopupManager::AddModalMercenaryRewardItem(Transform* parent, Json json)
{
    return OpenDialog<ModalMercenaryRewardItem>(parent, "ModalMercenaryRewardItem",
        [&](ModalMercenaryRewardItem& modal) { modal.SetInfo(std::move(json)); });
}

} // namespace velmora
