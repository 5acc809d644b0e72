/*
 * Registers the stake dialog component and records which stake state it was opened for.
 */
#include "foundation/ModalEosStake.h"

#include "platform/ComponentRegistry.h"

#include <utility>

namespace velmora {

VELMORA_REGISTER_COMPONENT(ModalEosStake)

void ModalEosStake::SetInfo(Common::STAKE_STATE state)
{
    mState = state;
}

} // namespace velmora
