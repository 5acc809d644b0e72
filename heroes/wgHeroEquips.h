#pragma once

#include "foundation/Common.h"
#include "platform/Component.h"
#include "platform/Json.h"
#include "platform/Ref.h"

#include <string_view>
#include <vector>

namespace velmora::platform {
class Button;
class Image;
class Slider;
class Text;
}

namespace velmora {

class ObjHero;
class wgEquipmentInSlot;

// The hero's paper doll: the hero's figure, name, class icon, hit points, level, experience
// and grade bonus, ten gear slot cells (by gear slot, 0 the main hand to 9 the second ring)
// and the pet slot cell. A doll whose template has no name text shows only the figure and
// the grade bonus. A click on a worn item opens it, for information only unless the doll is
// in its change-equip mode (the inventory and pet pages).
class wgHeroEquips : public platform::Component {
public:
    // Gear slot cells of the doll.
    static constexpr int kGearSlots = 10;

    // Stores the hero record and the mode, then Refresh.
    void SetHeroInfo(platform::Json heroInfo, bool changeEquip);
    // Figure and grade bonus ("gradeBonus" element 0 as "12.3%"; left as it was without one);
    // with a name text also the name, hit points, level, experience against the next level
    // ("MAX" at the top level), class icon, and the cells: every gear cell emptied, then each
    // "equippedGears" entry's item in the cell of its "slot" (a number or its decimal text; a
    // slot outside 0 to 9 fills no cell; of two entries of one slot the later shows); the pet
    // cell shows the first "equippedPets" item.
    void Refresh();
    // The grade-bonus button: the grade-bonus dialog for the shown hero.
    void OnClickGradeBooster();
    // The slot cells' callback: a worn item opens its dialog (the compare choice only in the
    // change-equip mode); an empty cell does nothing.
    void OnClickEquippedItem(Common::GEAR_SLOT slot, const platform::Json& itemInfo);

    // The experience line of a hero record: what it has beyond its level's threshold, the
    // span to the next level's, and whether both class rows were there (without them, or
    // with a span of 0 or less, the bar stays empty).
    struct Experience {
        int64_t shown = 0;
        int64_t span = 0;
        bool known = false;
    };
    static Experience ExperienceOf(const platform::Json& heroInfo);

    void Bind(platform::Binder& b) override;
    std::string_view TypeName() const override { return "wgHeroEquips"; }

    platform::Ref<ObjHero> objHero;
    platform::Ref<platform::Text> txtHeroName;
    platform::Ref<platform::Text> txtGradeBooster;
    platform::Ref<platform::Text> txtHP;
    platform::Ref<platform::Slider> barHP;
    platform::Ref<platform::Image> imgClass;
    std::vector<platform::Ref<wgEquipmentInSlot>> equipmentSlots;
    platform::Ref<wgEquipmentInSlot> equipmentPetSlots;
    platform::Ref<platform::Text> txtXP;
    platform::Ref<platform::Text> txtLevel;
    platform::Ref<platform::Slider> barXP;
    platform::Json mHeroInfo;
    bool mChangeEquip = false;
    // The grade-bonus button.
    platform::Ref<platform::Button> btnGradeBooster;

protected:
    // Gives each cell its slot and the click callback, and wires the grade-bonus button.
    void Awake() override;

private:
    void RefreshSlots();
};

} // namespace velmora
