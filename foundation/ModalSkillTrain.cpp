/*
 * Registers the skill training dialog component and records the skill code and the info-only flag.
 */
#include "foundation/ModalSkillTrain.h"

#include "platform/ComponentRegistry.h"

#include <utility>

namespace velmora {

VELMORA_REGISTER_COMPONENT(ModalSkillTrain)

void ModalSkillTrain::SetSkillCode(int skillCode, bool bOnlyInfo)
{
    mSkillCode = skillCode;
    mOnlyInfo = bOnlyInfo;
}

} // namespace velmora
