/*
 * Registers the chest dialog component; chest grade and egg code have separate fields, and setting
 * one leaves the other unchanged.
 */
#include "foundation/ModalOpenChest.h"

#include "platform/ComponentRegistry.h"

#include <utility>

namespace velmora {

VELMORA_REGISTER_COMPONENT(ModalOpenChest)

void ModalOpenChest::SetChest(Common::CHEST_GRADE chestGrade)
{
    mChestGrade = chestGrade;
}

void ModalOpenChest::SetEgg(Common::CRYSTAL_CODE eggCode)
{
    mEggCode = eggCode;
}

} // namespace velmora
