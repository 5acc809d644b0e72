#include "world/ModalMercenaryInfo.h"

#include "foundation/PopupManager.h"
#include "platform/ComponentRegistry.h"

#include <utility>

namespace velmora {

using platform::GameObject;
using platform::Transform;
using platform::Json;

VELMORA_REGISTER_COMPONENT(ModalMercenaryInfo)

void ModalMercenaryInfo::SetMercenary(platform::Json MercenaryInfo)
{
    mMercenaryInfo = std::move(MercenaryInfo);
}

GameObject* PopupManager::AddModalMercenaryInfo(Transform* parent, Json MercenaryInfo)
{
    return OpenDialog<ModalMercenaryInfo>(parent, "ModalMercenaryInfo",
        [&](ModalMercenaryInfo& modal) { modal.SetMercenary(std::move(MercenaryInfo)); });
}

} // namespace velmora
