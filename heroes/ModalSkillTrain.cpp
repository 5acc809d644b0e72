#include "heroes/ModalSkillTrain.h"

#include "foundation/PopupManager.h"
#include "platform/ComponentRegistry.h"

#include <utility>

namespace velmora {

using platform::GameObject;
using platform::Transform;

VELMORA_REGISTER_COMPONENT(ModalSkillTrain)

void ModalSkillTrain::SetSkillCode(int skillCode, bool bOnlyInfo)
{
    mSkillCode = skillCode;
    mOnlyInfo = bOnlyInfo;
}

GameObject* PopupManager::AddModalSkillTrain(Transform* parent, int skillCode, bool bOnlyInfo)
{
    return OpenDialog<ModalSkillTrain>(parent, "ModalSkillTrain",
        [&](ModalSkillTrain& modal) { modal.SetSkillCode(skillCode, bOnlyInfo); });
}

} // namespace velmora
