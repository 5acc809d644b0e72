#include "heroes/ModalSkillEquip.h"

#include "foundation/PopupManager.h"
#include "platform/ComponentRegistry.h"

#include <utility>

namespace velmora {

using platform::GameObject;
using platform::Transform;

VELMORA_REGISTER_COMPONENT(ModalSkillEquip)

void ModalSkillEquip::SetSkillCode(int skillCode)
{
    mSkillCode = skillCode;
}

GameObject* PopupManager::AddModalSkillEquip(Transform* parent, int skillCode)
{
    return OpenDialog<ModalSkillEquip>(parent, "ModalSkillEquip",
        [&](ModalSkillEquip& modal) { modal.SetSkillCode(skillCode); });
}

} // namespace velmora
