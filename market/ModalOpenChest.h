#pragma once

#include "foundation/Common.h"
#include "foundation/SimpleModal.h"

#include <string_view>

namespace velmora {

// The "ModalOpenChest" dialog as a title and a close button, keeping what it is opened with.
// FIXME: a stand-in until the dialog's own screen is built.
class ModalOpenChest : public SimpleModal {
public:
    // Keeps the chest grade to open.
    void SetChest(Common::CHEST_GRADE chestGrade);
    // Keeps the egg to open.
    void SetEgg(Common::CRYSTAL_CODE eggCode);

    std::string_view TypeName() const override { return "ModalOpenChest"; }

    Common::CHEST_GRADE mChestGrade = Common::CHEST_GRADE::wood;
    Common::CRYSTAL_CODE mEggCode = Common::CRYSTAL_CODE::rare_egg;
};

} // namespace velmora
