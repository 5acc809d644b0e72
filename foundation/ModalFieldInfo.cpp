/*
 * Registers the field dialog component and keeps the field code, difficulty and parties, each call
 * replacing all three.
 */
#include "foundation/ModalFieldInfo.h"

#include "platform/ComponentRegistry.h"

#include <utility>

namespace velmora {

VELMORA_REGISTER_COMPONENT(ModalFieldInfo)

void ModalFieldInfo::SetInfo(int fieldCode, Common::DIFFICULTY difficulty, platform::Json parties)
{
    mFieldCode = fieldCode;
    mDifficulty = difficulty;
    mParties = std::move(parties);
}

} // namespace velmora
