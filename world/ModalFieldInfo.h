#pragma once

#include "foundation/Common.h"
#include "foundation/SimpleModal.h"
#include "platform/Json.h"

#include <string_view>

namespace velmora {

// The "ModalFieldInfo" dialog as a title and a close button, keeping what it is opened with.
// FIXME: a stand-in until the dialog's own screen is built.
class ModalFieldInfo : public SimpleModal {
public:
    // Keeps the field, the difficulty and the party.
    void SetInfo(int fieldCode, Common::DIFFICULTY difficulty, platform::Json parties);

    std::string_view TypeName() const override { return "ModalFieldInfo"; }

    int mFieldCode = 0;
    Common::DIFFICULTY mDifficulty = Common::DIFFICULTY::none;
    platform::Json mParties;
};

} // namespace velmora
