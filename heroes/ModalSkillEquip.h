#pragma once

#include "foundation/SimpleModal.h"

#include <string_view>

namespace velmora {

// The "ModalSkillEquip" dialog as a title and a close button, keeping what it is opened with.
// FIXME: a stand-in until the dialog's own screen is built.
class ModalSkillEquip : public SimpleModal {
public:
    // Keeps the skill to show.
    void SetSkillCode(int skillCode);

    std::string_view TypeName() const override { return "ModalSkillEquip"; }

    int mSkillCode = 0;
};

} // namespace velmora
