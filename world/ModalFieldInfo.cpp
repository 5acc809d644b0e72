#include "world/ModalFieldInfo.h"

#include "foundation/PopupManager.h"
#include "platform/ComponentRegistry.h"

#include <utility>

namespace velmora {

using platform::GameObject;
using platform::Transform;
using platform::Json;

VELMORA_REGISTER_COMPONENT(ModalFieldInfo)

void ModalFieldInfo::SetInfo(int fieldCode, Common::DIFFICULTY difficulty, platform::Json parties)
{
    mFieldCode = fieldCode;
    mDifficulty = difficulty;
    mParties = std::move(parties);
}

GameObject* PopupManager::AddModalFieldInfo(Transform* parent, int fieldCode, int difficulty, Json parties)
{
    return OpenDialog<ModalFieldInfo>(parent, "ModalFieldInfo", [&](ModalFieldInfo& modal) {
        modal.SetInfo(fieldCode, static_cast<Common::DIFFICULTY>(difficulty), std::move(parties));
    });
}

} // namespace velmora
