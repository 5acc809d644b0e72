#pragma once

#include "platform/Component.h"
#include "platform/Json.h"
#include "platform/Ref.h"
#include "platform/UiGlue.h"

#include <array>
#include <cstdint>
#include <limits>
#include <string>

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
    // Frame and background by grade, icon by code (the caller shows the face).
    void DrawFace(int64_t code, int grade);

    // The parts of a cell a redraw shows or hides. What the last redraw made of each is kept,
    // so that a redraw that changes nothing touches no object: a grid redraws a cell for
    // every item whenever it copies the store.
    enum class Part : uint8_t { face, level, enchant, repair, shine, slot, amount, equipped, forbid, check, count };
    // Shows or hides the part's object unless it is so already.
    template<class T>
    void ShowPart(Part part, const platform::Ref<T>& ref, bool shown)
    {
        int8_t& last = mShown[static_cast<size_t>(part)];
        if (last == static_cast<int8_t>(shown))
            return;
        last = static_cast<int8_t>(shown);
        platform::SetActive(ref, shown);
    }
    // Writes the number into the part's label unless it shows that number already; `format`
    // makes the label's text from it.
    template<class Format>
    void ShowNumber(Part part, const platform::Ref<platform::Text>& label, int64_t value, Format format)
    {
        int64_t& last = mNumbers[static_cast<size_t>(part)];
        if (last == value)
            return;
        last = value;
        platform::SetText(label, format(value));
    }

private:
    static constexpr int64_t kNoNumber = std::numeric_limits<int64_t>::min();

    bool mActivatedOnce = false;
    // -1 before the first redraw: the template decides until then.
    std::array<int8_t, static_cast<size_t>(Part::count)> mShown = MakeUnknown<int8_t>(-1);
    std::array<int64_t, static_cast<size_t>(Part::count)> mNumbers = MakeUnknown<int64_t>(kNoNumber);
    int64_t mDrawnCode = kNoNumber;
    int mDrawnGrade = -1;

    template<class V>
    static constexpr std::array<V, static_cast<size_t>(Part::count)> MakeUnknown(V value)
    {
        std::array<V, static_cast<size_t>(Part::count)> values {};
        values.fill(value);
        return values;
    }
};

} // namespace velmora
