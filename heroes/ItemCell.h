#pragma once

#include "platform/Component.h"
#include "platform/Json.h"
#include "platform/Ref.h"

#include <cstdint>

namespace velmora::platform {
class Binder;
class GameObject;
class Image;
class SkeletonGraphic;
class Text;
}

namespace velmora {

// What the item cell and the slot cell share: the item face (grade frame and background and
// the icon), the level and enchant marks, the need-repair mark (which no data drives), and
// the shine of old rare gear with its timing.
//
// Shine timing: the period starts at 5 s. When the cell first becomes active, the time since
// the last shine starts at a random 0.1 to 3 s and the period grows by a random 0.1 to 1 s,
// so cells side by side shine at different moments and rates. While the cell shines, each
// frame adds its time; once the period is below that time, the shine's animation starts
// again from its beginning and the time returns to 0. A cell that does not shine does no
// work in its frame beyond one test.
class ItemCell : public platform::Component {
public:
    // The shine's animation on its skeleton.
    static constexpr const char* kShineAnimation = "shine";
    // Seconds between two shines before the first activation adds its random part.
    static constexpr float kShinePeriod = 5;

    // The stored record, or an empty handle for an empty cell.
    const platform::Json& GetItemInfo() const { return mItemInfo; }

    platform::Ref<platform::Image> imgFrame;
    platform::Ref<platform::SkeletonGraphic> skeletonGraphic;
    platform::Ref<platform::Image> imgEquipment;
    platform::Ref<platform::Image> imgBG;
    platform::Ref<platform::GameObject> goEquipment;
    platform::Ref<platform::GameObject> goNeedRepair;
    platform::Ref<platform::GameObject> objLv;
    platform::Ref<platform::Text> txtLv;
    platform::Ref<platform::GameObject> objEnchant;
    platform::Ref<platform::Text> txtEnchant;

    platform::Json mItemInfo;
    bool mShining = false;
    float mShiningTime = kShinePeriod;
    float mCheckTime = 0;

protected:
    // The shared fields, in the order the cells declare them.
    void BindFace(platform::Binder& b);
    // The random start of the shine timing, on the first activation only.
    void OnEnable() override;
    // The shine timing.
    void Update() override;

    // Switches the shine by the record's shine rule: stores it and shows or hides the shine.
    void ApplyShine(const platform::Json& record);
    // Frame and background by grade, icon by code; shows the item face.
    void DrawFace(int64_t code, int grade);
    // "+" and the enchant level in the enchant mark.
    void ShowEnchant(int64_t enchant);

private:
    bool mActivatedOnce = false;
};

} // namespace velmora
