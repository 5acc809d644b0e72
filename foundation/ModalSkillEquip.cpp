/*
 * Registers the skill equip dialog component and records the skill code it concerns.
 */
#include "foundation/ModalSkillEquip.h"

#include "platform/ComponentRegistry.h"

#include <utility>

namespace velmora {

VELMORA_REGISTER_COMPONENT(ModalSkillEquip)

void ModalSkillEquip::SetSkillCode(int skillCode)
{
    mSkillCode = skillCode;
}

} // namespace velmora
