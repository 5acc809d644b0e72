/*
 * Registers the grade booster dialog component and moves the passed record into its hero info.
 */
#include "foundation/ModalGradeBooster.h"

#include "platform/ComponentRegistry.h"

#include <utility>

namespace velmora {

VELMORA_REGISTER_COMPONENT(ModalGradeBooster)

void ModalGradeBooster::SetInfo(platform::Json json)
{
    mHeroInfo = std::move(json);
}

} // namespace velmora
