/*
 * Registers the mercenary info dialog component and takes over the mercenary record it is given.
 */
#include "foundation/ModalMercenaryInfo.h"

#include "platform/ComponentRegistry.h"

#include <utility>

namespace velmora {

VELMORA_REGISTER_COMPONENT(ModalMercenaryInfo)

void ModalMercenaryInfo::SetMercenary(platform::Json MercenaryInfo)
{
    mMercenaryInfo = std::move(MercenaryInfo);
}

} // namespace velmora
