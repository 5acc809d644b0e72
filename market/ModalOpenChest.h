#pragma once

#include "foundation/Common.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Sequence.h"

#include <string>
#include <string_view>

namespace velmora::platform {
class SkeletonGraphic;
}

namespace velmora {

// The opening animation of a bought chest or egg, or of a free time chest: a skeletal figure
// that plays once and a dialog that closes itself two seconds after it was opened. It has no
// buttons and ignores the back key, so the purchase results that follow it always find the
// stack as they expect. Opened by PopupManager::AddModalOpenChest from the template
// "ModalOpenChest".
//
// Template fields: "skeletonGraphic".
class ModalOpenChest : public platform::Component {
public:
    // Seconds from the start of the animation to the dialog's closing.
    static constexpr float kCloseSeconds = 2.0f;

    // Plays the chest of the grade: skin "boxopen_0" + grade on the "boxopen" figure at 2.5.
    void SetChest(Common::CHEST_GRADE chestGrade);
    // Plays the egg of the product: "eggopen_02" for the rare egg, "eggopen_03" for both epic
    // products, "eggopen_01" for any other code, on the "eggopen" figure at 1.
    void SetEgg(Common::CRYSTAL_CODE eggCode);

    // The skin of a chest grade.
    static std::string ChestSkin(Common::CHEST_GRADE chestGrade);
    // The skin of an egg product.
    static std::string_view EggSkin(Common::CRYSTAL_CODE eggCode);

    void Bind(platform::Binder& b) override;
    std::string_view TypeName() const override { return "ModalOpenChest"; }

    platform::Ref<platform::SkeletonGraphic> skeletonGraphic;

private:
    // What one opening shows: the figure (its folder, file prefix and animation share the
    // name), its skin and its scale.
    struct Opening {
        std::string_view name;
        std::string skin;
        platform::Vec3 scale;
    };
    // Loads the figure's data and material, rebuilds it with the skin and scales it; a figure
    // that does not load stays empty, and the dialog still closes on time.
    void Show(const Opening& opening);
    platform::Sequence PlayBoxAnimation();
    platform::Sequence PlayEggAnimation();
    // Plays the animation once on track 0, waits, closes the dialog.
    platform::Sequence PlayAndClose(std::string_view animation);
};

} // namespace velmora
