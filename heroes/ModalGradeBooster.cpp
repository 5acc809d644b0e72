#include "heroes/ModalGradeBooster.h"

#include "foundation/PopupManager.h"
#include "platform/ComponentRegistry.h"

#include <utility>

namespace velmora {

using platform::GameObject;
using platform::Transform;
using platform::Json;

VELMORA_REGISTER_COMPONENT(ModalGradeBooster)

void ModalGradeBooster::SetInfo(platform::Json json)
{
    mHeroInfo = std::move(json);
}

GameObject* PopupManager::AddModalGradeBooster(Transform* parent, Json json)
{
    return OpenDialog<ModalGradeBooster>(parent, "ModalGradeBooster",
        [&](ModalGradeBooster& modal) { modal.SetInfo(std::move(json)); });
}

} // namespace velmora
