#include "heroes/wgPetSkillup.h"

#include "platform/ComponentRegistry.h"

namespace velmora {

VELMORA_REGISTER_COMPONENT(wgPetSkillup)

} // namespace velmora
