#pragma once

#include "foundation/SimpleModal.h"

#include <string_view>

namespace velmora {

// The "ModalSkillTrain" dialog as a title and a close button, keeping what it is opened with.
// FIXME: a stand-in until the dialog's own screen is built.
class ModalSkillTrain : public SimpleModal {
public:
    // Keeps the skill to show; bOnlyInfo hides the training buttons.
    void SetSkillCode(int skillCode, bool bOnlyInfo);

    std::string_view TypeName() const override { return "ModalSkillTrain"; }

    int mSkillCode = 0;
    bool mOnlyInfo = false;
};

} // namespace velmora
